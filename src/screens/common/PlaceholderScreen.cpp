#include "screens/common/PlaceholderScreen.h"

#include "screens/common/AppPalette.h"
#include "ui/Label.h"

namespace wandora {

PlaceholderScreen::PlaceholderScreen(std::string name, const std::string& title) : name_(std::move(name)) {
  setTitle(title);
}

void PlaceholderScreen::viewDidLoad() {
  auto label = std::make_shared<ui::Label>(ui::Rect(0, 150, 320, 30));
  label->setText(title());
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setTextColor(palette::kHint);
  view()->addSubview(label);
}

}  // namespace wandora
