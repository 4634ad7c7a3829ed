#include "screens/common/PageLinks.h"

#include <memory>
#include <vector>

#include "platform/SystemServices.h"
#include "ui/Alert.h"

namespace wandora {

namespace {

// A link followed (or a form sent) by the reader, as opposed to a load the
// screen asked for.
bool isReaderAction(ui::NavigationType type) {
  return type == ui::NavigationType::LinkClicked || type == ui::NavigationType::FormSubmitted ||
         type == ui::NavigationType::FormResubmitted;
}

}  // namespace

bool pageShouldStartLoad(WDRPageNavigation& navigation, const std::string& url, ui::NavigationType type) {
  using Source = WDRPageNavigation::Source;
  const Source source = isReaderAction(type) ? Source::Link : Source::Load;
  const auto decision = navigation.decide(url, source);
  if (decision.webLink) askAndOpenLink(*decision.webLink);
  return decision.allow;
}

bool pageShouldStartFrameLoad(WDRPageNavigation& navigation, const std::string& url) {
  return navigation.shouldStartLoad(url, WDRPageNavigation::Source::Frame);
}

void askAndOpenLink(const std::string& url) {
  auto alert =
      std::make_shared<ui::Alert>("打开链接", url, nullptr, "取消", std::vector<std::string>{"打开"});
  alert->onButton = [url](int index) {
    if (index == 1) platform::urlOpener().openURL(url);
  };
  alert->show();
}

}  // namespace wandora
