#include "screens/common/PageComments.h"

#include <utility>
#include <vector>

#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

void PageComments::fetch(Fetch fetch, FetchPicture picture, ui::WebView& page,
                         std::function<void()> arrived) {
  using Answer = std::pair<std::optional<std::string>, std::vector<std::string>>;
  // The page and this object belong to the screen; the answers arrive only
  // while it lives.
  auto deliver = [this, &page, picture = std::move(picture), arrived = std::move(arrived)](Answer answer) {
    ui::removeWaitView();
    if (arrived) arrived();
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
