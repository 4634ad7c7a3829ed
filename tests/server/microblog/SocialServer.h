#pragma once

#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "GuideSocialData.h"
#include "MicroblogWorld.h"
#include "platform/Context.h"

namespace wandora::testing {

// The guide server's social modules and the three emulated microblog
// services on an ephemeral loopback port, in this process but over a real
// socket. configure() points a context's configuration at it.
class SocialServer {
 public:
  SocialServer();
  ~SocialServer();

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void configure(platform::Context& context) const;

  // A plain GET that does not follow redirects (what a web view would load
  // next is in *location).
  httplib::Result get(const std::string& pathAndQuery) const;

  guide::GuideSocialData data;
  guide::MicroblogWorld world;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace wandora::testing
