#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/Bitmap.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/GuideFixture.h"
#include "testing/LocalHttpServer.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Toolbar.h"

namespace wandora::testing {
namespace {

struct PhotoViewerTest : GuideFixture {
  std::shared_ptr<ui::ViewController> host = std::make_shared<ui::ViewController>();
  std::filesystem::path folder = test.context().home / "photos";
  std::vector<std::string> chosen;

  std::string writePicture(const std::string& name, int width, int height) {
    std::filesystem::create_directories(folder);
    platform::Bitmap bitmap{width, height,
                            std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 128)};
    auto bytes = platform::encodePng(bitmap);
    const auto path = (folder / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // The viewer on screen, its work possibly still running.
  void present(std::vector<std::string> pictures, int value = 0) {
    showInNavigation(host);
    PhotoArguments args;
    args.pictures = std::move(pictures);
    args.value = value;
    args.chosen = [this](const std::string& picture) { chosen.push_back(picture); };
    host->presentModalViewController(appContext.registry().make(screens::kPhotoView, args), false);
  }
  void open(std::vector<std::string> pictures, int value = 0) {
    present(std::move(pictures), value);
    driver.settle();
  }
  ui::ScrollView& pager() {
    auto* found = driver.find([](ui::View& v) {
      auto* scroll = dynamic_cast<ui::ScrollView*>(&v);
      return scroll && scroll->pagingEnabled;
    });
    if (!found) throw std::runtime_error("no pager");
    return static_cast<ui::ScrollView&>(*found);
  }
  // The photo page in view and its picture.
  ui::ScrollView& page() {
    auto& paging = pager();
    const double middle = paging.contentOffset().x + paging.bounds().width() / 2;
    auto* found = driver.find([&](ui::View& v) {
      return v.className() == std::string("WDRImageScrollView") && v.superview() == &paging &&
             v.frame().x() <= middle && middle < v.frame().x() + v.frame().width();
    });
    if (!found) throw std::runtime_error("no page in view");
    return static_cast<ui::ScrollView&>(*found);
  }
  ui::ImageView& picture() {
    auto* p = &page();
    auto* found =
        driver.find([&](ui::View& v) { return v.superview() == p && dynamic_cast<ui::ImageView*>(&v); });
    if (!found) throw std::runtime_error("no picture");
    return static_cast<ui::ImageView&>(*found);
  }
  void nextPage() {
    driver.drag(page(), pager().bounds().width(), 0);
    driver.settle();
  }
};

TEST_F(PhotoViewerTest, ViewModeOffersOnlyCloseAndATapTogglesTheBar) {
  open({writePicture("a.png", 640, 480)});
  EXPECT_EQ(driver.findByText("返回"), nullptr) << "the bar starts hidden";
  driver.tap(page());
  driver.advance(1.0);
  driver.settle();
  ASSERT_NE(driver.findByText("返回"), nullptr);
  EXPECT_EQ(driver.findByText("确定"), nullptr);
  driver.tapText("返回");
  driver.settle();
  EXPECT_EQ(host->modalViewController(), nullptr);
}

TEST_F(PhotoViewerTest, ChooseModeHandsBackThePictureShownAfterPaging) {
  const std::vector<std::string> pictures = {writePicture("a.png", 640, 480), writePicture("b.png", 300, 920),
                                             writePicture("c.png", 400, 400)};
  open(pictures, /*value=*/1);
  EXPECT_EQ(picture().image().file, pictures[0]);
  nextPage();
  EXPECT_EQ(picture().image().file, pictures[1]);
  nextPage();
  EXPECT_EQ(picture().image().file, pictures[2]) << "a recycled page shows its new picture";
  EXPECT_LE(
      driver.findAll([](ui::View& v) { return v.className() == std::string("WDRImageScrollView"); }).size(),
      2u);
  driver.tap(page());
  driver.advance(1.0);
  driver.settle();
  driver.tapText("确定");
  driver.settle();
  EXPECT_EQ(chosen, std::vector<std::string>{pictures[2]});
  EXPECT_EQ(host->modalViewController(), nullptr);
}

TEST_F(PhotoViewerTest, PicturesAreFittedAndCentred) {
  struct Case {
    int width, height;
    ui::Size fitted;
  };
  for (const auto& c : {Case{640, 480, {320, 240}}, Case{300, 920, {150, 460}}}) {
    open({writePicture("p" + std::to_string(c.width) + ".png", c.width, c.height)});
    auto frame = picture().frame();
    EXPECT_DOUBLE_EQ(frame.width(), c.fitted.width) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(frame.height(), c.fitted.height) << c.width << "x" << c.height;
    const auto pageSize = page().bounds().size;
    EXPECT_DOUBLE_EQ(frame.x(), std::max(0.0, (pageSize.width - frame.width()) / 2));
    EXPECT_DOUBLE_EQ(frame.y(), std::max(0.0, (pageSize.height - frame.height()) / 2));
    host->dismissModalViewController(false);
    driver.settle();
  }
}

TEST_F(PhotoViewerTest, DoubleTapZoomsInAndBackAndPinchZooms) {
  open({writePicture("a.png", 640, 480)});
  const double fitted = page().zoomScale();
  EXPECT_DOUBLE_EQ(fitted, 0.5);
  driver.doubleTap(picture());
  driver.settle();
  EXPECT_GT(page().zoomScale(), 1.2);
  driver.doubleTap(page());
  driver.settle();
  EXPECT_DOUBLE_EQ(page().zoomScale(), fitted) << "back to the scale before the zoom";
  EXPECT_EQ(page().contentOffset(), (ui::Point{0, 0})) << "the whole picture is in view again";
  driver.pinch(page(), 2);
  EXPECT_DOUBLE_EQ(page().zoomScale(), 1.0);
}

TEST_F(PhotoViewerTest, TurningThePhoneKeepsThePageInViewAndFitsItsPictureAgain) {
  const std::vector<std::string> pictures = {writePicture("a.png", 640, 480), writePicture("b.png", 640, 480),
                                             writePicture("c.png", 300, 920)};
  open(pictures);
  nextPage();
  driver.rotate(ui::InterfaceOrientation::LandscapeLeft);
  ASSERT_EQ(driver.window().frame().size, (ui::Size{480, 320}));
  EXPECT_DOUBLE_EQ(pager().contentOffset().x, 500) << "still the second picture";
  EXPECT_EQ(pager().contentSize(), (ui::Size{1500, 320}));
  EXPECT_EQ(page().frame(), ui::Rect(510, 0, 480, 320));
  EXPECT_EQ(picture().image().file, pictures[1]);
  // Fitted to the screen below the status bar on its side (480 x 300), centred.
  EXPECT_EQ(picture().frame(), ui::Rect(40, 10, 400, 300));

  nextPage();
  EXPECT_EQ(picture().image().file, pictures[2]);
  EXPECT_NEAR(picture().frame().width(), 300 * 300.0 / 920, 1e-9);
  EXPECT_NEAR(picture().frame().height(), 300, 1e-9);

  driver.rotate(ui::InterfaceOrientation::Portrait);
  EXPECT_EQ(driver.window().frame().size, (ui::Size{320, 480}));
  EXPECT_DOUBLE_EQ(pager().contentOffset().x, 680);
  EXPECT_EQ(picture().frame().size, (ui::Size{150, 460}));
}

TEST_F(PhotoViewerTest, AZoomedPageKeepsItsZoomAndCentreAcrossARotation) {
  open({writePicture("a.png", 640, 480)});
  // Zoomed in around the middle of the picture's left half.
  driver.doubleTapAt(ui::Point{100, 240});
  driver.settle();
  const double zoomed = page().zoomScale();
  ASSERT_GT(zoomed, 1.2);
  auto centreInPicture = [&] {
    auto& p = page();
    const auto frame = picture().frame();
    return ui::Point{(p.bounds().midX() - frame.x()) / p.zoomScale(),
                     (p.bounds().midY() - frame.y()) / p.zoomScale()};
  };
  const ui::Point before = centreInPicture();

  driver.rotate(ui::InterfaceOrientation::LandscapeRight);
  EXPECT_DOUBLE_EQ(page().zoomScale(), zoomed);
  EXPECT_NEAR(centreInPicture().x, before.x, 1e-6);
  EXPECT_NEAR(centreInPicture().y, before.y, 1e-6);

  // A page at its smallest zoom stays at the smallest of its new size.
  driver.doubleTap(page());
  driver.settle();
  driver.rotate(ui::InterfaceOrientation::Portrait);
  EXPECT_DOUBLE_EQ(page().zoomScale(), 0.5);
  EXPECT_EQ(picture().frame(), ui::Rect(0, 120, 320, 240));
}

TEST_F(PhotoViewerTest, TheBarShowsOnlyUprightAndAShownBarStopsTheRotation) {
  open({writePicture("a.png", 640, 480)}, /*value=*/1);
  driver.tap(page());
  driver.advance(1.0);
  driver.settle();
  ASSERT_NE(driver.findByText("确定"), nullptr);
  driver.rotate(ui::InterfaceOrientation::LandscapeLeft);
  EXPECT_EQ(driver.window().interfaceOrientation(), ui::InterfaceOrientation::Portrait);

  driver.tap(page());
  driver.advance(1.0);
  driver.settle();
  ASSERT_EQ(driver.findByText("确定"), nullptr);
  driver.rotate(ui::InterfaceOrientation::LandscapeLeft);
  ASSERT_EQ(driver.window().interfaceOrientation(), ui::InterfaceOrientation::LandscapeLeft);
  driver.tap(page());
  driver.advance(1.0);
  driver.settle();
  EXPECT_EQ(driver.findByText("确定"), nullptr) << "no bar on its side";

  driver.rotate(ui::InterfaceOrientation::Portrait);
  // The page's own flag said "show" last, so it takes two taps now.
  for (int tap = 0; tap < 2; ++tap) {
    driver.tap(page());
    driver.advance(1.0);
    driver.settle();
  }
  ASSERT_NE(driver.findByText("确定"), nullptr);
  EXPECT_EQ(driver.findKind<ui::Toolbar>()->frame(), ui::Rect(0, 0, 320, 52));
}

// Paging away from a picture still on its way and back again: the page gets
// the picture when it comes.
TEST_F(PhotoViewerTest, APicturePagedAwayAndBackWhileItDownloadsStillArrives) {
  std::ifstream in(writePicture("source.png", 64, 48), std::ios::binary);
  const std::string body(std::istreambuf_iterator<char>(in), {});
  std::filesystem::create_directories(WDRSysConfig::getImageForderPath());
  // The server holds every picture back until the gate opens (at the latest
  // when the test ends, before the server stops).
  std::mutex gate;
  gate.lock();
  bool gateOpen = false;
  auto openGate = [&] {
    if (!gateOpen) gate.unlock();
    gateOpen = true;
  };
  LocalHttpServer server;
  std::shared_ptr<void> opener(nullptr, [&](void*) { openGate(); });
  server.server().Get(R"(/gated/.*)", [&](const httplib::Request&, httplib::Response& res) {
    std::lock_guard wait(gate);
    res.set_content(body, "image/png");
  });
  present({server.url("/gated/p0.png"), server.url("/gated/p1.png"), server.url("/gated/p2.png")});
  driver.advance(1.0);
  const double width = pager().bounds().width();
  driver.drag(page(), width, 0);
  driver.advance(1.0);
  ASSERT_DOUBLE_EQ(pager().contentOffset().x, width);
  driver.drag(page(), -width, 0);
  driver.advance(1.0);
  ASSERT_DOUBLE_EQ(pager().contentOffset().x, 0);
  EXPECT_EQ(picture().image().resourceName, "img_none.jpg");

  openGate();
  driver.settle();
  EXPECT_EQ(picture().image().file, *WDRSysConfig::getImagePath("p0.png"));
}

TEST_F(PhotoViewerTest, MissingOrNullPicturesKeepThePlaceholder) {
  open({"http://127.0.0.1:9/dimg/(null)", (folder / "gone.png").string(), ""});
  EXPECT_EQ(picture().image().resourceName, "img_none.jpg");
  nextPage();
  EXPECT_EQ(picture().image().resourceName, "img_none.jpg");
  nextPage();
  EXPECT_EQ(picture().image().resourceName, "img_none.jpg");
}

}  // namespace
}  // namespace wandora::testing
