/*
 * Runs the share button's flow. send checks the log-in, reports a topic share to the guide server,
 * posts serviceText through the client, and routes the answer under kSend. routeSendAnswers turns
 * that answer into a Notice for the screen.
 */
#include "server/microblog/WDRSinaShare.h"

#include "server/WDRAppCache.h"
#include "server/WDRMicroBoService.h"
#include "server/microblog/WDRMicroblogAccounts.h"

namespace wandora {

std::string WDRSinaShare::serviceText(const std::string& text, const WDRGambit& gambit) {
  // For example, "Hi" without a topic becomes "Hi " followed by kMention.
  return gambit.hasTopic() ? text + kMention : text + " " + kMention;
}

WDRSinaShare::Step WDRSinaShare::send(WDRSinaWeibo& client, const WDRSinaRequestRouter& router,
                                      const std::string& text, const std::optional<std::string>& picture,
                                      const WDRGambit& gambit) {
  // The log-in is checked first, so a logged-out user triggers no topic report.
  if (!client.isLoggedIn()) return Step::kLogIn;
  if (gambit.hasTopic()) {
    auto status = WDRMicroBoService::syncMicroBoGambitsWithGid(
        gambit.gambitId, WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kSinaName),
        WDRMicroBoService::kTypeSina, text, gambit.gambitToken);
    if (!WDRMicroBoService::allowsShare(status)) return Step::kTopicRefused;
  }
  // kSent is returned whatever the service answered and whether or not a handler took the answer.
  router.deliver(WDRSinaRequestRouter::kSend, client.update(serviceText(text, gambit), picture));
  return Step::kSent;
}

void WDRSinaShare::routeSendAnswers(WDRSinaRequestRouter& router,
                                    const std::function<void(const Notice&)>& show) {
  // show is copied into both lambdas, so they outlive the caller's function object.
  router.on(WDRSinaRequestRouter::kSend, {[show](const WDRMicroblogResult&) { show(sendNotice(true)); },
                                          [show](const WDRMicroblogResult&) { show(sendNotice(false)); }});
}

WDRSinaShare::Notice WDRSinaShare::sendNotice(bool succeeded) {
  // Any failure is shown as a repeated text, the service's usual refusal.
  return {"", succeeded ? "微博发送成功！" : "微博内容重复！", true};
}

WDRSinaShare::Notice WDRSinaShare::topicRefusedNotice() {
  // goBack is false, so the screen stays open and the text can be sent again.
  return {"温馨提示", "发送失败", false};
}

}  // namespace wandora
