#pragma once

namespace wandora {

class ScreenRegistry;

// The member centre (root of the "会员" tab), the log-in other screens open
// when they need a member, and the registration.
void registerMemberScreens(ScreenRegistry& registry);

}  // namespace wandora
