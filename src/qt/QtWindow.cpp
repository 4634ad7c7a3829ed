#include "qt/QtWindow.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <optional>

#include "platform/Context.h"
#include "qt/FlipOverlay.h"
#include "qt/MapPeer.h"
#include "qt/PeerFactory.h"
#include "qt/PeerPlacement.h"
#include "qt/ViewPeer.h"
#include "qt/WebViewPeer.h"
#include "ui/Animation.h"
#include "ui/MapView.h"
#include "ui/Thread.h"
#include "ui/Window.h"

namespace qt {
namespace {
constexpr double kPinchPerNotch = 1.25;

// Whether a running animation scales or turns a view (its subtree moves).
bool transformAnimating(const ui::Animator& animator) {
  for (auto& animation : animator.running())
    for (auto& change : animation->changes)
      if (change.property == ui::AnimatedProperty::Scale || change.property == ui::AnimatedProperty::Rotation)
        return true;
  return false;
}

// The point a view scales and turns about (in units of its size): an
// annotation view may name one (a callout grows out of its pointer), any
// other view uses its centre.
ui::Point anchorOf(const ui::View& view) {
  if (auto* annotation = dynamic_cast<const ui::AnnotationView*>(&view)) return annotation->transformAnchor;
  return ui::Point{0.5, 0.5};
}

// Stacks the peers of a view's subviews in the model's order, the last on
// top, above any other child widget. Raising moves a widget to the end of
// its parent's children, so raising each of thousands of siblings on every
// sync costs their square; peers that already end the list in order stay.
void restack(QWidget& parent, const std::vector<std::shared_ptr<ui::View>>& views, const QtWindow& window) {
  std::vector<QWidget*> peers;
  peers.reserve(views.size());
  for (const auto& view : views)
    if (auto* peer = window.peerFor(*view)) peers.push_back(peer);
  const QObjectList& children = parent.children();
  bool stacked = children.size() >= static_cast<qsizetype>(peers.size());
  for (std::size_t i = 0; stacked && i < peers.size(); ++i)
    stacked = children[children.size() - static_cast<qsizetype>(peers.size() - i)] == peers[i];
  if (stacked) return;
  for (QWidget* peer : peers)
    peer->raise();
}

}  // namespace

QtWindow::QtWindow(double scale, QWidget* parent)
    : QWidget(parent), scale_(scale), transitions_([this](std::uint64_t viewId) {
        auto it = peers_.find(viewId);
        return it == peers_.end() ? nullptr : it->second;
      }) {
  setFixedSize(static_cast<int>(std::lround(ui::Window::kWidth * scale)),
               static_cast<int>(std::lround(ui::Window::kHeight * scale)));
  setWindowTitle(QStringLiteral("wandora"));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // A view about to flip or be pushed is pictured now: its peer still draws
  // the old model.
  ui::Animator::current().setTransitionWillBegin([this](ui::View& view) {
    if (auto* peer = peerFor(view); peer && peer->isVisibleTo(this))
      transitions_.pictureOldFace(view, peer->grab());
  });
}

QtWindow::~QtWindow() {
  ui::Animator::current().setTransitionWillBegin({});
}

double QtWindow::clockNow() const {
  return platform::ctx().clock->now();
}

ViewPeer* QtWindow::peerFor(const ui::View& view) const {
  auto it = peers_.find(view.id());
  return it == peers_.end() ? nullptr : it->second;
}

FlipOverlay* QtWindow::flipOverlayFor(const ui::View& view) const {
  return dynamic_cast<FlipOverlay*>(transitions_.overlayFor(view));
}

TransitionOverlay* QtWindow::transitionOverlayFor(const ui::View& view) const {
  return transitions_.overlayFor(view);
}

bool QtWindow::anyWebViewLoading() const {
  for (auto& [id, peer] : peers_)
    if (auto* web = dynamic_cast<WebViewPeer*>(peer); web && web->engineLoading()) return true;
  return false;
}

void QtWindow::sync(bool force) {
  auto& animator = ui::Animator::current();
  const bool placeAll = animator.hasRunning() && (anyTransformed_ || transformAnimating(animator));
  if (!force && syncedRevision_ == ui::modelRevision() && !placeAll) {
    // Nothing changed in the model: only moving views need new geometry,
    // and busy indicators a new turn. (Under a scaled or turned view a move
    // places the whole tree again.)
    if (animator.hasRunning()) syncAnimated();
    for (auto* spinner : spinners_)
      spinner->update();
    return;
  }
  spinners_.clear();
  anyTransformed_ = false;
  auto& model = ui::Window::main();
  model.layoutAll();
  // The phone turned: the window takes the model's size (portrait or landscape).
  const QSize wanted(static_cast<int>(std::lround(model.frame().width() * scale_)),
                     static_cast<int>(std::lround(model.frame().height() * scale_)));
  if (size() != wanted) setFixedSize(wanted);
  syncedRevision_ = ui::modelRevision();
  std::map<std::uint64_t, bool> seen;
  PeerPlacement windowPlacement;
  windowPlacement.bounds = model.bounds();
  windowPlacement.pixels = size();
  for (auto& child : model.subviews())
    syncView(child, this, windowPlacement, 1.0, seen);
  restack(*this, model.subviews(), *this);
  for (auto it = peers_.begin(); it != peers_.end();) {
    if (!seen.count(it->first)) {
      // Children of a removed peer go with it (Qt deletes child widgets).
      it->second->hide();
      it->second->deleteLater();
      it = peers_.erase(it);
    } else {
      ++it;
    }
  }
  transitions_.start(clockNow());
  transitions_.sync(clockNow());
  // The input method is told when a text input gains or loses the focus.
  const bool acceptsText = model.firstResponderInput() != nullptr;
  if (acceptsText != acceptedText_) {
    acceptedText_ = acceptsText;
    QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle);
  }
  update();
}

