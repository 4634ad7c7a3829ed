#include "screens/member/FavouriteOpening.h"

#include <memory>

#include "platform/Log.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenArguments.h"
#include "screens/member/FavouritesServices.h"
#include "screens/member/MemberStyle.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kNotDownloaded = "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包";
constexpr const char* kGone = "您查看的内容已不存在";

}  // namespace

void openFavourite(AppContext& app, ui::ViewController& from, BackgroundWork& work, const WDRChannel& channel,
                   bool homePage) {
  ui::showWaitView(std::nullopt);
  work.run([resolve = app.services<FavouritesServices>().resolve, channel,
            homePage] { return resolve ? resolve(channel, homePage) : FavouriteTarget{}; },
           [&app, &from](FavouriteTarget target) {
             ui::removeWaitView();
             using Outcome = FavouriteTarget::Outcome;
             switch (target.outcome) {
               case Outcome::NotDownloaded:
                 ui::showMessage(member_style::kAlertTitle, kNotDownloaded, member_style::kAlertButton);
                 return;
               case Outcome::Missing:
                 ui::showMessage(member_style::kAlertTitle, kGone, member_style::kAlertButton);
                 return;
               case Outcome::Nothing:
                 return;
               case Outcome::Open:
                 break;
             }
             auto* nav = from.navigationController();
             if (!nav) return;
             if (!app.registry().has(target.screen)) {
               platform::log().warn("no screen {} to open a favourite with", target.screen);
               return;
             }
             // Opened from a favourites list: the screens leave their
             // favourite button out.
             std::shared_ptr<ui::ViewController> screen;
             if (target.note) {
               NoteArguments args;
               args.opener = &from;
               args.note = std::move(*target.note);
               args.isFavor = true;
               screen = app.registry().make(target.screen, args);
             } else if (target.hotspot) {
               HotspotArguments args;
               args.opener = &from;
               args.hotspot = std::move(*target.hotspot);
               args.isFavor = true;
               screen = app.registry().make(target.screen, args);
             } else {
               RecordArguments args;
               args.opener = &from;
               args.recordId = target.recordId;
               screen = app.registry().make(target.screen, args);
             }
             nav->pushViewController(screen, true);
           },
           [] { ui::removeWaitView(); });
}

}  // namespace wandora
