#pragma once

namespace wandora {

class ScreenRegistry;

// The shell's screens that other areas open by name.
void registerShellScreens(ScreenRegistry& registry);

}  // namespace wandora
