/*
 * Lists the member's personal guides through a shared title list and opens one in a detail screen
 * on tap. viewDidLoad builds the list with a hint that embeds the web site address, then starts
 * the background fetch.
 */
#include "screens/member/WDRPersonalNoteListController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/common/SkinBackground.h"
#include "screens/member/PersonalServices.h"
#include "screens/member/WDRPersonalNoteInfoController.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kTitle = "个人攻略列表";
constexpr const char* kHint = "［功能说明］编辑个性攻略，满足您的个性化需求！";
constexpr const char* kCellIdentifier = "PersonalNoteCell";

}  // namespace

WDRPersonalNoteListController::WDRPersonalNoteListController(AppContext& app) : app_(app) {
  setTitle(kTitle);
}

std::string WDRPersonalNoteListController::emptyHint(const std::string& webSite) {
  // A missing web site address leaves an empty line where the address would go.
  return std::string("温馨提示\n") +
         "您的攻略中尚无内容，请登录漫途客官方网站进行添加，漫途客官方网站地址为：\n" + webSite +
         "\n。登录成功后，在“用户中心”中对我的攻略进行添加，以及修改删除等操作。";
}

void WDRPersonalNoteListController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  list_.build(*root, this, kCellIdentifier, 140, 6, emptyHint(WDRSysConfig::getWebSite().value_or("")));

  ui::showWaitView(std::string(kHint));
  list_.fetch(load_, [list = app_.services<PersonalServices>().personalNotes] {
    // Without the service the list comes back empty, so the hint shows.
    return list ? list() : std::vector<WDRPersonalNote>{};
  });
}

void WDRPersonalNoteListController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath);
  auto detail = std::make_shared<WDRPersonalNoteInfoController>(list_.at(indexPath));
  // Both are hidden for a personal guide, and the detail page reads them when it loads.
  detail->isFavHidden = true;
  detail->isShareHidden = true;
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

}  // namespace wandora
