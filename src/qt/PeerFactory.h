#pragma once

#include <QWidget>
#include <memory>

#include "ui/View.h"

namespace qt {

class QtWindow;
class ViewPeer;

// Makes the peer that draws a model view: the peer of the view's kind
// (subclasses of a kind included), a plain ViewPeer for views that draw only
// what every view has. The new peer is a child of `parent`.
ViewPeer* makePeer(const std::shared_ptr<ui::View>& view, QtWindow& window, QWidget* parent);

}  // namespace qt
