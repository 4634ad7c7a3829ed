#pragma once

namespace wandora {

class ScreenRegistry;

// The activity and sign-in screens.
void registerActivitiesScreens(ScreenRegistry& registry);

}  // namespace wandora
