/*
 * Base fixture for member screens: it prepares the documents directory and database, marks the
 * network reachable and replaces the MemberServices hooks. Each replaced hook records the member
 * it was sent and returns an optional answer the test sets beforehand. The session itself stays
 * real: logIn writes a member id to the cache. Helpers push a screen over `base`, fill fields by
 * accessibility label, read and dismiss the alert on screen, and name the top screen.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/WDRSysConfig.h"
#include "screens/common/ScreenFixture.h"
#include "screens/member/MemberServices.h"
#include "server/WDRAppCache.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/testing/Tour.h"

namespace wandora::testing {

// Sets memberId and id to the same value, so screens reading either field see the member.
inline WDRMemberAnswer answer(bool success, std::string message, std::int32_t id = 0) {
  WDRMemberAnswer a;
  a.success = success;
  a.message = std::move(message);
  a.memberId = id;
  a.id = id;
  return a;
}

// The member screens with the member service replaced by answers the test
// sets; the session is the real one (a member id in the store).
struct MemberFixture : ScreenFixture {
  // Unset answers are returned as nullopt by their hooks.
  std::optional<WDRMemberAnswer> loginAnswer, registAnswer, modifyAnswer;
  WDRMember memberRecord;
  std::vector<WDRMember> sent;
  std::vector<std::string> newPasswords;
  std::shared_ptr<ui::NavigationController> nav;
  // Reused as the root by every show call for the fixture's lifetime.
  std::shared_ptr<ui::ViewController> base = std::make_shared<ui::ViewController>();

  MemberFixture() {
    // The directory is created first so the database can be initialised inside it.
    std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
    WDRSysConfig::initDataBase();
    test.reachability().setReachable(true);
    auto& s = appContext.services<MemberServices>();
    s.login = [this](const WDRMember& m) {
      sent.push_back(m);
      return loginAnswer;
    };
    s.regist = [this](const WDRMember& m) {
      sent.push_back(m);
      return registAnswer;
    };
    s.getMemberById = [this](std::int64_t) { return memberRecord; };
    s.modifyInfo = [this](const WDRMember& m) {
      sent.push_back(m);
      return modifyAnswer;
    };
    // Records both the member and the new password, and shares modifyAnswer with modifyInfo.
    s.modifyPwd = [this](const WDRMember& m, const std::string& next) {
      sent.push_back(m);
      newPasswords.push_back(next);
      return modifyAnswer;
    };
  }

  void show(std::shared_ptr<ui::ViewController> screen) {
    nav = std::make_shared<ui::NavigationController>(base);
    driver.window().setRootViewController(nav);
    driver.settle();
    nav->pushViewController(std::move(screen), false);
    driver.settle();
  }

  // The field is cleared first so typing replaces any earlier text.
  void fill(const std::string& caption, const std::string& text) {
    auto* field = dynamic_cast<ui::TextField*>(driver.findByAccessibilityLabel(caption));
    ASSERT_NE(field, nullptr) << caption;
    field->setText("");
    driver.type(*field, text);
  }

  // The message of the alert on screen, pressing its button; none when no alert.
  std::optional<std::string> message() {
    // Settles first so an alert raised by the last action is on screen before it is looked up.
    driver.settle();
    auto* alert = driver.alert();
    if (!alert) return std::nullopt;
    std::string text = alert->message();
    driver.pressAlertButton(0);
    driver.settle();
    return text;
  }

  std::string topScreen() { return ui::testing::screenNameOf(*nav->topViewController()); }
  // Bypasses the log-in screen by making the id the current member.
  void logIn(std::int32_t id) { WDRAppCache::changeCurrentMember(id); }
};

}  // namespace wandora::testing
