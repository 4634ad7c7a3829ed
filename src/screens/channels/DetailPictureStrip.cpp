/*
 * Builds a horizontally paged scroll view with one full-frame page per picture, in the order
 * given. Each page is a button holding an image view that loads its picture from the
 * picture-server base plus `midImg`. Tapping a page builds photo viewer arguments from the
 * web-site addresses of all pictures and that page's index, then presents the viewer modally over
 * `screen`. The tap handlers keep references to `screen` and `app`, so both must outlive the
 * strip.
 */
#include "screens/channels/DetailPictureStrip.h"

#include <string>

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/common/ImageBinding.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace wandora {

std::shared_ptr<ui::ScrollView> makeDetailPictureStrip(ui::ViewController& screen, AppContext& app,
                                                       const std::vector<WDRImg>& pictures, ui::Rect frame) {
  auto strip = std::make_shared<ui::ScrollView>(frame);
  strip->pagingEnabled = true;
  const double width = frame.width();
  // Built once for all pages so that each tap handler carries the full list; a missing base or
  // `midImg` adds an empty string.
  std::vector<std::string> addresses;
  for (const auto& img : pictures)
    addresses.push_back(WDRSysConfig::getWebSite().value_or("") + img.midImg.value_or(""));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Page i sits at x = i × width, so with a 320-point frame three pictures land at 0, 320 and
    // 640.
    auto picture =
        std::make_shared<ui::Button>(ui::Rect(static_cast<double>(i) * width, 0, width, frame.height()));
    auto image = std::make_shared<ui::ImageView>(picture->bounds());
    // Touches pass through the image to the button underneath, which owns the tap.
    image->setUserInteractionEnabled(false);
    setImageWithURL(image, WDRSysConfig::getWebDimg().value_or("") + pictures[i].midImg.value_or(""),
                    ui::Image::named("img_none_2.jpg"));
    picture->addSubview(image);
    const int index = static_cast<int>(i);
    // `addresses` and `index` are copied into the handler, while `screen` and `app` are captured
    // by reference.
    picture->addTarget(ui::ControlEvent::TouchUpInside, [&screen, &app, addresses, index](ui::Control&) {
      PhotoArguments args;
      args.opener = &screen;
      args.pictures = addresses;
      args.index = index;
      // The viewer is modal: its "返回" dismisses it.
      screen.presentModalViewController(app.registry().make(screens::kPhotoView, args), true);
    });
    strip->addSubview(picture);
  }
  // The content spans exactly the pages, so paging stops on each picture: three pictures at 320
  // give 960, and no pictures give a width of zero.
  strip->setContentSize(ui::Size{width * static_cast<double>(pictures.size()), frame.height()});
  return strip;
}

}  // namespace wandora
