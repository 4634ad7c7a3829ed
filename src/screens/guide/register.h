#pragma once

namespace wandora {

class ScreenRegistry;

// The guide's reading screens: city information, weather, special
// messages and channel articles.
void registerGuideScreens(ScreenRegistry& registry);

}  // namespace wandora
