#include "qt/MapPeer.h"

#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "geo/WebMercator.h"
#include "platform/Context.h"
#include "qt/AnnotationViewPeer.h"
#include "qt/MarkerTiles.h"
#include "qt/PeerPainting.h"
#include "ui/Animation.h"
#include "ui/MarkerGroupView.h"

namespace qt {
namespace {

using wandora::WebMercator;

std::string tileURL(std::string text, int z, int x, int y) {
  for (auto [key, value] : {std::pair{"{z}", z}, std::pair{"{x}", x}, std::pair{"{y}", y}}) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key))
      text.replace(at, 3, std::to_string(value));
  }
  return text;
}

}  // namespace

MapPeer::MapPeer(std::shared_ptr<ui::MapView> view, QtWindow& window, QWidget* parent)
    : ViewPeer(view, window, parent) {}

bool MapPeer::drawsInPlace(const ui::View& view) {
  return dynamic_cast<const ui::AnnotationView*>(&view) &&
         dynamic_cast<const ui::MapView*>(view.superview()) && view.subviews().empty() &&
         view.scale() == 1.0 && view.rotation() == 0.0;
}

namespace {

// One marker on its rectangle (in pixels) at an opacity: its background,
// then its picture.
void paintMarker(QPainter& p, const ui::AnnotationView& marker, const QRectF& r, double s, double alpha) {
  // Most markers are an opaque picture and nothing else: drawn without
  // saving the painter's state, which costs more than the picture.
  const bool plain = alpha >= 1.0 && marker.backgroundColor().alpha <= 0 && marker.backgroundImage().empty();
  if (plain) {
    AnnotationViewPeer::paintAnnotation(p, marker, r, s);
    return;
  }
  p.save();
  p.setOpacity(p.opacity() * std::min(alpha, 1.0));
  if (marker.backgroundColor().alpha > 0) {
    QPainterPath shape;
    const double radius = marker.cornerRadius() * s;
    shape.addRoundedRect(r, radius, radius);
    p.fillPath(shape, toQColor(marker.backgroundColor()));
  }
  if (!marker.backgroundImage().empty()) drawPicture(p, marker.backgroundImage(), r);
  AnnotationViewPeer::paintAnnotation(p, marker, r, s);
  p.restore();
}

// The look of a marker for its tile, or nothing for a marker whose pixels
// its look cannot name (a picture given as bytes, a background picture).
std::optional<MarkerLook> lookOf(const ui::AnnotationView& marker) {
  if (!marker.backgroundImage().empty() || !marker.image().bytes.empty()) return std::nullopt;
  MarkerLook look;
  if (auto* group = dynamic_cast<const ui::MarkerGroupView*>(&marker)) look.groupCount = group->count();
  const ui::Image& picture = marker.image();
  // A resource and a file of the same name are told apart by the bit added.
  if (!picture.resourceName.empty())
    look.picture = std::hash<std::string_view>{}(picture.resourceName) * 2 + 1;
  else if (!picture.file.empty())
    look.picture = std::hash<std::string_view>{}(picture.file) * 2;
  look.pin = marker.isPin;
  look.selected = marker.selected();
  look.alpha = marker.alpha();
  look.background = marker.backgroundColor();
  look.cornerRadius = marker.cornerRadius();
  return look;
}

}  // namespace

