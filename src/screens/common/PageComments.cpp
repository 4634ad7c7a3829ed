#include "screens/common/PageComments.h"

#include <utility>
#include <vector>

#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "ui/Alert.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

void PageComments::fetch(Fetch fetch, FetchPicture picture, ui::WebView& page) {
  using Answer = std::pair<std::optional<std::string>, std::vector<std::string>>;
  // The page and this object belong to the screen; the answers arrive only
  // while it lives.
  auto deliver = [this, &page, picture = std::move(picture)](Answer answer) {
    ui::removeWaitView();
    if (thank_) {
      thank_ = false;
      ui::showMessage("温馨提示", "点评成功", "确定");
    }
    page.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kGetCMList, answer.first));
    if (answer.second.empty() || !picture) return;
    pictures_.run(
        [wanted = std::move(answer.second), picture] {
          for (const auto& path : wanted)
            picture(path);
        },
        [&page] { page.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kReplaceImg)); });
  };
  list_.run(
      [fetch = std::move(fetch)] {
        Answer answer;
        answer.first = WDRPagePayloads::commentList(
            fetch(), [&answer](const std::string& path) { answer.second.push_back(path); });
        return answer;
      },
      deliver, [deliver] { deliver(Answer()); });
}

}  // namespace wandora
