#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ui {

class SuggestionView;
class WaitView;

// Screen helpers every screen may use.

// A transient message over the screen for `seconds` (fade 0.25 s in to 80 %
// opacity, stay, fade 0.25 s out, removed).
std::shared_ptr<SuggestionView> showSuggestion(const std::string& text);
std::shared_ptr<SuggestionView> showSuggestion(const std::string& text, double seconds);

// The modal busy indicator with an optional text (and tip); one at a time:
// showing it again replaces the text. removeWaitView fades it out.
std::shared_ptr<WaitView> showWaitView(const std::optional<std::string>& text,
                                       const std::optional<std::string>& tip = std::nullopt);
void removeWaitView();
// The wait view on screen (null when none).
WaitView* currentWaitView();

}  // namespace ui
