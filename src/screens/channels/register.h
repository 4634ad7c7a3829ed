#pragma once

namespace wandora {

class ScreenRegistry;

// The channels area's entry screens: the channel grid, the lists, search and results.
void registerChannelsScreens(ScreenRegistry& registry);

}  // namespace wandora
