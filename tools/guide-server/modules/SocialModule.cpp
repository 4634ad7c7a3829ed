#include "GuideServer.h"
#include "GuideSocialData.h"
#include "MicroblogWorld.h"
#include "modules/Modules.h"

namespace guide {

void registerSocialModule(GuideServer& server) {
  // One guide server per process; its social data lives as long as the process.
  static GuideSocialData data;
  static MicroblogWorld world;
  GuideSocialData::seedDemo(data);
  mountShareModule(server.http(), data, "/api/");
  mountTrendsModule(server.http(), data, "/api/");
  mountStatisticsModule(server.http(), data, "/api/");
  mountDeviceModule(server.http(), data, "/api/");
  mountSinaEmulation(server.http(), world);
  mountTencentEmulation(server.http(), world);
  mountNetEaseEmulation(server.http(), world);
}

}  // namespace guide
