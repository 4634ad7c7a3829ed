#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "qt/AnnotationViewPeer.h"
#include "qt/ButtonPeer.h"
#include "qt/LabelPeer.h"
#include "qt/MapPeer.h"
#include "qt/PeerFactory.h"
#include "qt/QtWindow.h"
#include "qt/SliderPeer.h"
#include "qt/TableViewCellPeer.h"
#include "qt/ViewPeer.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/TableViewCell.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

// A screen's own label kind still draws as a label.
class TitleLabel : public Label {
 public:
  using Label::Label;
  const char* className() const override { return "TitleLabel"; }
};

}  // namespace

TEST(PeerFactoryTest, EachViewKindGetsThePeerOfItsKind) {
  platform::testing::TestContext context;
  ui::testing::Driver driver(context);
  qt::QtWindow window;
  struct Case {
    std::shared_ptr<View> view;
    std::type_index peer;
  };
  const std::vector<Case> cases = {
      {make<Label>(Rect(0, 0, 100, 20)), typeid(qt::LabelPeer)},
      {make<TitleLabel>(Rect(0, 0, 100, 20)), typeid(qt::LabelPeer)},
      {make<Button>(Rect(0, 0, 100, 30)), typeid(qt::ButtonPeer)},
      {make<Slider>(Rect(0, 0, 100, 20)), typeid(qt::SliderPeer)},
      {make<TableViewCell>(CellStyle::Default, "cell"), typeid(qt::TableViewCellPeer)},
      {make<MapView>(Rect(0, 0, 320, 200)), typeid(qt::MapPeer)},
      {make<AnnotationView>(), typeid(qt::AnnotationViewPeer)},
      {make<CalloutView>(), typeid(qt::ViewPeer)},
      {make<ScrollView>(Rect(0, 0, 320, 200)), typeid(qt::ViewPeer)},
      {make<View>(Rect(0, 0, 10, 10)), typeid(qt::ViewPeer)},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qt::ViewPeer> peer(qt::makePeer(c.view, window, &window));
    ASSERT_NE(peer, nullptr) << c.view->className();
    EXPECT_EQ(std::type_index(typeid(*peer)), c.peer) << c.view->className();
    EXPECT_EQ(peer->view(), c.view);
    EXPECT_EQ(peer->parentWidget(), &window);
  }
}
