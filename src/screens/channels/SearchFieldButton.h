#pragma once

#include "ui/SearchBar.h"

namespace wandora {

// The search screens' field while it is edited: its cancel button shows as
// "搜索" on "btnBackgroud1.png" and is enabled only while there is text.
void showSearchFieldButton(ui::SearchBar& bar);
// Called as the text changes.
void updateSearchFieldButton(ui::SearchBar& bar);

}  // namespace wandora
