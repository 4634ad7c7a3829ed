// Tab bar icons (normal and selected) and the member centre's grid items
// (enabled and disabled). Each pair shares its glyph; only the colour changes.
#include "Draw.h"
#include "Glyphs.h"
#include "Palette.h"
#include "Skin.h"

namespace skin {
namespace {

using namespace palette;

// The full drawing area in points, starting at the origin; for a 60-pixel tab icon this is 30×30.
QRectF whole(const QSizeF& s) {
  return QRectF(QPointF(0, 0), s);
}

// The glyph is fitted into the area inset 3 points on every side, so a 30×30 point tab draws its
// glyph in 24×24. The shape is identical in both states; selected only swaps kGreyIcon for
// kGreenLight.
void tabIcon(QPainter& p, const QSizeF& s, const QPainterPath& glyph, bool selected) {
  drawGlyph(p, glyph, whole(s).adjusted(3, 3, -3, -3), selected ? kGreenLight : kGreyIcon);
}

// A 130-pixel item is 65 points wide, inset to 59×59. Its corner radius is 22% of that width,
// about 13 points.
void memberItem(QPainter& p, const QSizeF& s, const QPainterPath& glyph, const QColor& colour, bool enabled) {
  const QRectF r = whole(s).adjusted(3, 3, -3, -3);
  // The shadow has the tile's own rounded shape, shifted 1.5 points down, in black at alpha 35. It
  // is filled first so that the tile is drawn over it.
  fillRounded(p, r.translated(0, 1.5), r.width() * 0.22, QColor(0, 0, 0, 35));
  // Disabled items keep their glyph and base colour and differ only through greyed(colour).
  drawTile(p, r, enabled ? colour : greyed(colour), glyph, 0.52);
}

}  // namespace

// Each tab pair below calls tabIcon with the same glyph, so changing a tab's picture means
// changing both of its functions.
void tabHome(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::house(), false);
}
void tabHomeSelected(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::house(), true);
}
void tabTrends(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::chat(), false);
}
void tabTrendsSelected(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::chat(), true);
}
void tabMap(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::foldedMap(), false);
}
void tabMapSelected(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::foldedMap(), true);
}
void tabMember(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::person(), false);
}
void tabMemberSelected(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::person(), true);
}
void tabMore(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::dots(), false);
}
void tabMoreSelected(QPainter& p, const QSizeF& s) {
  tabIcon(p, s, glyph::dots(), true);
}

void memberItemGuides(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::book(), kGreen, true);
}
void memberItemGuidesOff(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::book(), kGreen, false);
}
void memberItemComments(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::comment(), kGreen, true);
}
void memberItemCommentsOff(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::comment(), kGreen, false);
}
void memberItemNotes(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::pencil(), kGreen, true);
}
void memberItemNotesOff(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::pencil(), kGreen, false);
}
void memberItemDownloads(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::download(), kGreen, true);
}
void memberItemDownloadsOff(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::download(), kGreen, false);
}
// Reuses the person glyph from the member tab, here drawn as a coloured tile.
void memberItemProfile(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::person(), kGreen, true);
}
void memberItemProfileOff(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::person(), kGreen, false);
}
void memberItemPassword(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::lock(), kGreen, true);
}
void memberItemPasswordOff(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::lock(), kGreen, false);
}
// Favourites and logout use kOrange, while the other six member items use kGreen.
void memberItemFavourites(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::heart(), kOrange, true);
}
void memberItemFavouritesOff(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::heart(), kOrange, false);
}
void memberItemLogout(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::power(), kOrange, true);
}
void memberItemLogoutOff(QPainter& p, const QSizeF& s) {
  memberItem(p, s, glyph::power(), kOrange, false);
}

}  // namespace skin
