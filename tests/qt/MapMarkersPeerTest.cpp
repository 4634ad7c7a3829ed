// The map's markers in the window: plain markers are drawn by the map itself
// (no widget each), exactly their picture at their frame; a group marker is
// a green badge with its number.
#include <gtest/gtest.h>
#include <cmath>

#include <QImage>

#include "geo/MapZoom.h"
#include "qt/QtImages.h"
#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "ui/MapView.h"
#include "ui/MarkerGroupView.h"
#include "ui/Window.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

struct Icons : MapViewDelegate {
  std::shared_ptr<AnnotationView> viewForAnnotation(MapView&, const std::shared_ptr<Annotation>& a) override {
    auto view = make<AnnotationView>(a, "icon");
    view->setFrame(Rect(0, 0, 36, 50));
    view->centerOffset = Point{0, -25};
    view->setImage(Image::named("intrest.png"));
    return view;
  }
};

std::shared_ptr<Annotation> spot(double latitude, double longitude) {
  auto a = std::make_shared<Annotation>();
  a->coordinate = {latitude, longitude};
  return a;
}

void showAt(MapView& map, Coordinate centre, unsigned zoom) {
  const wandora::MapRegion r = wandora::MapZoom::setCenterCoordinate(
      {centre.latitude, centre.longitude}, zoom, {map.bounds().width(), map.bounds().height()});
  map.setRegion({{r.center.latitude, r.center.longitude}, {r.span.latitudeDelta, r.span.longitudeDelta}});
}

bool near(QColor a, QColor b, int tolerance = 12) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

// A map of the window's width with markers of one picture.
class MapMarkersPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map->setDelegate(&icons);
    driver.window().addSubview(map);
  }
  void TearDown() override { map->setDelegate(nullptr); }

  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  Icons icons;
  std::shared_ptr<MapView> map = make<MapView>(Rect(0, 20, 320, 400));
};

TEST_F(MapMarkersPeerTest, APlainMarkerIsItsPictureAtItsFrameDrawnByTheMap) {
  showAt(*map, {30.25, 120.15}, 15);
  map->addAnnotations({spot(30.25, 120.15), spot(30.251, 120.148)});
  qt::QtShell shell(2.0);
  shell.pump();
  const QImage window = shell.window().grab().toImage();
  const QImage picture = qt::QtImages::shared()
                             .pixmap(Image::named("intrest.png"))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(picture.size(), QSize(72, 100));
  for (const auto& annotation : map->annotations()) {
    AnnotationView* marker = map->viewForAnnotation(*annotation);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(shell.window().peerFor(*marker), nullptr) << "no widget of its own";
    const Rect f = marker->frameInWindow();
    int compared = 0, same = 0;
    for (int y = 0; y < picture.height(); y += 3)
      for (int x = 0; x < picture.width(); x += 3) {
        const QColor expected = picture.pixelColor(x, y);
        if (expected.alpha() < 255) continue;
        ++compared;
        // Placed on whole pixels.
        same += near(window.pixelColor(static_cast<int>(std::lround(f.x() * 2)) + x,
                                       static_cast<int>(std::lround(f.y() * 2)) + y),
                     expected);
      }
    EXPECT_GT(compared, 100);
    EXPECT_EQ(same, compared) << "the picture, unscaled, on the marker's frame";
  }
}

TEST_F(MapMarkersPeerTest, AGroupIsAGreenBadgeWithItsNumber) {
  map->setGroupingMaxZoom(12);
  std::vector<std::shared_ptr<Annotation>> cluster;
  for (int i = 0; i < 12; ++i)
    cluster.push_back(spot(30.25 + i * 0.0001, 120.15));
  map->addAnnotations(cluster);
  showAt(*map, {30.25, 120.15}, 11);
  driver.settle();
  MarkerGroupView* group = nullptr;
  for (const auto& view : map->subviews())
    if (auto* g = dynamic_cast<MarkerGroupView*>(view.get())) group = g;
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->count(), 12u);
  qt::QtShell shell(2.0);
  shell.pump();
  const QImage window = shell.window().grab().toImage();
  const Rect f = group->frameInWindow();
  const QPoint centre(static_cast<int>(f.midX() * 2), static_cast<int>(f.midY() * 2));
  // The disc's green around the number, the white ring at its edge.
  int green = 0, white = 0;
  for (int dx = -30; dx <= 30; dx += 2) {
    green += near(window.pixelColor(centre.x() + dx, centre.y() - 28), QColor(46, 158, 79), 20);
    white += near(window.pixelColor(centre.x() + dx, centre.y()), Qt::white, 40);
  }
  EXPECT_GT(green, 15);
  EXPECT_GT(white, 2) << "the number is written in white";
  EXPECT_TRUE(near(window.pixelColor(centre.x(), centre.y() - 38), Qt::white, 40)) << "the ring";
  // None of the grouped markers' pictures is drawn.
  int markerGreen = 0;
  const QColor sight(133, 183, 34);
  for (int y = 0; y < window.height(); y += 2)
    for (int x = 0; x < window.width(); x += 2)
      markerGreen += near(window.pixelColor(x, y), sight, 6);
  EXPECT_EQ(markerGreen, 0);
}

// While the map only pans its markers are copied from tiles kept from the
// frames before: what a pan to and fro shows, after one marker changed its
// picture, is exactly what a window drawing every marker afresh shows.
TEST_F(MapMarkersPeerTest, APanShowsWhatAFreshDrawingShows) {
  showAt(*map, {30.25, 120.15}, 15);
  std::vector<std::shared_ptr<Annotation>> spots;
  for (int i = 0; i < 90; ++i)  // overlapping, and over the map's edges
    spots.push_back(spot(30.25 + ((i * 37) % 90 - 45) * 0.00011, 120.15 + ((i * 53) % 90 - 45) * 0.00011));
  map->addAnnotations(spots);
  driver.settle();
  QImage panned;
  {
    qt::QtShell shell(2.0);
    shell.pump();
    const std::pair<double, double> steps[] = {{17, 5}, {-13, -7}, {-4, 2}, {40, -31}, {-40, 31}};
    for (const auto& [dx, dy] : steps) {
      map->userPan(dx, dy);
      driver.settle();
      shell.pump();
      shell.window().grab();
    }
    AnnotationView* changed = nullptr;
    for (const auto& annotation : map->annotations())
      if (auto* view = map->viewForAnnotation(*annotation);
          view && view->frame().midX() > 100 && view->frame().midX() < 220 && !changed)
        changed = view;
    ASSERT_NE(changed, nullptr);
    changed->setImage(Image::named("foot.png"));
    map->userPan(3, 1);
    driver.settle();
    shell.pump();
    panned = shell.window().grab().toImage().convertToFormat(QImage::Format_ARGB32);
  }
  qt::QtShell fresh(2.0);
  fresh.pump();
  const QImage drawn = fresh.window().grab().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(panned.size(), drawn.size());
  int differing = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      differing += !near(panned.pixelColor(x, y), drawn.pixelColor(x, y), 2);
  EXPECT_EQ(differing, 0);
}
