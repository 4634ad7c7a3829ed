#include "screens/microblog/SinaBinding.h"

#include <cstdlib>

#include "screens/common/AppContext.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"
#include "server/WDRAppCache.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "ui/Alert.h"

namespace wandora {
namespace {

struct Profile {
  WDRMicroblogResult result;
  WDRSinaWeibo::User user;
};

std::string withCode(int code) {
  std::string text = SinaBinding::kProfileFailed;
  return text.replace(text.find("%@"), 2, std::to_string(code));
}

}  // namespace

void SinaBinding::start(std::function<void(bool bound)> done) {
  profile_.run(
      [profile = app_.services<MicroblogServices>().sinaProfile] {
        Profile answer;
        answer.result = profile(&answer.user);
        return answer;
      },
      [this, done](Profile answer) {
        if (!answer.result.ok) {
          ui::showMessage(microblog_style::kAlertTitle, withCode(answer.result.errorCode),
                          microblog_style::kOk);
          if (done) done(false);
          return;
        }
        if (WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kSinaName)) {
          if (done) done(true);
          return;
        }
        if (WDRAppCache::getIsLogin()) {
          WDRAppCache::setStoreCacheValue(answer.user.screenName, WDRMicroblogAccounts::kSinaName);
          if (done) done(true);
          return;
        }
        WDRWeiboAccount account{answer.user.id, answer.user.screenName, answer.user.profileImageUrl};
        // The log-in and making the member current both ask the guide server.
        member_.run(
            [login = app_.services<MicroblogServices>().weiboLogin, account, name = answer.user.screenName] {
              auto memberId = login(account, WDRMemberService::kWeiboTypeSina);
              const auto id = memberId ? std::strtoll(memberId->c_str(), nullptr, 10) : 0;
              if (id <= 0) return false;
              WDRAppCache::setStoreCacheValue(name, WDRMicroblogAccounts::kSinaName);
              WDRAppCache::changeCurrentMember(id);
              return true;
            },
            [done](bool loggedIn) {
              if (!loggedIn)
                ui::showMessage(microblog_style::kAlertTitle, kMemberFailed, microblog_style::kOk);
              if (done) done(loggedIn);
            },
            [done] {
              ui::showMessage(microblog_style::kAlertTitle, kMemberFailed, microblog_style::kOk);
              if (done) done(false);
            });
      },
      [done] {
        if (done) done(false);
      });
}

}  // namespace wandora
