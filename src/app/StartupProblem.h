#pragma once

#include <string>

namespace qt {
class QtShell;
}

namespace wandora {

// Tells the user in one alert in the window what keeps the program from
// starting, and ends it when the alert is closed. Scripted runs (screenshot,
// tour) have nobody to read it: they print it and end at once. The exit
// status is not 0.
int reportStartupProblem(const std::string& message, bool scripted, double scale);

}  // namespace wandora
