#include "screens/common/SkinBackground.h"

#include "core/WDRSysConfig.h"

namespace wandora {

void setSkinBackground(ui::View& view, const std::string& entry, const std::string& group) {
  if (auto picture = WDRSysConfig::getValueWithKey(entry, group); picture && !picture->empty())
    view.setBackgroundImage(ui::Image::named(*picture));
}

}  // namespace wandora
