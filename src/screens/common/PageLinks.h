#pragma once

#include <string>

#include "pages/WDRPageNavigation.h"
#include "ui/WebView.h"

namespace wandora {

// The navigation decisions of a screen that shows one of our pages, for its
// web view delegate:
//  * the page's own navigations: the screen's load of its page goes ahead;
//    a link the reader follows never loads in the application and never
//    runs a command: a web address is opened outside after the reader
//    confirms, anything else is refused;
//  * navigations of frames inside the page: the pages' scripts send their
//    commands there, which the filter carries out.
bool pageShouldStartLoad(WDRPageNavigation& navigation, const std::string& url, ui::NavigationType type);
bool pageShouldStartFrameLoad(WDRPageNavigation& navigation, const std::string& url);

// Asks "打开链接" with the address and opens it outside the application when
// the reader presses "打开".
void askAndOpenLink(const std::string& url);

}  // namespace wandora
