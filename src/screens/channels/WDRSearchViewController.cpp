/*
 * Offers a modal search screen: a search field above a cloud of tag buttons taken from the current
 * city's comma-separated tags, or kFixedTags when it gives none. A touched tag and a typed keyword
 * go the same way through search, which asks the server for the city's channels and hands the list
 * and its keyword to the delegate's closeSearchView. While the field is edited a dimmed button
 * covers the tags, and touching it ends the editing.
 */
#include "screens/channels/WDRSearchViewController.h"

#include <random>

#include "screens/channels/ChannelsServices.h"
#include "screens/channels/ChannelsStyle.h"
#include "screens/channels/SearchFieldButton.h"
#include "screens/channels/WDRChannelTypeController.h"
#include "screens/common/AppContext.h"
#include "server/WDRAppCache.h"
#include "ui/BackButton.h"
#include "ui/FontMetrics.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

using namespace channels;

namespace {

std::vector<std::string> splitAtComma(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The loop runs while start equals the size, so the piece after the last comma is kept. Empty
  // pieces are dropped: "a,,b," gives "a" and "b".
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

WDRSearchViewController::WDRSearchViewController(AppContext& app, WDRSearchViewDelegate* delegate)
    : app_(app), delegate_(delegate) {
  setTitle(kSearchTitle);
}

std::vector<std::string> WDRSearchViewController::cityTags() {
  auto city = WDRAppCache::getCurrentCity();
  std::vector<std::string> tags;
  if (city && city->tags) tags = splitAtComma(*city->tags);
  // The fixed tags are used when there is no city, no tag text, or text with only commas.
  if (tags.empty()) tags.assign(std::begin(kFixedTags), std::end(kFixedTags));
  return tags;
}

void WDRSearchViewController::viewDidLoad() {
  auto back = ui::BackButton::install(*this);
  // Presented modally: going back closes the search.
  back->removeAllTargets();
  back->addTarget(ui::ControlEvent::TouchUpInside,
                  [this](ui::Control&) { dismissModalViewController(true); });
  auto root = view();
  const double width = root->bounds().size.width;
  searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect(0, 0, width, 44));
  searchBar_->setDelegate(this);
  root->addSubview(searchBar_);
  tagArea_ = std::make_shared<ui::View>(ui::Rect(0, 44, width, root->bounds().size.height - 44));
  tagArea_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  root->addSubview(tagArea_);
  tagsArray_ = cityTags();
  buildCloud();
}

void WDRSearchViewController::buildCloud() {
  std::mt19937 random{std::random_device{}()};
  // below(bound) gives a value from 0 to bound inclusive, so a tag can start at the very edge
  // kTagMaxX or kTagMaxY.
  auto below = [&random](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound + 1)); };
  std::vector<ui::Rect> placed;
  for (const auto& tag : tagsArray_) {
    // The width counts characters, not bytes: a tag of two Chinese characters is 2 ×
    // kTagWidthPerChar wide, though it is 6 bytes in UTF-8.
    const double w = kTagWidthPerChar * static_cast<double>(ui::decodeUtf8(tag).size());
    std::optional<ui::Rect> spot;
    // M-F27: a bounded number of draws; a tag that does not fit is left out.
    for (int attempt = 0; attempt < kTagPlacementTries && !spot; ++attempt) {
      ui::Rect candidate(below(kTagMaxX), below(kTagMaxY), w, kTagHeight);
      bool free = true;
      // The overlap test is strict, so two tags that only touch at an edge both fit.
      for (const auto& other : placed)
        if (candidate.x() < other.maxX() && other.x() < candidate.maxX() && candidate.y() < other.maxY() &&
            other.y() < candidate.maxY())
          free = false;
      if (free) spot = candidate;
    }
    if (!spot) continue;
    placed.push_back(*spot);
    auto button = std::make_shared<ui::Button>(*spot);
    button->setTitle(tag);
    button->setTitleFont(ui::Font::named("Arial", 16));
    auto colour = [&random] {
      // Each colour part ranges from 0 to 254/255, and the normal and highlighted colours are
      // drawn separately, so they usually differ.
      return ui::Color{(random() % 255) / 255.0, (random() % 255) / 255.0, (random() % 255) / 255.0, 1.0};
    };
    button->setTitleColor(colour());
    button->setTitleColor(colour(), ui::ControlState::Highlighted);
    // The tag is copied into the action, so a later search uses the text the button shows.
    button->addTarget(ui::ControlEvent::TouchUpInside, [this, tag](ui::Control&) { search(tag); });
    tagArea_->addSubview(button);
  }
}

void WDRSearchViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  // The cover is made only when none exists; endEditing removes and drops it, so the next edit
  // builds a new one over the tag area.
  if (!cover_) {
    cover_ = std::make_shared<ui::Button>(tagArea_->frame());
    cover_->setBackgroundColor(ui::Color{0, 0, 0, 0.4});
    cover_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { endEditing(); });
    view()->addSubview(cover_);
  }
  showSearchFieldButton(bar);
}

void WDRSearchViewController::textDidChange(ui::SearchBar& bar, const std::string&) {
  updateSearchFieldButton(bar);
}

void WDRSearchViewController::endEditing() {
  searchBar_->resignFirstResponder();
  searchBar_->setShowsCancelButton(false);
  if (cover_) {
    cover_->removeFromSuperview();
    cover_.reset();
  }
}

void WDRSearchViewController::searchButtonClicked(ui::SearchBar& bar) {
  // The text is read before endEditing, which leaves the field's text to the search bar.
  const std::string text = bar.text();
  endEditing();
  search(text);
}

void WDRSearchViewController::cancelButtonClicked(ui::SearchBar& bar) {
  searchButtonClicked(bar);
}

void WDRSearchViewController::search(const std::string& keyword) {
  // An empty keyword starts no request and leaves the delegate uncalled.
  if (keyword.empty()) return;
  auto city = WDRAppCache::getCurrentCity();
  // Without a current city the search is made for city id 0.
  const std::int32_t cityId = city ? city->cityId : 0;
  ui::showWaitView(std::nullopt);
  auto finish = [this, keyword](std::vector<WDRChannel> found) {
    ui::removeWaitView();
    // The wait view is removed even when no delegate is set.
    if (delegate_) delegate_->closeSearchView(found, keyword);
  };
  search_.run([fetch = app_.services<ChannelsServices>().requestChannelListByCityId, cityId,
               keyword] { return fetch(cityId, keyword); },
              finish, [finish] { finish({}); });
}

}  // namespace wandora
