/*
 * The prize screen of a fully signed activity. The activity and the prize serial are copied from
 * the arguments at construction. viewDidLoad lays out the skin background, a one-line title label
 * for long names, and a 160-point-high ActivityInfoView with the serial appended as a fifth line.
 */
#include "screens/activities/WDRActivityPrizeController.h"

#include "core/WDRSysConfig.h"
#include "screens/activities/ActivityInfoView.h"
#include "screens/common/SkinBackground.h"
#include "ui/BackButton.h"
#include "ui/FontMetrics.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"

namespace wandora {

WDRActivityPrizeController::WDRActivityPrizeController(const ActivityArguments& args)
    : activity_(args.activity), prizeNumber_(args.prizeNumber) {
  setTitle(activity_.name.value_or(""));
}

void WDRActivityPrizeController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  const std::string name = activity_.name.value_or("");
  const ui::Font titleFont = ui::Font::boldSystem(20);
  // A name wider than 150 points in the bold 20-point font gets a fixed-width, one-line label as
  // the title view. A shorter one keeps the title set in the constructor.
  if (ui::FontMetrics::current().textWidth(name, titleFont) > 150) {
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, 150, 44));
    label->setFont(titleFont);
    label->setTextColor(ui::kWhite);
    label->setBackgroundColor(ui::kClear);
    label->setNumberOfLines(1);
    label->setText(name);
    navigationItem().setTitleView(label);
  }
  auto info = std::make_shared<ActivityInfoView>(ui::Rect(0, 0, root->bounds().width(), 160), activity_,
                                                 WDRSysConfig::getWebDimg().value_or(""));
  // With the four standard lines starting at y 10 and 20 points apart, this fifth line sits at y
  // 90.
  info->addLine("领奖序列号:" + prizeNumber_);
  root->addSubview(info);
}

}  // namespace wandora
