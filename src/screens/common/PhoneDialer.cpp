#include "screens/common/PhoneDialer.h"

#include <memory>

#include "pages/WDRPageNavigation.h"
#include "platform/SystemServices.h"
#include "ui/Alert.h"

namespace wandora {

std::string dialledDigits(const std::string& phoneNo) {
  std::string digits;
  for (char c : phoneNo)
    if (c != '-' && c != ' ') digits += c;
  return digits;
}

bool askAndDial(const std::string& phoneNo) {
  auto address = WDRPageNavigation::telAddress(dialledDigits(phoneNo));
  if (!address) return false;
  auto alert =
      std::make_shared<ui::Alert>("拨打电话", phoneNo, nullptr, "取消", std::vector<std::string>{"呼叫"});
  alert->onButton = [tel = *address](int index) {
    if (index == 1) platform::urlOpener().openURL(tel);
  };
  alert->show();
  return true;
}

}  // namespace wandora
