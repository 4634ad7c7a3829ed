#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "ui/Style.h"

class QPainter;

namespace ui {
class AnnotationView;
}

namespace qt {

// What a plain marker looks like, as far as its pixels go: two markers with
// the same look drawn on the same rectangle give the same pixels.
struct MarkerLook {
  std::uint64_t picture = 0;   // the picture's resource name or file, hashed (0: none)
  std::size_t groupCount = 0;  // the number on a group badge (0: not a group)
  bool pin = false;
  bool selected = false;
  double alpha = 1.0;
  ui::Color background{0, 0, 0, 0};
  double cornerRadius = 0.0;
  bool operator==(const MarkerLook&) const = default;
};

// One marker of a frame: its view, where it is drawn (in the map widget's
// pixels, its corner on whole pixels) and its look.
struct TiledMarker {
  const ui::AnnotationView* view = nullptr;
  QRectF rect;
  MarkerLook look;
};

// The plain markers of a map kept as square tiles of pixels laid on the
// map's world, so that a frame in which the map only pans copies the tiles it
// already has instead of drawing every marker again; a city's worth of
// markers would otherwise be drawn one by one on every frame. A tile is kept
// while the markers over it, their looks and their places relative to the
// world, are exactly those it was drawn with; a tile that comes into view, or
// whose markers changed, is drawn again. Tiles more than a step out of view
// are dropped.
class MarkerTiles {
 public:
  using DrawMarker = std::function<void(QPainter&, const ui::AnnotationView&, const QRectF&)>;

  static constexpr int kTilePixels = 128;

  // Draws `markers`, in their order (later ones above), onto `painter`;
  // `origin` is where the tiles' grid starts in the widget (whole pixels, a
  // fixed place of the world), `visible` the widget's rectangle; `draw`
  // draws one marker.
  void paint(QPainter& painter, const std::vector<TiledMarker>& markers, QPoint origin, const QRect& visible,
             const DrawMarker& draw);
  void clear() { tiles_.clear(); }

 private:
  struct Entry {
    MarkerLook look;
    QRectF rect;  // relative to the grid's origin
    bool operator==(const Entry&) const = default;
  };
  struct Tile {
    std::vector<Entry> entries;
    QImage pixels;
  };
  static bool sameWithin(const std::vector<Entry>& a, const std::vector<Entry>& b, const QRectF& shown);
  static std::int64_t key(int column, int row) {
    return (static_cast<std::int64_t>(column) << 32) ^ static_cast<std::uint32_t>(row);
  }

  std::unordered_map<std::int64_t, Tile> tiles_;
};

}  // namespace qt
