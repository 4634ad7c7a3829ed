#pragma once

#include <QPixmap>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>

#include "qt/TransitionOverlay.h"
#include "ui/View.h"

namespace qt {

class ViewPeer;

// The window's running view transitions (flips and pushes): an overlay over
// each transitioning view's peer, moved on by the clock and removed when the
// transition ends or the view goes.
class TransitionOverlays {
 public:
  // Finds the peer showing a view, by the view's id.
  using PeerOf = std::function<ViewPeer*(std::uint64_t viewId)>;
  explicit TransitionOverlays(PeerOf peerOf) : peerOf_(std::move(peerOf)) {}

  // Keeps a picture of the view as its peer shows it now, just before a
  // transition changes the model.
  void pictureOldFace(const ui::View& view, QPixmap face) { oldFaces_[view.id()] = std::move(face); }
  // Puts an overlay over each view whose transition began since the last pass.
  void start(double now);
  // Moves each transition on by the clock and removes the finished ones.
  void sync(double now);
  // The overlay drawing a view's transition while it runs (null otherwise).
  TransitionOverlay* overlayFor(const ui::View& view) const;

 private:
  struct Running {
    QPointer<TransitionOverlay> overlay;  // null once deleted with a removed parent peer
    std::uint64_t viewId;
  };
  PeerOf peerOf_;
  std::map<std::uint64_t, Running> running_;   // by animation id
  std::map<std::uint64_t, QPixmap> oldFaces_;  // by view id, until the transition starts
};

}  // namespace qt
