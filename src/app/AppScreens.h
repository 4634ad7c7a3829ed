#pragma once

namespace wandora {

class ScreenRegistry;

// Fills the registry with every area's screens.
void registerAppScreens(ScreenRegistry& registry);

}  // namespace wandora
