/*
 * Picks the peer class that draws a model view. A fixed list of makers is tried in turn, and each
 * maker claims a view only if the view casts to its model class. The first maker that answers
 * builds the peer. A view that no maker claims gets a plain ViewPeer. Every call allocates a new
 * peer with `new`.
 */
#include "qt/PeerFactory.h"

#include <functional>
#include <vector>

#include "qt/ActivityIndicatorPeer.h"
#include "qt/AnnotationViewPeer.h"
#include "qt/ButtonPeer.h"
#include "qt/CoverFlowPeer.h"
#include "qt/ImageViewPeer.h"
#include "qt/LabelPeer.h"
#include "qt/MapPeer.h"
#include "qt/PageControlPeer.h"
#include "qt/ProgressViewPeer.h"
#include "qt/SegmentedControlPeer.h"
#include "qt/SliderPeer.h"
#include "qt/SwitchPeer.h"
#include "qt/TableViewCellPeer.h"
#include "qt/TextFieldPeer.h"
#include "qt/TextViewPeer.h"
#include "qt/WebViewPeer.h"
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
#include "ui/WebView.h"

namespace qt {
namespace {

using Maker = std::function<ViewPeer*(const std::shared_ptr<ui::View>&, QtWindow&, QWidget*)>;

// A maker that answers for views of model class Kind with a Peer.
template <class Kind, class Peer>
Maker peerFor() {
  // dynamic_pointer_cast also succeeds for subclasses of Kind, so a derived view matches its
  // base's maker. Returning nullptr means "not mine", and makePeer then tries the next maker.
  return [](const std::shared_ptr<ui::View>& view, QtWindow& window, QWidget* parent) -> ViewPeer* {
    auto kind = std::dynamic_pointer_cast<Kind>(view);
    return kind ? new Peer(kind, window, parent) : nullptr;
  };
}

const std::vector<Maker>& makers() {
  // The list is built once, on first use, and lives for the rest of the program. Order counts:
  // makePeer stops at the first maker that answers. A view whose class derives from two listed
  // kinds therefore gets the peer of whichever kind comes first here.
  static const std::vector<Maker> all = {
      peerFor<ui::WebView, WebViewPeer>(),
      peerFor<ui::MapView, MapPeer>(),
      peerFor<ui::Label, LabelPeer>(),
      peerFor<ui::Button, ButtonPeer>(),
      peerFor<ui::ImageView, ImageViewPeer>(),
      peerFor<ui::TextField, TextFieldPeer>(),
      peerFor<ui::TextView, TextViewPeer>(),
      peerFor<ui::Switch, SwitchPeer>(),
      peerFor<ui::SegmentedControl, SegmentedControlPeer>(),
      peerFor<ui::Slider, SliderPeer>(),
      peerFor<ui::ProgressView, ProgressViewPeer>(),
      peerFor<ui::ActivityIndicator, ActivityIndicatorPeer>(),
      peerFor<ui::PageControl, PageControlPeer>(),
      peerFor<ui::AnnotationView, AnnotationViewPeer>(),
      peerFor<ui::CoverFlow, CoverFlowPeer>(),
      peerFor<ui::TableViewCell, TableViewCellPeer>(),
  };
  return all;
}

}  // namespace

ViewPeer* makePeer(const std::shared_ptr<ui::View>& view, QtWindow& window, QWidget* parent) {
  for (const auto& make : makers())
    if (ViewPeer* peer = make(view, window, parent)) return peer;
  // Reached when no maker claims the view.
  return new ViewPeer(view, window, parent);
}

}  // namespace qt
