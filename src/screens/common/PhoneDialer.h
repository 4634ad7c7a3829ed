#pragma once

#include <string>

namespace wandora {

// Dialling from a screen (a page's "callPhone", a call button): a number of
// 7 to 16 digits is dialled after the user confirms it in an alert; anything
// else is ignored. Returns whether the question was asked.
bool askAndDial(const std::string& phoneNo);

}  // namespace wandora
