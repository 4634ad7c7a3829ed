// The member-side and device calls of the fault matrix. Calls that change
// the server's data are written so that repeating them changes nothing (the
// password is set to itself, registrations use a new number each time), as
// a faulty answer may come after the server acted.
#include <atomic>
#include <string>

#include "ServiceCalls.h"
#include "server/WDRClientVersionService.h"
#include "server/WDRColContentService.h"
#include "server/WDRColLoginService.h"
#include "server/WDRMemberService.h"
#include "server/WDRMicroBoService.h"
#include "server/WDRTrendsService.h"
#include "server/WDRUserDeveceTokenService.h"
#include "store/dao/WDRColContentDao.h"

namespace wandora::faults {
namespace {

constexpr const char* kDemoMobile = "13800138000";
constexpr const char* kDemoPassword = "wandora1";

WDRMember demoMember() {
  WDRMember member;
  member.mobile = kDemoMobile;
  member.password = kDemoPassword;
  member.imsi = "device-1";
  return member;
}

// The demo member's identifier, asked once without a fault.
std::int32_t demoMemberId() {
  static const std::int32_t id = [] {
    auto login = WDRMemberService::login(demoMember());
    return login ? login->memberId : 0;
  }();
  return id;
}

std::string freshMobile() {
  static std::atomic<int> next{0};
  return std::to_string(13700000000LL + next++);
}

// A view waiting for upload, so the upload has something to send and the
// store shows whether a failed upload kept it.
void pendingView() {
  WDRColContent view;
  view.loginId = "20261213100000" + std::string("1234567");
  view.objId = 1002;
  view.type = 3;
  view.count = 1;
  view.audioTime = "";
  view.createDateStr = "2026-12-13 10:00:00";
  WDRColContentDao().insert(view);
}

}  // namespace

const std::vector<ServiceCall>& memberSideCalls() {
  static const std::vector<ServiceCall> all = {
      {"member log-in", "member!login", [] { return !WDRMemberService::login(demoMember()); }, true},
      {"member registration", "member!moblieRegister",
       [] {
         WDRMember member;
         member.mobile = freshMobile();
         member.password = "password1";
         return !WDRMemberService::regist(member);
       },
       true},
      {"member by id", "member!getMemberById",
       [] { return WDRMemberService::getMemberById(demoMemberId()).empty(); }, true},
      {"member profile", "member!modify.",
       [] {
         auto member = WDRMemberService::getMemberById(demoMemberId());
         return member.empty() || !WDRMemberService::modifyInfo(member);
       },
       true},
      {"member password", "member!modifyPwd",
       [] {
         auto member = demoMember();
         member.memberId = demoMemberId();
         return !WDRMemberService::modifyPwd(member, kDemoPassword);
       },
       true},
      {"microblog account log-in", "member!checkWeiBoAccount",
       [] {
         WDRWeiboAccount account{std::string("2001001"), std::string("西湖旅人"), std::nullopt};
         return !WDRMemberService::weiboLogin(account, WDRMemberService::kWeiboTypeSina);
       },
       true},
      {"microblog topic", "share_gambit!",
       [] {
         return !WDRMicroBoService::getGambitsWithCityId(1, WDRMicroBoService::kKindHotspot, 12).hasTopic();
       },
       true},
      {"microblog share report", "share_join!",
       [] {
         auto gambit = WDRMicroBoService::getGambitsWithCityId(1, WDRMicroBoService::kKindHotspot, 12);
         return !WDRMicroBoService::syncMicroBoGambitsWithGid(gambit.gambitId, std::string("西湖旅人"),
                                                              WDRMicroBoService::kTypeSina, "到此一游",
                                                              gambit.gambitToken);
       },
       true},
      {"microblog statuses", "weibo_status!newStatus",
       [] {
         auto page = WDRTrendsService::requestWeibosAtPage(1, std::nullopt, 1);
         return !page.hasRoot || page.list.empty();
       },
       false},
      // Posted only with result 1; an unreadable answer is "not posted" (0).
      {"microblog status post", "weibo_status!addMemberStatus",
       [] {
         return WDRTrendsService::postMemberStatus(
                    {demoMemberId(), std::string(kDemoMobile), "断桥残雪", std::nullopt}) != 1;
       },
       true},
      {"launch statistics", "login_info!",
       [] {
         return !WDRColLoginService::put(
             WDRColLoginService::makeLaunchRecord(0, std::chrono::system_clock::now()));
       },
       true},
      {"view statistics", "content_count!", [] { return !WDRColContentService::submitCount(); }, true,
       pendingView},
      {"version check", "version!", [] { return !WDRClientVersionService::getNewVersion(); }, true},
      // The token call gives nothing back: the matrix checks its time and the store.
      {"push token",
       "de_token!",
       [] {
         WDRUserDeveceTokenService().syncUserDeveceToken("0f1e2d3c4b5a");
         return true;
       },
       true,
       {},
       false},
  };
  return all;
}

}  // namespace wandora::faults
