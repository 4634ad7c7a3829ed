#include "screens/common/PageForms.h"

#include <utility>

#include "pages/WDRPageScripts.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRMemberSession.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"

namespace wandora {

std::shared_ptr<WDRMember> pageFormMember(AppContext& app, ui::ViewController& from, const std::string& title,
                                          const std::string& message, const char* logIn,
                                          ScreenArguments& args) {
  // The stored identifier serves: no server call on the interface thread.
  if (auto member = WDRMemberSession::member()) return std::make_shared<WDRMember>(std::move(*member));
  ui::showMessage(title, message, "确定");
  args.opener = &from;
  if (auto* nav = from.navigationController())
    nav->pushViewController(app.registry().make(logIn, args), true);
  return nullptr;
}

void sendPageComment(BackgroundWork& work, std::function<bool(const WDRComment&)> add, WDRComment comment,
                     ui::WebView& page, std::function<void()> accepted) {
  // The page outlives the work's answers: they arrive only while its screen lives.
  auto refused = [&page] {
    page.evaluateJavaScript(
        WDRPageScripts::call(WDRPageScripts::kShowMsg, std::string(WDRPageScripts::kCommentFailed)));
  };
  work.run([add = std::move(add), comment = std::move(comment)] { return add(comment); },
           [&page, refused, accepted = std::move(accepted)](bool ok) {
             if (!ok) return refused();
             page.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kClearCMList));
             accepted();
           },
           refused);
}

void sendPageSupplement(BackgroundWork& work, std::function<bool(const WDRAddContent&)> add,
                        WDRAddContent supplement, const std::string& title) {
  auto done = [title](bool accepted) {
    ui::showMessage(title, accepted ? "补充提交成功,等待编辑审核中" : "补充提交失败", "确定");
  };
  work.run([add = std::move(add), supplement = std::move(supplement)] { return add(supplement); }, done,
           [done] { done(false); });
}

bool sendNoteComment(const NotePageForm& form, BackgroundWork& work,
                     std::function<bool(const WDRComment&)> add, const std::string& content, int level,
                     ui::WebView& page, std::function<void(int memberId)> accepted) {
  LoginArguments login;
  auto member = pageFormMember(form.app, form.from, form.title, "您尚未登录,不能提交评论",
                               screens::kMemberLogin, login);
  if (!member) return false;
  const int memberId = member->memberId;
  sendPageComment(work, std::move(add),
                  WDRComment::written(*member, content, level, form.noteId, WDRComment::kTypeNote), page,
                  [accepted = std::move(accepted), memberId] { accepted(memberId); });
  return true;
}

std::shared_ptr<WDRMember> sendNoteSupplement(const NotePageForm& form, BackgroundWork& work,
                                              std::function<bool(const WDRAddContent&)> add,
                                              const std::string& content) {
  // The note screens offer the combined log-in and registration screen.
  ScreenArguments combined;
  auto member = pageFormMember(form.app, form.from, form.title, "您尚未登录,不能提交补充",
                               screens::kMemberView, combined);
  if (!member) return nullptr;
  WDRAddContent supplement;
  supplement.member = *member;
  supplement.content = content;
  supplement.commentType = WDRComment::kTypeNote;
  supplement.targetId = form.noteId;
  sendPageSupplement(work, std::move(add), supplement, form.title);
  return member;
}

}  // namespace wandora
