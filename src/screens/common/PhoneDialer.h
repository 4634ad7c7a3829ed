#pragma once

#include <string>

namespace wandora {

// The digits dialled for a number as people write it: hyphens and blanks
// between the digit groups ("0571-87969691") are left out.
std::string dialledDigits(const std::string& phoneNo);

// Dialling from a screen (a page's "callPhone", a call button): a number of
// 7 to 16 digits (after dialledDigits) is dialled after the user confirms it
// in an alert; anything else is ignored. Returns whether the question was
// asked.
bool askAndDial(const std::string& phoneNo);

}  // namespace wandora
