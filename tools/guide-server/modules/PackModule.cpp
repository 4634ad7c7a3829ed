#include "GuideServer.h"
#include "modules/Modules.h"

namespace guide {
using nlohmann::json;
namespace ep = wandora::endpoints;

// The package file name of a city; the file itself is served from the
// "Web site" area under api/ (site/api/<name>) once it has been built there.
void registerPackModule(GuideServer& server) {
  server.api(ep::kPackDown, [&server](const httplib::Request& req) {
    auto city = server.db().get("city", static_cast<int>(intParam(req, "id").value_or(0)));
    if (!city) return json{{"name", nullptr}};
    return json{{"name", city->body.value("pinyin", std::string("city")) + ".zip"}};
  });
}

}  // namespace guide
