#pragma once

#include <QNetworkAccessManager>
#include <QPixmap>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "qt/MarkerTiles.h"
#include "qt/TileCache.h"
#include "qt/ViewPeer.h"
#include "ui/MapView.h"

namespace qt {

// Draws a model map: a tile layer from the configured URL template (keys
// {z}, {x}, {y}) when there is one, its tiles kept on disk under the data
// area ("Documents/tiles") so a city seen once shows its map offline; a
// neutral grid otherwise; then the
// polylines, the user's position with its heading, the plain markers and
// the provider's logo. A plain marker (an annotation view with nothing
// inside it, neither scaled nor turned) is drawn here, not by a widget of
// its own: a city's worth of markers would otherwise cost a widget each on
// every frame. Other annotation views (callout bubbles) and the callout are
// model subviews with peers of their own, above this one.
class MapPeer : public ViewPeer {
 public:
  MapPeer(std::shared_ptr<ui::MapView> view, QtWindow& window, QWidget* parent);

  // Whether a model view is drawn by its map's peer instead of a peer of its own.
  static bool drawsInPlace(const ui::View& view);

  // Configuration key holding the tile URL template.
  static constexpr char kTileTemplateKey[] = "MapTileURLTemplate";

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;

 private:
  void paintTiles(QPainter& painter, ui::MapView& map, const QRectF& rect, const std::string& urlTemplate);
  void paintGrid(QPainter& painter, ui::MapView& map, const QRectF& rect);
  QPointF toPixels(ui::MapView& map, ui::Coordinate coordinate) const;
  void paintMarkers(QPainter& painter, ui::MapView& map);
  void paintLogo(QPainter& painter, ui::MapView& map);

  std::unique_ptr<QNetworkAccessManager> network_;
  std::unique_ptr<TileCache> disk_;
  std::map<std::string, QPixmap> tiles_;
  std::set<std::string> requested_;
  MarkerTiles markerTiles_;
  double lastWorldScale_ = 0.0;
  std::optional<ui::Coordinate> tilesAnchor_;
};

}  // namespace qt
