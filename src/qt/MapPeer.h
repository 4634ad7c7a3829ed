#pragma once

#include <QNetworkAccessManager>
#include <QPixmap>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "qt/TileCache.h"
#include "qt/ViewPeer.h"
#include "ui/MapView.h"

namespace qt {

// Draws a model map: a tile layer from the configured URL template (keys
// {z}, {x}, {y}) when there is one, its tiles kept on disk under the data
// area ("Documents/tiles") so a city seen once shows its map offline; a
// neutral grid otherwise; then the
// polylines and the user's position with its heading. Annotation views and
// the callout are model subviews with peers of their own, above this one.
class MapPeer : public ViewPeer {
 public:
  MapPeer(std::shared_ptr<ui::MapView> view, QtWindow& window, QWidget* parent);

  // Configuration key holding the tile URL template.
  static constexpr char kTileTemplateKey[] = "MapTileURLTemplate";

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;

 private:
  void paintTiles(QPainter& painter, ui::MapView& map, const QRectF& rect, const std::string& urlTemplate);
  void paintGrid(QPainter& painter, ui::MapView& map, const QRectF& rect);
  QPointF toPixels(ui::MapView& map, ui::Coordinate coordinate) const;

  std::unique_ptr<QNetworkAccessManager> network_;
  std::unique_ptr<TileCache> disk_;
  std::map<std::string, QPixmap> tiles_;
  std::set<std::string> requested_;
};

}  // namespace qt
