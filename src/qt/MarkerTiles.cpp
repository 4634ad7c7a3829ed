#include "qt/MarkerTiles.h"

#include <QPainter>
#include <cmath>

namespace qt {
namespace {

int floorDiv(double value, int by) {
  return static_cast<int>(std::floor(value / by));
}

}  // namespace

// Whether two lists of a tile give the same pixels inside `shown`: the same
// markers over that part, in the same order. Markers beside the map's edge
// come and go with the views the map keeps; off the map they draw nothing.
bool MarkerTiles::sameWithin(const std::vector<Entry>& a, const std::vector<Entry>& b, const QRectF& shown) {
  auto next = [&shown](const std::vector<Entry>& list, std::size_t at) {
    while (at < list.size() && !list[at].rect.intersects(shown))
      ++at;
    return at;
  };
  std::size_t i = next(a, 0), j = next(b, 0);
  for (; i < a.size() && j < b.size(); i = next(a, i + 1), j = next(b, j + 1))
    if (!(a[i] == b[j])) return false;
  return i == a.size() && j == b.size();
}

void MarkerTiles::paint(QPainter& painter, const std::vector<TiledMarker>& markers, QPoint origin,
                        const QRect& visible, const DrawMarker& draw) {
  constexpr int S = kTilePixels;
  // The tiles under the visible rectangle, in pixels from the origin.
  const QRect world = visible.translated(-origin);
  const int firstColumn = floorDiv(world.left(), S), lastColumn = floorDiv(world.right(), S);
  const int firstRow = floorDiv(world.top(), S), lastRow = floorDiv(world.bottom(), S);
  const int columns = lastColumn - firstColumn + 1, rows = lastRow - firstRow + 1;
  if (columns <= 0 || rows <= 0) return;

  // What each tile holds this frame: every marker over it, in order.
  std::vector<std::vector<Entry>> wanted(static_cast<std::size_t>(columns * rows));
  std::vector<std::vector<const TiledMarker*>> drawnBy(wanted.size());
  for (const auto& marker : markers) {
    const QRectF r = marker.rect.translated(-origin);
    const int c0 = std::max(firstColumn, floorDiv(r.left(), S));
    const int c1 = std::min(lastColumn, floorDiv(std::nextafter(r.right(), r.left()), S));
    const int r0 = std::max(firstRow, floorDiv(r.top(), S));
    const int r1 = std::min(lastRow, floorDiv(std::nextafter(r.bottom(), r.top()), S));
    for (int row = r0; row <= r1; ++row)
      for (int column = c0; column <= c1; ++column) {
        const auto at = static_cast<std::size_t>((row - firstRow) * columns + (column - firstColumn));
        wanted[at].push_back({marker.look, r});
        drawnBy[at].push_back(&marker);
      }
  }

  std::unordered_map<std::int64_t, Tile> kept;
  kept.reserve(wanted.size());
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const auto at = static_cast<std::size_t>((row - firstRow) * columns + (column - firstColumn));
      if (wanted[at].empty()) continue;
      const std::int64_t k = key(column, row);
      Tile tile;
      const QRectF shown = QRectF(column * S, row * S, S, S).intersected(QRectF(world));
      if (auto it = tiles_.find(k); it != tiles_.end() && sameWithin(it->second.entries, wanted[at], shown)) {
        tile = std::move(it->second);
      } else {
        tile.entries = std::move(wanted[at]);
        tile.pixels = QImage(S, S, QImage::Format_ARGB32_Premultiplied);
        tile.pixels.fill(Qt::transparent);
        QPainter tilePainter(&tile.pixels);
        const QPointF corner(column * S, row * S);
        for (const TiledMarker* marker : drawnBy[at])
          draw(tilePainter, *marker->view, marker->rect.translated(-origin).translated(-corner));
      }
      painter.drawImage(origin + QPoint(column * S, row * S), tile.pixels);
      kept.emplace(k, std::move(tile));
    }
  // Tiles a step out of view are kept too: a finger moving to and fro
  // brings them back at once.
  for (auto& [k, tile] : tiles_) {
    const int column = static_cast<int>(k >> 32), row = static_cast<int>(static_cast<std::int32_t>(k));
    if (column >= firstColumn - 1 && column <= lastColumn + 1 && row >= firstRow - 1 && row <= lastRow + 1)
      kept.emplace(k, std::move(tile));
  }
  tiles_ = std::move(kept);
}

}  // namespace qt
