#pragma once

#include "ui/Style.h"

// The application's colours, shared by every area: the text greys, the
// link blue, the highlight orange and the light grey of bars and tabs.
namespace wandora::palette {

inline const ui::Color kText = ui::rgb(51, 51, 51);              // titles and captions on light ground
inline const ui::Color kSecondaryText = ui::rgb(102, 102, 102);  // introductions and details
inline const ui::Color kHint = ui::rgb(128, 128, 128);           // dates, hints, what is not chosen
inline const ui::Color kLink = ui::rgb(0, 151, 246);             // telephone numbers, links
inline const ui::Color kHighlight = ui::rgb(255, 128, 0);        // what is chosen or named
inline const ui::Color kBar = ui::rgb(238, 238, 238);            // bars and unselected tabs

}  // namespace wandora::palette
