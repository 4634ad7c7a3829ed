/*
 * Exercises the Qt shell as a mirror of the ui model. Each model view gets a widget peer whose
 * geometry is the model frame times the shell's scale, the peer follows later model changes, and
 * input to the window travels back into the model. KitchenSink fills one scroll view with one view
 * of each kind at whole-point frames and is shown inside a navigation controller through the test
 * driver. Each test builds the model first, then constructs a shell and pumps it so peers, flip
 * overlays and input handling catch up, and advances the driver's clock to move animations. Option
 * parsing and the idle screenshot are covered as well.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <set>

#include "qt/FlipOverlay.h"
#include "qt/MapPeer.h"
#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "qt/ViewPeer.h"
#include "ui/ActivityIndicator.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/CoverFlow.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/NavigationController.h"
#include "ui/PageControl.h"
#include "ui/ProgressView.h"
#include "ui/SearchBar.h"
#include "ui/SegmentedControl.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Toolbar.h"
#include "ui/WebView.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

// A fixed four-row source; each row is a subtitle cell with a disclosure indicator, so table cells
// and their labels appear among the views checked for peers.
struct Rows : TableViewDataSource {
  int numberOfRows(TableView&, int) override { return 4; }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) override {
    auto cell = make<TableViewCell>(CellStyle::Subtitle, "r");
    cell->textLabel().setText("景点 " + std::to_string(path.row));
    cell->detailTextLabel()->setText("500m");
    cell->setAccessoryType(Accessory::DisclosureIndicator);
    return cell;
  }
};

// A screen with one view of each kind, at whole-point frames.
class KitchenSink : public ViewController {
 public:
  Rows rows;
  std::shared_ptr<Button> button;
  std::shared_ptr<View> red;
  void viewDidLoad() override {
    auto v = view();
    auto scroll = make<ScrollView>(Rect(0, 0, 320, 416));
    scroll->setContentSize(Size{320, 900});
    v->addSubview(scroll);
    auto label = make<Label>(Rect(10, 10, 140, 20));
    label->setText("漫途客 wandora");
    scroll->addSubview(label);
    button = make<Button>(Rect(160, 6, 150, 30));
    button->setTitle("返回");
    // Images are given by name only; the tests check these views' peers and geometry, not the
    // pictures drawn.
    button->setBackgroundImage(Image::named("missing_picture.png"));
    scroll->addSubview(button);
    scroll->addSubview(make<ImageView>(Image::named("no_such.png")));
    // An image view made from an image takes no frame, so its frame is set afterwards on the last
    // subview added.
    scroll->subviews().back()->setFrame(Rect(10, 40, 60, 60));
    auto field = make<TextField>(Rect(80, 40, 230, 30));
    field->setPlaceholder("搜索");
    field->setBorderStyle(BorderStyle::RoundedRect);
    scroll->addSubview(field);
    auto text = make<TextView>(Rect(80, 74, 230, 40));
    text->setText("多行文字");
    scroll->addSubview(text);
    scroll->addSubview(make<SearchBar>(Rect(0, 120, 320, 44)));
    scroll->addSubview(make<Switch>(Point{10, 170}));
    auto seg = make<SegmentedControl>(std::vector<std::string>{"距离", "人气"});
    seg->setFrame(Rect(100, 170, 200, 30));
    scroll->addSubview(seg);
    auto slider = make<Slider>(Rect(10, 206, 300, 20));
    slider->setValue(0.4);
    scroll->addSubview(slider);
    auto progress = make<ProgressView>(Rect(10, 230, 300, 10));
    progress->setProgress(0.5);
    scroll->addSubview(progress);
    auto spinner = make<ActivityIndicator>(ActivityIndicatorStyle::Gray);
    spinner->setFrame(Rect(10, 246, 20, 20));
    spinner->startAnimating();
    scroll->addSubview(spinner);
    auto pages = make<PageControl>(Rect(40, 246, 100, 20));
    pages->setNumberOfPages(3);
    scroll->addSubview(pages);
    auto toolbar = make<Toolbar>(Rect(0, 270, 320, 44));
    toolbar->setItems({BarButtonItem::withTitle("导航", [] {}), BarButtonItem::flexible(),
                       BarButtonItem::withTitle("分享", [] {})});
    scroll->addSubview(toolbar);
    auto table = make<TableView>(Rect(0, 320, 320, 176));
    table->setDataSource(&rows);
    scroll->addSubview(table);
    // A region, one annotation and one polyline ensure that an AnnotationView is among the kinds
    // the geometry test looks for.
    auto map = make<MapView>(Rect(0, 500, 320, 200));
    map->setRegion(CoordinateRegion{{39.9, 116.4}, {0.02, 0.02}});
    auto spot = std::make_shared<Annotation>();
    spot->coordinate = {39.9, 116.4};
    spot->title = "天安门";
    map->addAnnotation(spot);
    auto line = std::make_shared<Polyline>();
    line->points = {{39.89, 116.39}, {39.9, 116.4}, {39.91, 116.40}};
    map->addOverlay(line);
    scroll->addSubview(map);
    // Views continue down to y 868, within the 900-point content size but far below the 416-point
    // visible height; they must still get peers.
    auto web = make<WebView>(Rect(0, 704, 320, 100));
    web->loadHTMLString("<body style='background:#fff'>page</body>", "");
    scroll->addSubview(web);
    auto flow = make<CoverFlow>(Rect(0, 808, 320, 60));
    flow->setImages({Image::named("a.png"), Image::named("b.png")});
    scroll->addSubview(flow);
    // A solid red 100 by 14 view that the later tests move, hide, flip and look for in the
    // screenshot.
    red = make<View>(Rect(200, 250, 100, 14));
    red->setBackgroundColor(Color{1, 0, 0, 1});
    scroll->addSubview(red);
  }
};

// Visits `view` first, then every descendant depth-first.
void forEachView(View& view, const std::function<void(View&)>& fn) {
  fn(view);
  for (auto& child : view.subviews())
    forEachView(*child, fn);
}

}  // namespace

class QtShellTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  std::shared_ptr<KitchenSink> screen = std::make_shared<KitchenSink>();

  void showScreen() {
    auto nav = std::make_shared<NavigationController>(screen);
    screen->setTitle("所有视图");
    driver.window().setRootViewController(nav);
    driver.pump();
  }
};

TEST_F(QtShellTest, PeersHaveTheModelGeometryTimesTheScale) {
  showScreen();
  // A fractional scale is tried as well as 2, so rounding shows up: 320 by 480 points become 640
  // by 960 pixels at 2 and 480 by 720 at 1.5.
  for (double scale : {2.0, 1.5}) {
    qt::QtShell shell(scale);
    shell.pump();
    auto& window = shell.window();
    EXPECT_EQ(window.size(), QSize(static_cast<int>(320 * scale), static_cast<int>(480 * scale)));
    std::set<std::string> kinds;
    int checked = 0;
    for (auto& top : driver.window().subviews())
      forEachView(*top, [&](View& v) {
        auto* peer = window.peerFor(v);
        // The only views allowed to lack a peer are those MapPeer reports as drawn in place by
        // their map.
        if (!peer && qt::MapPeer::drawsInPlace(v)) {
          // A plain marker is painted by its map, without a widget of its own.
          kinds.insert(v.className());
          return;
        }
        ASSERT_NE(peer, nullptr) << v.className();
        kinds.insert(v.className());
        const Rect f = v.frameInWindow();
        const QPoint at = peer->mapTo(&window, QPoint(0, 0));
        // Within a pixel: positions are rounded per level.
        EXPECT_NEAR(at.x(), f.x() * scale, 1.01) << v.className();
        EXPECT_NEAR(at.y(), f.y() * scale, 1.01) << v.className();
        EXPECT_NEAR(peer->width(), f.width() * scale, 1.01) << v.className();
        EXPECT_NEAR(peer->height(), f.height() * scale, 1.01) << v.className();
        // A view counts as hidden if it or any ancestor is hidden, and its peer must be visible to
        // the window exactly when none of them is.
        bool hidden = false;
        for (View* a = &v; a; a = a->superview())
          hidden = hidden || a->hidden();
        EXPECT_EQ(peer->isVisibleTo(&window), !hidden) << v.className();
        ++checked;
      });
    for (const char* kind : {"Label",
                             "Button",
                             "ImageView",
                             "TextField",
                             "TextView",
                             "SearchBar",
                             "Switch",
                             "SegmentedControl",
                             "Slider",
                             "ProgressView",
                             "ActivityIndicator",
                             "PageControl",
                             "Toolbar",
                             "ScrollView",
                             "TableView",
                             "TableViewCell",
                             "MapView",
                             "AnnotationView",
                             "WebView",
                             "CoverFlow",
                             "NavigationBar"})
      EXPECT_TRUE(kinds.count(kind)) << kind;
    // More than 40 views with peers, so the walk really covered the whole tree and not just its
    // top.
    EXPECT_GT(checked, 40);
  }
}

TEST_F(QtShellTest, PeersFollowModelChanges) {
  showScreen();
  qt::QtShell shell;
  shell.pump();
  auto* peer = shell.window().peerFor(*screen->red);
  ASSERT_NE(peer, nullptr);
  screen->red->setFrame(Rect(10, 10, 50, 50));
  shell.pump();
  // Geometry is relative to the parent peer, so frame (10, 10, 50, 50) at the default scale of 2
  // becomes (20, 20, 100, 100).
  EXPECT_EQ(peer->geometry(), QRect(20, 20, 100, 100));
  screen->red->setHidden(true);
  shell.pump();
  EXPECT_FALSE(peer->isVisible());
  // Removing the view from its superview drops its peer, even though `screen->red` still holds the
  // model view.
  screen->red->removeFromSuperview();
  shell.pump();
  EXPECT_EQ(shell.window().peerFor(*screen->red), nullptr);
}

TEST_F(QtShellTest, FlipShowsTheOldFaceTurningAwayThenTheNewOneAndEnds) {
  showScreen();
  qt::QtShell shell;
  shell.pump();
  auto& window = shell.window();
  // A one-second flip whose change turns the view blue: at 0.25 s the old red face shows, at 0.75
  // s the new blue one, and by 1.25 s the overlay has gone.
  Animator::current().transition(*screen->red, ViewTransition::FlipFromRight, 1.0, [&] {
    screen->red->setBackgroundColor(Color{0, 0, 1, 1});
  });
  shell.pump();
  auto* overlay = window.flipOverlayFor(*screen->red);
  ASSERT_NE(overlay, nullptr);
  auto* peer = window.peerFor(*screen->red);
  EXPECT_EQ(overlay->geometry(), peer->geometry());
  // Reads the centre pixel of the overlay as it is rendered now.
  const auto centreColour = [&] {
    const QImage picture = overlay->grab().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
  };
  driver.advance(0.25);
  shell.pump();
  EXPECT_FALSE(overlay->showsNewFace());
  EXPECT_GT(centreColour().red(), 200) << "the old face first";
  driver.advance(0.5);
  shell.pump();
  EXPECT_TRUE(overlay->showsNewFace());
  EXPECT_GT(centreColour().blue(), 200) << "then the new one";
  driver.advance(0.5);
  shell.pump();
  EXPECT_EQ(window.flipOverlayFor(*screen->red), nullptr);

  // A flip whose view goes away with its superview mid-turn ends with it.
  Animator::current().transition(*screen->red, ViewTransition::FlipFromLeft, 1.0, [] {});
  shell.pump();
  ASSERT_NE(window.flipOverlayFor(*screen->red), nullptr);
  // Removing the scroll view takes red's ancestors with it; deferred-delete events are delivered
  // so that any widget deleted later through Qt's deferred deletion is gone before the check.
  screen->red->superview()->removeFromSuperview();
  shell.pump();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.flipOverlayFor(*screen->red), nullptr) << "the overlay went with its parent peer";
  // Time passing after that point must not bring the overlay back.
  driver.advance(0.25);
  shell.pump();
  EXPECT_EQ(window.flipOverlayFor(*screen->red), nullptr);
}

TEST_F(QtShellTest, ClickOnTheWindowReachesTheModel) {
  showScreen();
  qt::QtShell shell;
  // The window is shown for these tests, which send it real clicks and key presses.
  shell.show();
  shell.pump();
  int taps = 0;
  screen->button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
  const Rect f = screen->button->frameInWindow();
  // Doubling the model midpoint gives the window pixel, because the shell's default scale is 2.
  QTest::mouseClick(&shell.window(), Qt::LeftButton, {},
                    QPoint(static_cast<int>(f.midX() * 2), static_cast<int>(f.midY() * 2)));
  EXPECT_EQ(taps, 1);
  // A click delivered to the button's own peer travels up to the window too.
  QTest::mouseClick(shell.window().peerFor(*screen->button), Qt::LeftButton);
  EXPECT_EQ(taps, 2);
  // Typing reaches the first responder.
  auto* field = dynamic_cast<TextField*>(driver.findByClass("TextField"));
  ASSERT_NE(field, nullptr);
  const Rect ff = field->frameInWindow();
  QTest::mouseClick(&shell.window(), Qt::LeftButton, {},
                    QPoint(static_cast<int>(ff.midX() * 2), static_cast<int>(ff.midY() * 2)));
  EXPECT_TRUE(field->isFirstResponder());
  QTest::keyClicks(&shell.window(), "abc");
  QTest::keyClick(&shell.window(), Qt::Key_Backspace);
  EXPECT_EQ(field->text(), "ab");
  // Text composed with an input method arrives when it is committed, and
  // the candidate list is placed at the field.
  EXPECT_TRUE(shell.window().inputMethodQuery(Qt::ImEnabled).toBool());
  // The cursor rectangle is the field's frame in window pixels, which places the candidate list at
  // the field.
  EXPECT_EQ(shell.window().inputMethodQuery(Qt::ImCursorRectangle).toRect(),
            QRect(static_cast<int>(ff.x() * 2), static_cast<int>(ff.y() * 2),
                  static_cast<int>(ff.width() * 2), static_cast<int>(ff.height() * 2)));
  QInputMethodEvent composing("hangz", {});
  QApplication::sendEvent(&shell.window(), &composing);
  EXPECT_EQ(field->text(), "ab") << "nothing is typed while composing";
  QInputMethodEvent committed;
  committed.setCommitString(QStringLiteral("杭州"));
  QApplication::sendEvent(&shell.window(), &committed);
  EXPECT_EQ(field->text(), "ab杭州");
  // The wheel scrolls the scroll view under the pointer (one notch = 30 points).
  auto* scroll = dynamic_cast<ScrollView*>(driver.findByClass("ScrollView"));
  ASSERT_NE(scroll, nullptr);
  // An angle delta of -120 is one wheel notch downward; window pixel (300, 600) is model point
  // (150, 300), inside the scroll view, whose content offset moves by 30 points.
  QWheelEvent wheel(QPointF(300, 600), QPointF(300, 600), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&shell.window(), &wheel);
  EXPECT_EQ(scroll->contentOffset().y, 30);
}

TEST(ShellOptionsTest, ReadsScaleAndScreenshot) {
  // "--home" is accepted alongside the other options; "--scale" and "--screenshot" each take the
  // next argument.
  const char* args[] = {"wandora", "--home", "/tmp/h", "--scale", "1.5", "--screenshot", "out.png"};
  auto options = qt::parseShellOptions(7, const_cast<char**>(args));
  EXPECT_DOUBLE_EQ(options.scale, 1.5);
  EXPECT_EQ(options.screenshot, "out.png");
  const char* plain[] = {"wandora", "--scale", "0"};
  options = qt::parseShellOptions(3, const_cast<char**>(plain));
  // A scale of 0 falls back to 2.0, and without "--screenshot" the option stays empty.
  EXPECT_DOUBLE_EQ(options.scale, 2.0) << "a scale that is not positive keeps the default";
  EXPECT_FALSE(options.screenshot);
}

TEST_F(QtShellTest, ScreenshotIsWrittenAndNotBlank) {
  showScreen();
  qt::QtShell shell;
  shell.show();
  QTemporaryDir dir;
  const QString path = dir.filePath("shot.png");
  // Waits until the shell is idle, allowing up to 60000 ms for it, before the picture is written
  // to `path`.
  ASSERT_TRUE(shell.screenshotWhenIdle(path, 60000));
  QImage image(path);
  ASSERT_FALSE(image.isNull());
  // 640 by 960 is the 320 by 480 model at the default scale of 2.
  EXPECT_EQ(image.size(), QSize(640, 960));
  const Rect red = screen->red->frameInWindow();
  EXPECT_EQ(image.pixelColor(static_cast<int>(red.midX() * 2), static_cast<int>(red.midY() * 2)),
            QColor(255, 0, 0));
  // Sampling every seventh pixel in each direction and finding more than 20 distinct colours shows
  // that the views were actually drawn and the image is not a flat fill.
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7)
      colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 20u);
}
