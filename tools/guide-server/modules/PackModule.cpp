#include "GuideServer.h"
#include "PackageBuilder.h"
#include "modules/Modules.h"

namespace guide {
using nlohmann::json;
namespace ep = wandora::endpoints;

// The package file name of a city; the file itself is served from the
// "Web site" area under api/ (site/api/<name>). Packages are built from the
// data the server holds when the module is registered.
void registerPackModule(GuideServer& server) {
  buildCityPackages(server);
  server.api(ep::kPackDown, [&server](const httplib::Request& req) {
    auto city = server.db().get("city", static_cast<int>(intParam(req, "id").value_or(0)));
    if (!city) return json{{"name", nullptr}};
    return json{{"name", packageNameFor(city->body.value("pinyin", std::string("city")))}};
  });
}

}  // namespace guide
