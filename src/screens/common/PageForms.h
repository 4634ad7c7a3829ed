#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenArguments.h"
#include "server/WDRAddContent.h"
#include "server/WDRComment.h"
#include "server/WDRMember.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace wandora {

// What the comment and supplement forms of a detail page (hotspot, scenic
// spot, picture note) do with what a logged-in member wrote in them.

class AppContext;

// The member logged in; without one, none after an alert titled `title`
// says `message` and the screen registered as `logIn` is pushed with `args`
// (opened by `from`) on `from`'s navigation stack.
std::shared_ptr<WDRMember> pageFormMember(AppContext& app, ui::ViewController& from, const std::string& title,
                                          const std::string& message, const char* logIn,
                                          ScreenArguments& args);

// Sends `comment` with `add` on `work`. Accepted, the page's comment list is
// cleared and `accepted` runs (the screen shows the list again from its first
// page); refused or failed, the page shows its own failure message.
void sendPageComment(BackgroundWork& work, std::function<bool(const WDRComment&)> add, WDRComment comment,
                     ui::WebView& page, std::function<void()> accepted);

// Sends `supplement` with `add` on `work` and tells how it went in an alert
// titled `title`: "补充提交成功,等待编辑审核中" or "补充提交失败".
void sendPageSupplement(BackgroundWork& work, std::function<bool(const WDRAddContent&)> add,
                        WDRAddContent supplement, const std::string& title);

// The forms of the note detail pages (the picture note and the note): the
// screen showing the note, the note and the title of their alerts.
struct NotePageForm {
  AppContext& app;
  ui::ViewController& from;
  std::int32_t noteId;
  const char* title;
};

// A comment of `level` stars on the note. Without a member logged in the
// log-in screen is offered and false answers that the page's navigation is
// refused; otherwise the comment goes with `add` on `work` (see
// sendPageComment) and, once accepted, `accepted` gets the member's identifier.
bool sendNoteComment(const NotePageForm& form, BackgroundWork& work,
                     std::function<bool(const WDRComment&)> add, const std::string& content, int level,
                     ui::WebView& page, std::function<void(int memberId)> accepted);

// A supplement to the note. Without a member logged in the combined log-in
// and registration screen is offered and none is returned (the navigation is
// refused); otherwise it goes with `add` on `work` (see sendPageSupplement)
// and the member who sent it is returned.
std::shared_ptr<WDRMember> sendNoteSupplement(const NotePageForm& form, BackgroundWork& work,
                                              std::function<bool(const WDRAddContent&)> add,
                                              const std::string& content);

}  // namespace wandora
