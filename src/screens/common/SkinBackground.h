#pragma once

#include <string>

#include "ui/View.h"

namespace wandora {

// Puts the skin's background picture (an entry of the skin description, by
// default "noteBgImg" under "noteType") behind a screen's view; the view
// keeps its colour when the skin names no picture.
void setSkinBackground(ui::View& view, const std::string& entry = "noteBgImg",
                       const std::string& group = "noteType");

}  // namespace wandora
