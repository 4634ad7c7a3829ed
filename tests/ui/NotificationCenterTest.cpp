/*
 * Tests for the shared notification center and the keyboard notifications that focus changes post.
 * Observers are registered per owner pointer and name, and can be filtered by a sender object.
 * Posts reach matching observers in registration order. Removing an observer, even from inside
 * another observer's callback, stops its delivery. Tapping a text field posts will/did-show
 * notifications with the keyboard frame; resigning the field posts will/did-hide. Each test
 * creates a platform::testing::TestContext before it uses defaultCenter().
 */
#include <gtest/gtest.h>

#include "ui/NotificationCenter.h"
#include "ui/TextField.h"
#include "ui/testing/Driver.h"

using namespace ui;

TEST(NotificationCenterTest, DeliversByNameAndObjectAndStopsAfterRemoval) {
  platform::testing::TestContext context;
  auto& center = NotificationCenter::defaultCenter();
  int owner = 0, other = 0, sender = 0;
  std::vector<std::string> got;
  // The same owner registers two names, so a later name-scoped removal can drop one and keep the
  // other.
  center.addObserver(&owner, "HiddenTab", [&](const Notification& n) { got.push_back("any:" + n.name); });
  // Passing &sender as the last argument makes this observer fire only for posts that carry that
  // object.
  center.addObserver(
      &other, "HiddenTab", [&](const Notification&) { got.push_back("from sender"); }, &sender);
  center.addObserver(&owner, "ShowTab", [&](const Notification& n) { got.push_back("any:" + n.name); });

  center.post("HiddenTab");
  EXPECT_EQ(got, (std::vector<std::string>{"any:HiddenTab"}));
  got.clear();
  center.post("HiddenTab", &sender);
  // The unfiltered observer fires for any object. The filtered one follows it, which shows that
  // delivery keeps registration order.
  EXPECT_EQ(got, (std::vector<std::string>{"any:HiddenTab", "from sender"}));

  got.clear();
  // Only owner's HiddenTab entry goes. The filtered observer is still registered, but these posts
  // carry no sender, so it stays silent.
  center.removeObserver(&owner, "HiddenTab");
  center.post("HiddenTab");
  center.post("ShowTab");
  EXPECT_EQ(got, (std::vector<std::string>{"any:ShowTab"}));
  // Removing by owner alone drops every name that owner registered, which leaves ShowTab with no
  // observers.
  center.removeObserver(&owner);
  EXPECT_EQ(center.observerCount("ShowTab"), 0u);
}

TEST(NotificationCenterTest, ObserverRemovedDuringDeliveryIsNotCalled) {
  platform::testing::TestContext context;
  auto& center = NotificationCenter::defaultCenter();
  int a = 0, b = 0;
  int calls = 0;
  center.addObserver(&a, "X", [&](const Notification&) {
    ++calls;
    // b was registered after a, so calls stays at 1 only if the center checks that b is still
    // registered before calling it.
    center.removeObserver(&b);
  });
  center.addObserver(&b, "X", [&](const Notification&) { ++calls; });
  center.post("X");
  EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, FirstResponderChangesPostKeyboardEvents) {
  platform::testing::TestContext context;
  ui::testing::Driver driver(context);
  auto field = make<TextField>(Rect(10, 100, 200, 30));
  auto other = make<TextField>(Rect(10, 150, 200, 30));
  driver.window().addSubview(field);
  driver.window().addSubview(other);
  std::vector<std::string> events;
  Rect keyboard;
  // All four observers share &events as owner. Each records the name and copies the Rect stored
  // under kKeyboardFrameKey; any_cast throws if the entry is missing or is not a Rect.
  for (auto* name : {kKeyboardWillShowNotification, kKeyboardDidShowNotification,
                     kKeyboardWillHideNotification, kKeyboardDidHideNotification})
    NotificationCenter::defaultCenter().addObserver(&events, name, [&](const Notification& n) {
      events.push_back(n.name);
      keyboard = std::any_cast<Rect>(n.userInfo.at(kKeyboardFrameKey));
    });
  driver.tap(*field);
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(events, (std::vector<std::string>{kKeyboardWillShowNotification, kKeyboardDidShowNotification}));
  // A 216-point keyboard resting on the bottom of a 480-point screen starts at y 264 (264 + 216 =
  // 480).
  EXPECT_EQ(keyboard, Rect(0, 264, 320, 216));
  driver.tap(*other);  // moving between fields keeps the keyboard up
  EXPECT_EQ(events.size(), 2u);
  // With no other field taking focus, resigning posts the hide pair, which brings the log to four
  // entries.
  other->resignFirstResponder();
  EXPECT_EQ(events.back(), kKeyboardDidHideNotification);
  EXPECT_EQ(events.size(), 4u);
}
