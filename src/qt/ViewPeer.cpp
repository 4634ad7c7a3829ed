#include "qt/ViewPeer.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "qt/QtFontMetrics.h"
#include "qt/QtImages.h"
#include "qt/QtWindow.h"
#include "ui/ActivityIndicator.h"
#include "ui/Button.h"
#include "ui/CoverFlow.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/PageControl.h"
#include "ui/ProgressView.h"
#include "ui/SegmentedControl.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace qt {
namespace {

Qt::Alignment toQt(ui::TextAlignment alignment) {
  switch (alignment) {
    case ui::TextAlignment::Left:
      return Qt::AlignLeft;
    case ui::TextAlignment::Center:
      return Qt::AlignHCenter;
    case ui::TextAlignment::Right:
      return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

void drawLines(QPainter& p, const std::vector<std::string>& lines, const ui::Font& font,
               const ui::Color& color, const QRectF& rect, ui::TextAlignment alignment, double scale) {
  p.setFont(toQFont(font, scale));
  p.setPen(toQColor(color));
  const double lineHeight = ui::FontMetrics::current().lineHeight(font) * scale;
  const double total = lineHeight * static_cast<double>(lines.size());
  double y = rect.top() + (rect.height() - total) / 2;  // vertically centred, as labels are
  for (const auto& line : lines) {
    p.drawText(QRectF(rect.left(), y, rect.width(), lineHeight), toQt(alignment) | Qt::AlignVCenter,
               QString::fromStdString(line));
    y += lineHeight;
  }
}

QRectF inset(const QRectF& r, const ui::EdgeInsets& e, double s) {
  return r.adjusted(e.left * s, e.top * s, -e.right * s, -e.bottom * s);
}

}  // namespace

QColor toQColor(const ui::Color& c) {
  return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha);
}

void drawPlaceholder(QPainter& p, const QRectF& rect) {
  p.save();
  p.fillRect(rect, QColor(216, 216, 216));
  p.setPen(QPen(QColor(160, 160, 160), 1));
  p.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
  p.drawLine(rect.topLeft(), rect.bottomRight());
  p.drawLine(rect.topRight(), rect.bottomLeft());
  p.restore();
}

void drawPicture(QPainter& p, const ui::Image& image, const QRectF& rect, ui::ContentMode mode) {
  if (image.empty() || rect.isEmpty()) return;
  QPixmap pixmap = QtImages::shared().pixmap(image);
  if (pixmap.isNull()) {
    drawPlaceholder(p, rect);
    return;
  }
  QRectF target = rect;
  const QSizeF size = pixmap.size();
  if (mode == ui::ContentMode::AspectFit || mode == ui::ContentMode::AspectFill) {
    QSizeF scaled =
        size.scaled(rect.size(), mode == ui::ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                    : Qt::KeepAspectRatioByExpanding);
    target = QRectF(rect.center().x() - scaled.width() / 2, rect.center().y() - scaled.height() / 2,
                    scaled.width(), scaled.height());
  }
  p.save();
  p.setClipRect(rect);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(target, pixmap, QRectF(QPointF(0, 0), size));
  p.restore();
}

ViewPeer::ViewPeer(std::shared_ptr<ui::View> view, QtWindow& window, QWidget* parent)
    : QWidget(parent), window_(window), view_(view), viewId_(view->id()) {
  setAttribute(Qt::WA_NoSystemBackground);
  setObjectName(QString::fromLatin1(view->className()));
}

double ViewPeer::scale() const {
  return window_.scale();
}

void ViewPeer::setEffectiveOpacity(double opacity) {
  if (std::abs(opacity - opacity_) < 1e-6) return;
  opacity_ = opacity;
  update();
}

void ViewPeer::paintEvent(QPaintEvent*) {
  auto v = view();
  if (!v) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(opacity_);
  const double s = scale();
  const QRectF r(0, 0, width(), height());
  if (v->rotation() != 0) {
    // The view's own drawing turns about its centre (its subviews' peers do not).
    p.translate(r.center());
    p.rotate(v->rotation() * 180 / M_PI);
    p.translate(-r.center());
  }
  QPainterPath shape;
  if (v->cornerRadius() > 0)
    shape.addRoundedRect(r, v->cornerRadius() * s, v->cornerRadius() * s);
  else
    shape.addRect(r);
  if (v->backgroundColor().alpha > 0) p.fillPath(shape, toQColor(v->backgroundColor()));
  if (!v->backgroundImage().empty()) drawPicture(p, v->backgroundImage(), r);
  if (v->cornerRadius() > 0) p.setClipPath(shape);
  paintContent(p, *v, r);
  if (v->borderWidth() > 0) {
    p.setClipping(false);
    p.setPen(QPen(toQColor(v->borderColor()), v->borderWidth() * s));
    p.setBrush(Qt::NoBrush);
    const double half = v->borderWidth() * s / 2;
    p.drawRoundedRect(r.adjusted(half, half, -half, -half), v->cornerRadius() * s, v->cornerRadius() * s);
  }
}

void ViewPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  const double s = scale();
  if (auto* label = dynamic_cast<ui::Label*>(&view)) {
    drawLines(p, label->displayedLines(), label->font(), label->textColor(), r, label->textAlignment(), s);
  } else if (auto* button = dynamic_cast<ui::Button*>(&view)) {
    const QRectF content = inset(r, button->contentEdgeInsets(), s);
    drawPicture(p, button->currentBackgroundImage(), r);
    const ui::Image image = button->currentImage();
    const std::string title = button->currentTitle();
    if (button->buttonType() == ui::ButtonType::DetailDisclosure) {
      p.setBrush(QColor(36, 112, 216));
      p.setPen(QPen(Qt::white, 2 * s));
      const double d = std::min(r.width(), r.height()) * 0.8;
      p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
      p.drawText(r, Qt::AlignCenter, QStringLiteral(">"));
    }
    if (!image.empty()) {
      QPixmap pixmap = QtImages::shared().pixmap(image);
      QSizeF size =
          pixmap.isNull() ? QSizeF(content.height() * 0.6, content.height() * 0.6) : QSizeF(pixmap.size());
      // Pictures are drawn at their point size (pixels / 2) within the content.
      if (!pixmap.isNull()) size = QSizeF(size.width() / 2 * s, size.height() / 2 * s);
      // The image insets shape the area the picture is centred in (a negative
      // top moves it up); the picture keeps its size.
      const QRectF area = inset(content, button->imageEdgeInsets(), s);
      size = size.boundedTo(area.size());
      QRectF imageRect(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2,
                       size.width(), size.height());
      if (!title.empty() && button->titleEdgeInsets() == ui::EdgeInsets{})
        imageRect.moveLeft(area.left() + 4 * s);  // picture left of the title, as the platform lays it out
      drawPicture(p, image, imageRect);
    }
    if (!title.empty())
      drawLines(p, {title}, button->titleFont(), button->currentTitleColor(),
                inset(content, button->titleEdgeInsets(), s), ui::TextAlignment::Center, s);
  } else if (auto* imageView = dynamic_cast<ui::ImageView*>(&view)) {
    drawPicture(p, imageView->image(), r, imageView->contentMode());
  } else if (auto* field = dynamic_cast<ui::TextField*>(&view)) {
    if (field->borderStyle() == ui::BorderStyle::RoundedRect ||
        field->borderStyle() == ui::BorderStyle::Bezel) {
      p.setBrush(Qt::white);
      p.setPen(QPen(QColor(150, 150, 150), 1));
      p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6 * s, 6 * s);
    } else if (field->borderStyle() == ui::BorderStyle::Line) {
      p.setPen(QPen(Qt::black, 1));
      p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const bool empty = field->text().empty();
    std::string text = empty ? field->placeholder() : field->text();
    if (!empty && field->secureTextEntry()) text = std::string(ui::decodeUtf8(field->text()).size(), '*');
    if (field->isFirstResponder()) text += "|";
    drawLines(p, {text}, field->font(), empty ? ui::rgb(170, 170, 170) : field->textColor(),
              r.adjusted(6 * s, 0, -6 * s, 0), field->textAlignment(), s);
  } else if (auto* textView = dynamic_cast<ui::TextView*>(&view)) {
    auto lines = ui::FontMetrics::current().wrap(textView->text() + (textView->isFirstResponder() ? "|" : ""),
                                                 textView->font(), view.frame().width() - 16);
    p.setFont(toQFont(textView->font(), s));
    p.setPen(toQColor(textView->textColor()));
    const double lh = ui::FontMetrics::current().lineHeight(textView->font()) * s;
    double y = 8 * s;
    for (auto& line : lines) {
      p.drawText(QRectF(8 * s, y, r.width() - 16 * s, lh), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromStdString(line));
      y += lh;
    }
  } else if (auto* sw = dynamic_cast<ui::Switch*>(&view)) {
    p.setBrush(sw->isOn() ? QColor(0, 127, 234) : QColor(230, 230, 230));
    p.setPen(QPen(QColor(140, 140, 140), 1));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2, r.height() / 2);
    const double d = r.height() - 4;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(sw->isOn() ? r.right() - d - 2 : r.left() + 2, r.top() + 2, d, d));
  } else if (auto* seg = dynamic_cast<ui::SegmentedControl*>(&view)) {
    const auto n = seg->numberOfSegments();
    for (std::size_t i = 0; i < n; ++i) {
      const QRectF cell(r.left() + r.width() * static_cast<double>(i) / static_cast<double>(n), r.top(),
                        r.width() / static_cast<double>(n), r.height());
      const bool on = static_cast<int>(i) == seg->selectedSegmentIndex();
      p.fillRect(cell, on ? toQColor(seg->tintColor()) : QColor(245, 245, 245));
      p.setPen(QPen(toQColor(seg->tintColor()), 1));
      p.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
      if (!seg->imageAt(i).empty())
        drawPicture(p, seg->imageAt(i), cell.adjusted(4, 4, -4, -4), ui::ContentMode::AspectFit);
      else
        drawLines(p, {seg->titleAt(i)}, ui::Font::boldSystem(13), on ? ui::kWhite : ui::rgb(60, 60, 60), cell,
                  ui::TextAlignment::Center, s);
    }
  } else if (auto* slider = dynamic_cast<ui::Slider*>(&view)) {
    const double span = slider->maximum - slider->minimum;
    const double t = span > 0 ? (slider->value() - slider->minimum) / span : 0;
    p.fillRect(QRectF(r.left(), r.center().y() - s, r.width(), 2 * s), QColor(180, 180, 180));
    p.fillRect(QRectF(r.left(), r.center().y() - s, r.width() * t, 2 * s), QColor(0, 127, 234));
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(140, 140, 140), 1));
    const double d = std::min(r.height(), 22 * s);
    p.drawEllipse(QRectF(r.left() + (r.width() - d) * t, r.center().y() - d / 2, d, d));
  } else if (auto* progress = dynamic_cast<ui::ProgressView*>(&view)) {
    p.fillRect(r, QColor(200, 200, 200));
    p.fillRect(QRectF(r.left(), r.top(), r.width() * progress->progress(), r.height()), QColor(0, 127, 234));
  } else if (auto* spinner = dynamic_cast<ui::ActivityIndicator*>(&view)) {
    if (spinner->isAnimating()) {
      const QColor colour =
          spinner->style() == ui::ActivityIndicatorStyle::Gray ? QColor(100, 100, 100) : Qt::white;
      p.setPen(QPen(colour, 3 * s, Qt::SolidLine, Qt::RoundCap));
      // The arc turns with the window's clock.
      const int start = static_cast<int>(window_.clockNow() * 360) % 360;
      p.drawArc(r.adjusted(3 * s, 3 * s, -3 * s, -3 * s), -start * 16, 270 * 16);
    }
  } else if (auto* pages = dynamic_cast<ui::PageControl*>(&view)) {
    const int n = pages->numberOfPages();
    if (n > 1 || !pages->hidesForSinglePage) {
      const double gap = 16 * s, d = 7 * s;
      double x = r.center().x() - gap * (n - 1) / 2.0;
      for (int i = 0; i < n; ++i, x += gap) {
        p.setBrush(i == pages->currentPage() ? QColor(255, 255, 255) : QColor(255, 255, 255, 90));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, r.center().y()), d / 2, d / 2);
      }
    }
  } else if (auto* annotation = dynamic_cast<ui::AnnotationView*>(&view)) {
    if (!annotation->image().empty()) {
      drawPicture(p, annotation->image(), r, ui::ContentMode::AspectFit);
    } else {
      // The platform's pin: a red head on a needle.
      p.setPen(QPen(QColor(90, 90, 90), 2 * s));
      p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.4), QPointF(r.center().x(), r.bottom()));
      p.setBrush(annotation->selected() ? QColor(255, 120, 0) : QColor(220, 30, 30));
      p.setPen(Qt::NoPen);
      const double d = r.width() * 0.5;
      p.drawEllipse(QRectF(r.center().x() - d / 2, r.top() + 2 * s, d, d));
    }
  } else if (auto* flow = dynamic_cast<ui::CoverFlow*>(&view)) {
    const auto& images = flow->images();
    const int current = flow->currentIndex();
    for (int offset : {-2, 2, -1, 1, 0}) {  // back to front
      const int i = current + offset;
      if (i < 0 || i >= static_cast<int>(images.size())) continue;
      const double w = r.width() / (offset == 0 ? 2.2 : 3.4);
      const double h = r.height() * (offset == 0 ? 0.9 : 0.7);
      const double cx = r.center().x() + offset * r.width() / 4.5;
      drawPicture(p, images[static_cast<std::size_t>(i)], QRectF(cx - w / 2, r.center().y() - h / 2, w, h),
                  ui::ContentMode::AspectFill);
    }
  } else if (auto* cell = dynamic_cast<ui::TableViewCell*>(&view)) {
    if (cell->selected() && cell->selectionStyle != ui::SelectionStyle::None)
      p.fillRect(
          r, cell->selectionStyle == ui::SelectionStyle::Blue ? QColor(5, 140, 245) : QColor(200, 200, 200));
    p.setPen(QPen(QColor(224, 224, 224), 1));
    p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
    if (!cell->accessoryView()) {
      const QPointF c(r.right() - 16 * s, r.center().y());
      p.setPen(QPen(QColor(128, 128, 128), 2 * s));
      if (cell->accessoryType() == ui::Accessory::DisclosureIndicator) {
        p.drawLine(c + QPointF(-3 * s, -5 * s), c);
        p.drawLine(c + QPointF(-3 * s, 5 * s), c);
      } else if (cell->accessoryType() == ui::Accessory::Checkmark) {
        p.setPen(QPen(QColor(50, 79, 133), 2 * s));
        p.drawLine(c + QPointF(-8 * s, 0), c + QPointF(-4 * s, 4 * s));
        p.drawLine(c + QPointF(-4 * s, 4 * s), c + QPointF(2 * s, -6 * s));
      }
    }
    if (cell->showingDeleteConfirmation()) {
      const QRectF button(r.right() - 68 * s, r.center().y() - 15 * s, 60 * s, 30 * s);
      p.setBrush(QColor(200, 30, 30));
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(button, 5 * s, 5 * s);
      drawLines(p, {"删除"}, ui::Font::boldSystem(14), ui::kWhite, button, ui::TextAlignment::Center, s);
    }
  }
}

}  // namespace qt
