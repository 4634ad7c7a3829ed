/*
 * Tracks the window's flip and push transitions. pictureOldFace stores a view's picture before the
 * model changes. start pairs each newly running flip or push change with that picture and a grab
 * of the peer, puts the overlay on the peer's parent and then clears all stored pictures. sync
 * moves each overlay to its peer, raises it and sets its progress, deleting it once the animator
 * reports no transition for the view.
 */
#include "qt/TransitionOverlays.h"

#include <optional>

#include "qt/FlipOverlay.h"
#include "qt/PushOverlay.h"
#include "qt/ViewPeer.h"
#include "ui/Animation.h"

namespace qt {
namespace {

// How far the view's transition has gone, while one runs.
std::optional<double> transitionProgress(const ui::View& view, double now) {
  auto& animator = ui::Animator::current();
  // A flip is checked before a push; no presentation of either means the view's transition has
  // ended.
  if (auto flip = animator.presentationFlip(view, now)) return flip->progress;
  if (auto push = animator.presentationPush(view, now)) return push->progress;
  return std::nullopt;
}

}  // namespace

void TransitionOverlays::start(double now) {
  auto& animator = ui::Animator::current();
  for (auto& animation : animator.running()) {
    // An animation already given an overlay is skipped, so repeated passes do not stack overlays.
    if (running_.count(animation->id)) continue;
    for (auto& change : animation->changes) {
      const bool flip = change.property == ui::AnimatedProperty::Flip;
      if (!flip && change.property != ui::AnimatedProperty::Push) continue;
      auto face = oldFaces_.find(change.viewId);
      auto view = change.view.lock();
      ViewPeer* peer = view ? peerOf_(change.viewId) : nullptr;
      // A change needs a stored picture, a live view with a peer, and that peer's parent to hold
      // the overlay; otherwise it gets no overlay.
      if (face == oldFaces_.end() || !peer || !peer->parentWidget()) continue;
      TransitionOverlay* overlay = nullptr;
      if (flip) {
        if (auto presentation = animator.presentationFlip(*view, now))
          overlay =
              new FlipOverlay(face->second, peer->grab(), presentation->direction, peer->parentWidget());
      } else if (auto presentation = animator.presentationPush(*view, now)) {
        overlay = new PushOverlay(face->second, peer->grab(), presentation->side, peer->parentWidget());
      }
      if (!overlay) continue;
      overlay->setGeometry(peer->geometry());
      overlay->show();
      // Entries are keyed by animation id; sync and overlayFor find the peer through viewId.
      running_[animation->id] = {overlay, change.viewId};
    }
  }
  // Pictures that matched no change are dropped too, so each picture serves only the next start.
  oldFaces_.clear();
}

void TransitionOverlays::sync(double now) {
  for (auto it = running_.begin(); it != running_.end();) {
    auto& [overlay, viewId] = it->second;
    // The QPointer is null once the overlay was deleted, for example with its parent, so only the
    // entry is dropped.
    if (!overlay) {
      it = running_.erase(it);
      continue;
    }
    ViewPeer* peer = peerOf_(viewId);
    std::optional<double> progress;
    if (peer) {
      if (auto view = peer->view()) progress = transitionProgress(*view, now);
    }
    // With no peer, no view or no running transition, the overlay is hidden and handed to
    // deleteLater for deletion from the event loop.
    if (!progress) {
      overlay->hide();
      overlay->deleteLater();
      it = running_.erase(it);
      continue;
    }
    overlay->setGeometry(peer->geometry());
    // Raising keeps the overlay above any sibling widgets added since it was shown.
    overlay->raise();
    overlay->setProgress(*progress);
    ++it;
  }
}

TransitionOverlay* TransitionOverlays::overlayFor(const ui::View& view) const {
  // This is a linear scan that returns the first entry for the view's id.
  for (auto& [animation, running] : running_)
    if (running.viewId == view.id()) return running.overlay;
  return nullptr;
}

}  // namespace qt
