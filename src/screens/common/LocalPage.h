#pragma once

#include <string>

#include "ui/WebView.h"

namespace wandora {

// Loads one of the application's own pages (resources/pages) into a web
// view, with the pages folder as base address so its style sheet, scripts
// and pictures resolve. A missing page loads as an empty document.
void loadLocalPage(ui::WebView& web, const std::string& fileName);

// What every page screen does once its page has loaded: the page scrolls
// without bouncing at its ends and without a scroll indicator.
void quietPageScrolling(ui::WebView& web);

}  // namespace wandora
