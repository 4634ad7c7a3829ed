#include "SocialServer.h"

#include <chrono>
#include <stdexcept>

namespace wandora::testing {

SocialServer::SocialServer() {
  auto api = guide::plainRegistrar(server_, "/api/");
  guide::mountShareModule(api, data);
  guide::mountTrendsModule(api, server_, data, "/api/");
  guide::mountStatisticsModule(api, data);
  guide::mountDeviceModule(api, data);
  guide::mountSinaEmulation(server_, world);
  guide::mountTencentEmulation(server_, world);
  guide::mountNetEaseEmulation(server_, world);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("no port for the test server");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

SocialServer::~SocialServer() {
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

void SocialServer::configure(platform::Context& context) const {
  context.configOverrides["Web API"] = base() + "/api/";
  context.configOverrides["Sina API"] = base() + "/sina/";
  context.configOverrides["Tencent API"] = base() + "/tencent/";
  context.configOverrides["NetEase API"] = base() + "/netease/";
}

httplib::Result SocialServer::get(const std::string& pathAndQuery) const {
  httplib::Client client("127.0.0.1", port_);
  client.set_follow_location(false);
  return client.Get(pathAndQuery.c_str());
}

}  // namespace wandora::testing
