#include "screens/common/LocalPage.h"

#include <fstream>
#include <sstream>

#include "platform/Context.h"
#include "platform/Log.h"

namespace wandora {

void loadLocalPage(ui::WebView& web, const std::string& fileName) {
  const auto folder = platform::ctx().resources / "pages";
  std::ifstream in(folder / fileName, std::ios::binary);
  std::ostringstream html;
  if (in)
    html << in.rdbuf();
  else
    platform::log().error("page {} missing in {}", fileName, folder.string());
  web.loadHTMLString(html.str(), "file://" + folder.string() + "/");
}

void quietPageScrolling(ui::WebView& web) {
  web.bounces = false;
  web.showsVerticalScrollIndicator = false;
}

}  // namespace wandora
