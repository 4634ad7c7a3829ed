#pragma once

namespace wandora {

// What the activity screens remember for as long as the application runs:
// whether the activity sign-in screen has been shown once (it opens on its
// description the first time, on its points afterwards). Held by the app
// context, so it lives exactly as long as the application.
struct ActivityScreensState {
  static ActivityScreensState defaults() { return {}; }
  bool signInActivityShown = false;
};

}  // namespace wandora
