// The command-URL grammar of the page bridge and every screen's filter.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pages/WDRFormatter.h"
#include "pages/WDRPageNavigation.h"

// Treats the raw input as one command URL. It is passed to the request parser, then to the
// navigation decision of each of the ten listed screens from each of the three sources, so every
// screen's filter sees the same bytes: thirty decisions per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  wandora::WDRFormatter::htmlRequestParse(url);
  using Screen = wandora::WDRPageNavigation::Screen;
  using Source = wandora::WDRPageNavigation::Source;
  for (auto screen :
       {Screen::HotspotDetail, Screen::NoteDetail, Screen::PictureNoteDetail, Screen::SpecMesDetail,
        Screen::CityInfo, Screen::ChannelArticle, Screen::PersonalNoteList, Screen::PersonalTravelNoteList,
        Screen::PersonalNoteDetail, Screen::PersonalTravelNoteDetail})
    for (auto source : {Source::Load, Source::Link, Source::Frame})
      wandora::WDRPageNavigation(screen).decide(url, source);
  // All results are discarded; only crashes or sanitizer reports count.
  return 0;
}
