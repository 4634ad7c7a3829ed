#pragma once

namespace guide {

class GuideServer;

// One function per module of endpoints; a later module adds its own file and
// a line in registerAllModules().
void registerCityModule(GuideServer& server);
void registerHotspotModule(GuideServer& server);
void registerChannelModule(GuideServer& server);
void registerContentModule(GuideServer& server);
void registerGeoModule(GuideServer& server);
void registerPackModule(GuideServer& server);

inline void registerAllModules(GuideServer& server) {
  registerCityModule(server);
  registerHotspotModule(server);
  registerChannelModule(server);
  registerContentModule(server);
  registerGeoModule(server);
  registerPackModule(server);
}

}  // namespace guide
