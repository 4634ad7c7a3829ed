#pragma once

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// Painting helpers shared by every kind of skin picture. All coordinates are
// in points; the generator scales the painter to pixels.
namespace skin {

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom);
void fillRounded(QPainter& p, const QRectF& r, double radius, const QBrush& brush);
void strokeRounded(QPainter& p, const QRectF& r, double radius, const QColor& colour, double width);

// Scales a glyph from its 24 x 24 box into the largest centred square of target.
void drawGlyph(QPainter& p, const QPainterPath& glyph24, const QRectF& target, const QColor& colour);

// A fill path that outlines path with a pen of the given width (round caps and joins).
QPainterPath strokeOf(const QPainterPath& path, double width);

// Centred single-line text in the UI font (with its Chinese fallback).
void drawText(QPainter& p, const QRectF& r, const QString& text, double pointSize, const QColor& colour,
              bool bold = true);

// The same hue washed out to grey, for disabled and unbound states.
QColor greyed(const QColor& colour);

// A rectangle of the given size centred in r.
QRectF centred(const QRectF& r, double width, double height);

}  // namespace skin

namespace skin {

// The application mark: a green rounded square with a white map pin around an
// orange centre. Shared by the app icon and the launch screen.
void drawAppMark(QPainter& p, const QRectF& r);

// A flat icon tile: rounded square in fill with a white glyph.
void drawTile(QPainter& p, const QRectF& r, const QColor& fill, const QPainterPath& glyph24,
              double glyphScale);

}  // namespace skin
