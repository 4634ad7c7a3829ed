#pragma once

namespace wandora {

class ScreenRegistry;

// The downloads screen, opened by name from the member centre.
void registerDownloadsScreens(ScreenRegistry& registry);

}  // namespace wandora
