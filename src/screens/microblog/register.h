#pragma once

namespace wandora {

class ScreenRegistry;

// The microblog screens: the accounts settings, the share menu and the
// three share screens, and the trends tab.
void registerMicroblogScreens(ScreenRegistry& registry);

}  // namespace wandora
