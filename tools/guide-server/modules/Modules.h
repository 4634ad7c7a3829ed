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
// Member side.
void registerMemberModule(GuideServer& server);
void registerFavouriteModule(GuideServer& server);
void registerCommentModule(GuideServer& server);
void registerPersonalModule(GuideServer& server);
void registerSigninModule(GuideServer& server);
// Topics, trends, statistics, version, push tokens, news, and the emulated
// Sina, Tencent and NetEase services.
void registerSocialModule(GuideServer& server);
void registerMapProviderModule(GuideServer& server);

inline void registerAllModules(GuideServer& server) {
  registerCityModule(server);
  registerHotspotModule(server);
  registerChannelModule(server);
  registerContentModule(server);
  registerGeoModule(server);
  registerPackModule(server);
  registerMemberModule(server);
  registerFavouriteModule(server);
  registerCommentModule(server);
  registerPersonalModule(server);
  registerSigninModule(server);
  registerSocialModule(server);
  registerMapProviderModule(server);
}

}  // namespace guide