void MapPeer::paintMarkers(QPainter& p, ui::MapView& map) {
  auto& animator = ui::Animator::current();
  const bool moving = animator.hasRunning();
  const double now = platform::ctx().clock->now();
  const double s = scale();
  const QRectF visible(0, 0, width(), height());
  // The world's scale this frame: while it changes (a pinch) every marker
  // moves against the others, and tiles would be drawn only to be dropped.
  // (A pan may change it in its last digits, which moves no marker.)
  const double worldScale = toPixels(map, {0, 1}).x() - toPixels(map, {0, 0}).x();
  const bool zooming = !(std::abs(worldScale - lastWorldScale_) <= 1e-4 * std::abs(worldScale));
  lastWorldScale_ = worldScale;
  bool tiled = !moving && !zooming;

  std::vector<TiledMarker> markers;
  for (const auto& child : map.subviews()) {
    if (child->hidden() || !drawsInPlace(*child)) continue;
    const auto& marker = static_cast<const ui::AnnotationView&>(*child);
    const ui::Rect f = moving ? animator.presentationFrame(*child, now) : child->frame();
    const double alpha = child->alpha() * (moving ? animator.presentationAlpha(*child, now) : 1.0);
    // On whole pixels, so a picture drawn at its own size stays sharp.
    const QRectF r(std::round(f.x() * s), std::round(f.y() * s), f.width() * s, f.height() * s);
    if (alpha <= 0.01) continue;
    // A tile reaching past the map's edge holds the markers beside the edge
    // as well: they are gathered too, or the edge tiles would change with
    // every step of a pan.
    if (tiled) {
      if (const auto look = lookOf(marker)) {
        markers.push_back({&marker, r, *look});
        continue;
      }
      // A marker its look cannot name: all are drawn one by one this frame,
      // in order, the ones gathered so far first.
      for (const auto& earlier : markers)
        if (earlier.rect.intersects(visible))
          paintMarker(p, *earlier.view, earlier.rect, s, earlier.look.alpha);
      markers.clear();
      tiled = false;
    }
    if (r.intersects(visible)) paintMarker(p, marker, r, s, alpha);
  }
  // The tiles are laid from a place of the world near the markers, taken
  // when they are first drawn, so that no far-off origin magnifies the
  // rounding of the map's position.
  if (!tilesAnchor_) tilesAnchor_ = map.convertPointToCoordinate(ui::Point{0, 0});
  const QPointF anchor = toPixels(map, *tilesAnchor_);
  if (std::abs(anchor.x()) > 1e8 || std::abs(anchor.y()) > 1e8) tiled = false;
  if (!tiled) {
    for (const auto& marker : markers)
      if (marker.rect.intersects(visible)) paintMarker(p, *marker.view, marker.rect, s, marker.look.alpha);
    markerTiles_.clear();
    tilesAnchor_.reset();
    return;
  }
  // Whole pixels, so a tile's markers stay on the pixels they were drawn on.
  const QPoint origin(static_cast<int>(std::lround(anchor.x())), static_cast<int>(std::lround(anchor.y())));
  markerTiles_.paint(p, markers, origin, visible.toAlignedRect(),
                     [s](QPainter& painter, const ui::AnnotationView& marker, const QRectF& r) {
                       paintMarker(painter, marker, r, s, marker.alpha());
                     });
}

void MapPeer::paintLogo(QPainter& p, ui::MapView& map) {
  const ui::Rect f = map.logoFrame();
  const double s = scale();
  drawPicture(p, ui::Image::named(ui::MapView::kLogoImage),
              QRectF(f.x() * s, f.y() * s, f.width() * s, f.height() * s), ui::ContentMode::AspectFit);
}

QPointF MapPeer::toPixels(ui::MapView& map, ui::Coordinate coordinate) const {
  const ui::Point p = map.convertCoordinateToPoint(coordinate);
  return QPointF(p.x * scale(), p.y * scale());
}

