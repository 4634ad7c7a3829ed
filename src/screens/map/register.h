#pragma once

namespace wandora {

class ScreenRegistry;

// The map screens: the map tab, the single-hotspot map and the route screen.
void registerMapScreens(ScreenRegistry& registry);

}  // namespace wandora
