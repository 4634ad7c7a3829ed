#include "screens/common/NetworkNeeded.h"

#include "core/WDRSysConfig.h"
#include "ui/Alert.h"

namespace wandora {

bool networkReachableOrTell() {
  if (WDRSysConfig::isNetworkReachable()) return true;
  ui::showMessage("温馨提示", "你的网络未链接", "确定");
  return false;
}

}  // namespace wandora
