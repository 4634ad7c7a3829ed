/*
 * Drives the basic controls through the headless test driver: each test builds a control, puts it
 * in the driver's window with show, then taps or types through the driver and checks the control's
 * state and the target or delegate calls it sent. Callbacks are lambdas or small local delegate
 * structs that count or record what reached them, so the asserts prove both that an event arrived
 * and how often.
 */
#include <gtest/gtest.h>

#include "ui/Button.h"
#include "ui/SearchBar.h"
#include "ui/SegmentedControl.h"
#include "ui/Switch.h"
#include "ui/TextView.h"
#include "ui/testing/Driver.h"

using namespace ui;

// The context must be declared before the driver, because members are built in declaration order
// and the driver is built from the context.
class ControlsTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  template <typename T>
  std::shared_ptr<T> show(std::shared_ptr<T> view) {
    driver.window().addSubview(view);
    return view;
  }
};

TEST_F(ControlsTest, ButtonLookFollowsStateWithNormalFallback) {
  auto b = show(make<Button>(Rect(10, 30, 100, 40)));
  b->setTitle("收藏");
  b->setImage(Image::named("fav.png"));
  // Only the selected state gets its own image and no state but normal gets a title, so selecting
  // switches the image while the title falls back to the normal one.
  b->setImage(Image::named("fav_select.jpg"), ControlState::Selected);
  EXPECT_EQ(b->currentImage().resourceName, "fav.png");
  b->setSelected(true);
  EXPECT_EQ(b->currentImage().resourceName, "fav_select.jpg");
  EXPECT_EQ(b->currentTitle(), "收藏") << "no selected title: the normal one";
  int taps = 0;
  b->addTarget(ControlEvent::TouchUpInside, [&](Control& sender) {
    EXPECT_EQ(&sender, b.get());
    ++taps;
  });
  // The enabled button is tapped by its title and counts one; once disabled, a tap on its frame
  // must leave taps at 1.
  driver.tapText("收藏");
  b->setEnabled(false);
  driver.tap(*b);
  EXPECT_EQ(taps, 1) << "a disabled button sends nothing";
}

TEST_F(ControlsTest, SwitchAndSegmentsChangeValueOnTap) {
  auto s = show(make<Switch>(Point{10, 40}));
  auto seg = show(make<SegmentedControl>(std::vector<std::string>{"距离", "人气", "推荐"}));
  // If the three segments share the 300 points evenly, each is 100 wide, and the tap at x 250 lies
  // 240 into the control, in the third segment, index 2.
  seg->setFrame(Rect(10, 100, 300, 30));
  int changes = 0;
  s->addTarget(ControlEvent::ValueChanged, [&](Control&) { ++changes; });
  seg->addTarget(ControlEvent::ValueChanged, [&](Control&) { ++changes; });
  driver.tap(*s);
  EXPECT_TRUE(s->isOn());
  driver.tapAt(Point{250, 110});
  EXPECT_EQ(seg->selectedSegmentIndex(), 2);
  // Each control sends ValueChanged once: the switch on its tap, the segments on theirs.
  EXPECT_EQ(changes, 2);
}

// Each type call arrives as one replacement, so "def" is vetoed whole (3 + 3 = 6): "abc" stays.
// Then "de" gives 5, allowed, and the backspace gives 4, so three changes went through.
TEST_F(ControlsTest, TextViewDelegateCanVetoChanges) {
  struct LimitTo5 : TextViewDelegate {
    int changed = 0;
    bool shouldChangeText(TextView& v, TextRange range, const std::string& replacement) override {
      // The length after the edit is the current size less the replaced range plus the
      // replacement; deleting one of five characters gives 5 - 1 + 0 = 4.
      return v.text().size() - range.length + replacement.size() <= 5;
    }
    void textViewDidChange(TextView&) override { ++changed; }
  } delegate;
  auto tv = show(make<TextView>(Rect(10, 40, 300, 100)));
  tv->setDelegate(&delegate);
  driver.tap(*tv);
  driver.type("abc");
  driver.type("def");
  EXPECT_EQ(tv->text(), "abc");
  driver.type("de");
  driver.deleteBackward();
  EXPECT_EQ(tv->text(), "abcd");
  EXPECT_EQ(delegate.changed, 3);
}

TEST_F(ControlsTest, SearchBarReportsTypingSearchAndReachableCancel) {
  struct Events : SearchBarDelegate {
    std::vector<std::string> got;
    void textDidChange(SearchBar&, const std::string& text) override { got.push_back("text:" + text); }
    void searchButtonClicked(SearchBar& bar) override { got.push_back("search:" + bar.text()); }
    void cancelButtonClicked(SearchBar&) override { got.push_back("cancel"); }
  } events;
  auto bar = show(make<SearchBar>(Rect(0, 20, 320, 44)));
  bar->setDelegate(&events);
  bar->setShowsCancelButton(true);
  driver.type(bar->textField(), "故宫");
  driver.pressReturn();
  auto* cancel = driver.findByText("取消");
  ASSERT_NE(cancel, nullptr);
  EXPECT_STREQ(cancel->className(), "Button");
  driver.tap(*cancel);
  EXPECT_EQ(events.got, (std::vector<std::string>{"text:故宫", "search:故宫", "cancel"}));
  // The cancel button must sit wholly right of the text field, so the field shrank to make room
  // for it.
  EXPECT_LT(bar->textField().frame().maxX(), cancel->frame().x());
}