void QtWindow::syncAnimated() {
  auto& animator = ui::Animator::current();
  const double now = clockNow();
  transitions_.sync(now);
  for (auto& animation : animator.running()) {
    for (auto& change : animation->changes) {
      auto view = change.view.lock();
      ViewPeer* peer = view ? peerFor(*view) : nullptr;
      // A marker the map draws itself moves with a repaint of the map.
      if (!peer && view && MapPeer::drawsInPlace(*view))
        if (ViewPeer* map = peerFor(*view->superview())) map->update();
      if (!peer) continue;
      const ui::Point origin = view->superview() ? view->superview()->bounds().origin : ui::Point{};
      const ui::Rect f = animator.presentationFrame(*view, now);
      peer->setGeometry(QRect(static_cast<int>(std::lround((f.x() - origin.x) * scale_)),
                              static_cast<int>(std::lround((f.y() - origin.y) * scale_)),
                              static_cast<int>(std::lround(f.width() * scale_)),
                              static_cast<int>(std::lround(f.height() * scale_))));
      double opacity = animator.presentationAlpha(*view, now);
      for (ui::View* a = view->superview(); a; a = a->superview())
        opacity *= animator.presentationAlpha(*a, now);
      peer->setEffectiveOpacity(opacity);
    }
  }
}

void QtWindow::syncView(const std::shared_ptr<ui::View>& view, QWidget* parentWidget,
                        const PeerPlacement& parent, double parentOpacity,
                        std::map<std::uint64_t, bool>& seen) {
  auto& animator = ui::Animator::current();
  const double now = clockNow();
  ViewPeer* peer = nullptr;
  if (auto it = peers_.find(view->id()); it != peers_.end()) {
    peer = it->second;
    if (peer->parentWidget() != parentWidget) {
      peer->setParent(parentWidget);
    }
  } else {
    peer = makePeer(view, *this, parentWidget);
    peers_[view->id()] = peer;
  }
  seen[view->id()] = true;
  const bool moving = animator.hasRunning();
  const ui::Rect f = moving ? animator.presentationFrame(*view, now) : view->frame();
  const PlacedPeer placed = placePeer(
      parent, f, view->bounds(), moving ? animator.presentationScale(*view, now) : view->scale(),
      moving ? animator.presentationRotation(*view, now) : view->rotation(), scale_, anchorOf(*view));
  if (peer->geometry() != placed.geometry) peer->setGeometry(placed.geometry);
  peer->setPresentation(placed.placement.scale, placed.placement.rotation, placed.content);
  anyTransformed_ = anyTransformed_ || placed.placement.transformed();
  const double opacity = parentOpacity * animator.presentationAlpha(*view, now);
  peer->setEffectiveOpacity(opacity);
  peer->setVisible(!view->hidden());
  // What a screen reader says for the view: its name, else the text it shows.
  const std::string& name = view->accessibilityLabel();
  const QString spoken = QString::fromStdString(name.empty() ? view->displayedText() : name);
  if (peer->accessibleName() != spoken) peer->setAccessibleName(spoken);
  if (peer->drawsTheClock()) spinners_.push_back(peer);
  peer->update();
  for (auto& child : view->subviews())
    if (!MapPeer::drawsInPlace(*child)) syncView(child, peer, placed.placement, opacity, seen);
  restack(*peer, view->subviews(), *this);
}

void QtWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
}

void QtWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  event->accept();
  touching_ = true;
  ui::Window::main().touch(ui::TouchPhase::Began, toModel(event->position()));
  sync();
}

void QtWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!touching_ || !(event->buttons() & Qt::LeftButton)) return;
  event->accept();
  ui::Window::main().touch(ui::TouchPhase::Moved, toModel(event->position()));
  sync();
}

void QtWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !touching_) return QWidget::mouseReleaseEvent(event);
  event->accept();
  touching_ = false;
  // Whether the press was long is decided by the model's clock.
  ui::Window::main().touch(ui::TouchPhase::Ended, toModel(event->position()));
  sync();
}

void QtWindow::cancelTouch() {
  if (!touching_) return;
  touching_ = false;
  ui::Window::main().touch(ui::TouchPhase::Cancelled, {});
  sync();
}

bool QtWindow::event(QEvent* event) {
  if (event->type() == QEvent::UngrabMouse) cancelTouch();
  return QWidget::event(event);
}

void QtWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) cancelTouch();
  QWidget::changeEvent(event);
}

void QtWindow::hideEvent(QHideEvent* event) {
  cancelTouch();
  QWidget::hideEvent(event);
}

void QtWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  auto& model = ui::Window::main();
  const QPointF degrees = QPointF(event->angleDelta()) / 8.0;  // one notch = 15 degrees
  if (event->modifiers() & Qt::ControlModifier) {
    // Each notch away from the user spreads the fingers by a quarter.
    const double notches = degrees.y() / 15.0;
    if (notches != 0) model.pinchAt(toModel(event->position()), std::pow(kPinchPerNotch, notches));
  } else {
    // One notch scrolls 30 points; the content moves against the wheel.
    model.scrollAt(toModel(event->position()), -degrees.x() * 2, -degrees.y() * 2);
  }
  sync();
}

void QtWindow::keyPressEvent(QKeyEvent* event) {
  auto& model = ui::Window::main();
  // Ctrl with an arrow turns the phone: left or right lays it on its side,
  // up stands it upright again.
  if (event->modifiers() & Qt::ControlModifier) {
    std::optional<ui::InterfaceOrientation> turned;
    if (event->key() == Qt::Key_Left) turned = ui::InterfaceOrientation::LandscapeLeft;
    if (event->key() == Qt::Key_Right) turned = ui::InterfaceOrientation::LandscapeRight;
    if (event->key() == Qt::Key_Up) turned = ui::InterfaceOrientation::Portrait;
    if (turned) {
      event->accept();
      model.setDeviceOrientation(*turned, true);
      sync();
      return;
    }
  }
  if (!model.firstResponderInput()) return QWidget::keyPressEvent(event);
  if (event->key() == Qt::Key_Backspace)
    model.deleteBackward();
  else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    model.pressReturn();
  else if (!event->text().isEmpty())
    model.typeText(event->text().toStdString());
  sync();
}

void QtWindow::inputMethodEvent(QInputMethodEvent* event) {
  auto& model = ui::Window::main();
  if (!model.firstResponderInput() || event->commitString().isEmpty())
    return QWidget::inputMethodEvent(event);
  model.typeText(event->commitString().toStdString());
  event->accept();
  sync();
}

QVariant QtWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto* input = ui::Window::main().firstResponderInput();
  switch (query) {
    case Qt::ImEnabled:
      return input != nullptr;
    case Qt::ImCursorRectangle:
      // The candidate list opens below the field being typed into.
      if (auto* view = dynamic_cast<ui::View*>(input)) {
        const ui::Rect f = view->frameInWindow();
        return QRectF(f.x() * scale_, f.y() * scale_, f.width() * scale_, f.height() * scale_).toRect();
      }
      return QWidget::inputMethodQuery(query);
    default:
      return QWidget::inputMethodQuery(query);
  }
}

}  // namespace qt
