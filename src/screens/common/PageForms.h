#pragma once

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

}  // namespace wandora