void MapPeer::paintGrid(QPainter& p, ui::MapView& map, const QRectF& r) {
  const bool satellite = map.mapType() != ui::MapType::Standard;
  p.fillRect(r, satellite ? QColor(58, 74, 52) : QColor(233, 229, 220));
  p.setPen(QPen(satellite ? QColor(90, 110, 80) : QColor(210, 205, 195), 1));
  // Lines every 0.01 degree (about a kilometre), anchored to coordinates so they move with the map.
  const ui::Coordinate topLeft = map.convertPointToCoordinate(ui::Point{0, 0});
  const ui::Coordinate bottomRight =
      map.convertPointToCoordinate(ui::Point{map.frame().width(), map.frame().height()});
  double step = 0.01;
  while ((bottomRight.longitude - topLeft.longitude) / step > 40)
    step *= 10;
  for (double lon = std::floor(topLeft.longitude / step) * step; lon <= bottomRight.longitude; lon += step) {
    const double x = toPixels(map, {topLeft.latitude, lon}).x();
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
  }
  for (double lat = std::floor(bottomRight.latitude / step) * step; lat <= topLeft.latitude; lat += step) {
    const double y = toPixels(map, {lat, topLeft.longitude}).y();
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

void MapPeer::paintTiles(QPainter& p, ui::MapView& map, const QRectF& r, const std::string& urlTemplate) {
  paintGrid(p, map, r);
  // Zoom whose 256-pixel tiles are closest to the map's pixels per world unit.
  const ui::Point a = map.convertCoordinateToPoint({0, 0});
  const ui::Point b = map.convertCoordinateToPoint({0, 1});
  const double pointsPerDegree = std::abs(b.x - a.x);
  const double worldPixels = pointsPerDegree * 360 * scale();
  const int zoom = std::clamp(static_cast<int>(std::lround(std::log2(worldPixels / 256))), 0, 19);
  const double tilePixels = worldPixels / std::pow(2.0, zoom);
  const ui::Coordinate corner = map.convertPointToCoordinate(ui::Point{0, 0});
  const auto origin = WebMercator::toWorld(corner.latitude, corner.longitude);
  const int n = 1 << zoom;
  const int firstX = static_cast<int>(std::floor(origin.x * n));
  const int firstY = static_cast<int>(std::floor(origin.y * n));
  for (int ty = firstY; (ty - origin.y * n) * tilePixels < r.height() && ty < n; ++ty) {
    for (int tx = firstX; (tx - origin.x * n) * tilePixels < r.width(); ++tx) {
      if (ty < 0) continue;
      const int wx = ((tx % n) + n) % n;
      const std::string url = tileURL(urlTemplate, zoom, wx, ty);
      const QRectF target((tx - origin.x * n) * tilePixels, (ty - origin.y * n) * tilePixels, tilePixels,
                          tilePixels);
      if (!disk_) disk_ = std::make_unique<TileCache>(platform::ctx().documents() / "tiles");
      if (tiles_.find(url) == tiles_.end()) {
        QPixmap kept;
        if (auto bytes = disk_->get(url);
            bytes && kept.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                       static_cast<uint>(bytes->size())))
          tiles_[url] = kept;
      }
      if (auto it = tiles_.find(url); it != tiles_.end()) {
        p.drawPixmap(target, it->second, QRectF(it->second.rect()));
      } else if (!requested_.count(url)) {
        requested_.insert(url);
        if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
        QNetworkReply* reply = network_->get(QNetworkRequest(QUrl(QString::fromStdString(url))));
        QObject::connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
          QPixmap tile;
          const QByteArray bytes = reply->readAll();
          if (reply->error() == QNetworkReply::NoError && tile.loadFromData(bytes)) {
            tiles_[url] = tile;
            disk_->put(url, bytes.toStdString());
            update();
          } else {
            // Asked again on a later frame (the network may be back).
            requested_.erase(url);
          }
          reply->deleteLater();
        });
      }
    }
  }
}

void MapPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto& map = static_cast<ui::MapView&>(view);
  const auto& config = platform::ctx().configOverrides;
  auto it = config.find(kTileTemplateKey);
  if (it != config.end() && !it->second.empty())
    paintTiles(p, map, r, it->second);
  else
    paintGrid(p, map, r);

  for (const auto& line : map.overlays()) {
    if (line->points.size() < 2) continue;
    const ui::PolylineStyle style = map.styleFor(*line);
    QPainterPath path;
    path.moveTo(toPixels(map, line->points.front()));
    for (std::size_t i = 1; i < line->points.size(); ++i)
      path.lineTo(toPixels(map, line->points[i]));
    p.setPen(QPen(toQColor(style.strokeColor), style.lineWidth * scale(), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }

  if (const auto at = map.userLocationCoordinate(); map.showsUserLocation() && at) {
    const QPointF c = toPixels(map, *at);
    const double s = scale();
    // The accuracy halo: the position is somewhere within it.
    if (const double halo = map.userAccuracyRadius() * s; halo > 7 * s) {
      p.setBrush(QColor(30, 120, 255, 40));
      p.setPen(QPen(QColor(30, 120, 255, 110), 1 * s));
      p.drawEllipse(c, halo, halo);
    }
    if (map.userHeading()) {
      // A wedge pointing along the heading (0 = north, clockwise).
      const double angle = map.userHeading()->trueHeading * std::numbers::pi / 180;
      QPainterPath wedge;
      wedge.moveTo(c);
      const double len = 22 * s;
      wedge.lineTo(c + QPointF(std::sin(angle - 0.35) * len, -std::cos(angle - 0.35) * len));
      wedge.lineTo(c + QPointF(std::sin(angle + 0.35) * len, -std::cos(angle + 0.35) * len));
      wedge.closeSubpath();
      p.fillPath(wedge, QColor(30, 120, 255, 90));
    }
    p.setBrush(QColor(30, 120, 255));
    p.setPen(QPen(Qt::white, 2 * s));
    p.drawEllipse(c, 7 * s, 7 * s);
  }
  paintMarkers(p, map);
  paintLogo(p, map);
}

}  // namespace qt
