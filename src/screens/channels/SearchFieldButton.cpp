/*
 * Turns the search bar's cancel button into the search button and keeps it enabled only while the
 * field holds text.
 */
#include "screens/channels/SearchFieldButton.h"

#include "screens/channels/ChannelsStyle.h"

namespace wandora {

void showSearchFieldButton(ui::SearchBar& bar) {
  bar.setShowsCancelButton(true);
  bar.cancelButton().setTitle(channels::kSearchTitle);
  bar.cancelButton().setBackgroundImage(ui::Image::named(channels::kSearchCancelBackground));
  // Sets the first enabled state from any text already in the field.
  updateSearchFieldButton(bar);
}

void updateSearchFieldButton(ui::SearchBar& bar) {
  bar.cancelButton().setEnabled(!bar.text().empty());
}

}  // namespace wandora
