/*
 * Declares the skin's picture table and one drawing function for each picture. An Entry pairs a
 * resource file name with a pixel size and a plain function pointer. main walks entries(), makes
 * an image of the entry's pixel size, scales the painter by two and calls draw with the size in
 * points. Every drawing function has the DrawFn signature so that its address fits in Entry::draw,
 * and it should paint within the size in points it receives.
 */
#pragma once

#include <QPainter>
#include <QSize>
#include <QSizeF>

#include <span>

// One skin picture: its resource name, its size in pixels (twice its size in
// points) and the function that paints it. Painters arrive scaled so that
// drawing functions work in points and get the size in points.
namespace skin {

using DrawFn = void (*)(QPainter&, const QSizeF&);

// A plain aggregate of a pointer, a size and a function pointer, so SkinTable.cpp can build the
// whole table as a constexpr array.
struct Entry {
  // Not owned. The table points it at string literals. main uses it as the output file name, and
  // its suffix (".png" or ".jpg") chooses the format; any other suffix fails. A name that appears
  // twice in the table fails as "listed twice" and is not drawn again.
  const char* name;
  // main divides this by two to get the size handed to draw; for example {640, 88} gives 320×44
  // points. An empty size fails before drawing, and the written file must read back at exactly
  // this size.
  QSize pixels;
  // A bare function pointer with no captured state, which keeps the table constant; each variant
  // (selected, grey, off) is therefore its own function.
  DrawFn draw;
};

// Every picture of the skin, in one table (SkinTable.cpp).
std::span<const Entry> entries();

// Backgrounds and bars (Backgrounds.cpp).
void launchScreen(QPainter&, const QSizeF&);
// main draws only the pictures listed in SkinTable.cpp, so a new function here also needs a table
// entry before it produces a file.
void pageBackground(QPainter&, const QSizeF&);
void noteBackground(QPainter&, const QSizeF&);
void navigationBar(QPainter&, const QSizeF&);
void tabBar(QPainter&, const QSizeF&);
void actionBar(QPainter&, const QSizeF&);
void titleStrip(QPainter&, const QSizeF&);
void searchStrip(QPainter&, const QSizeF&);
void tablePanel(QPainter&, const QSizeF&);
void segmentLeft(QPainter&, const QSizeF&);
void segmentRight(QPainter&, const QSizeF&);
void cityRow(QPainter&, const QSizeF&);
void cityRowSelected(QPainter&, const QSizeF&);
void cardTop(QPainter&, const QSizeF&);
void cardBottom(QPainter&, const QSizeF&);
void shareMenu(QPainter&, const QSizeF&);
void speechBubble(QPainter&, const QSizeF&);
void cityButtonHighlight(QPainter&, const QSizeF&);

// Buttons and button backgrounds (Buttons.cpp).
void backButton(QPainter&, const QSizeF&);
void barButton(QPainter&, const QSizeF&);
void submitButton(QPainter&, const QSizeF&);
void tagButton(QPainter&, const QSizeF&);
void tagButtonSelected(QPainter&, const QSizeF&);
// The three download states share one table size, 112×56 pixels, so each draws in 56×28 points.
void downloadStart(QPainter&, const QSizeF&);
void downloadPause(QPainter&, const QSizeF&);
void downloadDone(QPainter&, const QSizeF&);
void navAdd(QPainter&, const QSizeF&);
void navRefresh(QPainter&, const QSizeF&);
void navNews(QPainter&, const QSizeF&);
void navList(QPainter&, const QSizeF&);
void navFilter(QPainter&, const QSizeF&);
void navSearch(QPainter&, const QSizeF&);
void autoPlayOn(QPainter&, const QSizeF&);
void autoPlayOff(QPainter&, const QSizeF&);
void toAudio(QPainter&, const QSizeF&);
void toAudioPressed(QPainter&, const QSizeF&);
void toMap(QPainter&, const QSizeF&);
void toMapPressed(QPainter&, const QSizeF&);
void lineIntroTab(QPainter&, const QSizeF&);
void lineDaysTab(QPainter&, const QSizeF&);
void lineMapTab(QPainter&, const QSizeF&);
void starOn(QPainter&, const QSizeF&);
void starLow(QPainter&, const QSizeF&);
void starOff(QPainter&, const QSizeF&);
void pageDot(QPainter&, const QSizeF&);
void pageDotCurrent(QPainter&, const QSizeF&);
void sina(QPainter&, const QSizeF&);
void sinaGrey(QPainter&, const QSizeF&);
void tencent(QPainter&, const QSizeF&);
void tencentGrey(QPainter&, const QSizeF&);
void netease(QPainter&, const QSizeF&);
void neteaseGrey(QPainter&, const QSizeF&);

// Icons: action bar, player, map and small badges (Icons.cpp).
void actionNavigate(QPainter&, const QSizeF&);
void actionCommentary(QPainter&, const QSizeF&);
void actionLocation(QPainter&, const QSizeF&);
void actionFavourite(QPainter&, const QSizeF&);
void actionFavouriteChosen(QPainter&, const QSizeF&);
void actionShare(QPainter&, const QSizeF&);
void playerPlay(QPainter&, const QSizeF&);
void playerPause(QPainter&, const QSizeF&);
void playerClose(QPainter&, const QSizeF&);
void playBadge(QPainter&, const QSizeF&);
void markerSight(QPainter&, const QSizeF&);
void markerHotel(QPainter&, const QSizeF&);
void markerFood(QPainter&, const QSizeF&);
void markerShopping(QPainter&, const QSizeF&);
void markerFun(QPainter&, const QSizeF&);
void typeSight(QPainter&, const QSizeF&);
// Each type function has an On partner, and the table gives both 80×80 pixels (40×40 points).
void typeSightOn(QPainter&, const QSizeF&);
void typeHotel(QPainter&, const QSizeF&);
void typeHotelOn(QPainter&, const QSizeF&);
void typeFood(QPainter&, const QSizeF&);
void typeFoodOn(QPainter&, const QSizeF&);
void typeShopping(QPainter&, const QSizeF&);
void typeShoppingOn(QPainter&, const QSizeF&);
void typeFun(QPainter&, const QSizeF&);
void typeFunOn(QPainter&, const QSizeF&);
void mapLogo(QPainter&, const QSizeF&);
void routeStart(QPainter&, const QSizeF&);
void routeEnd(QPainter&, const QSizeF&);
void myLocation(QPainter&, const QSizeF&);
void headingOff(QPainter&, const QSizeF&);
void headingOn(QPainter&, const QSizeF&);
void headingBeam(QPainter&, const QSizeF&);
void signInQr(QPainter&, const QSizeF&);
void signInGps(QPainter&, const QSizeF&);
void appIcon(QPainter&, const QSizeF&);
void defaultAvatar(QPainter&, const QSizeF&);
void cameraButton(QPainter&, const QSizeF&);
void dropDownArrow(QPainter&, const QSizeF&);
void pageIndicator(QPainter&, const QSizeF&);
void distanceBadge(QPainter&, const QSizeF&);
void channelSearch(QPainter&, const QSizeF&);

// Tab bar and member-centre icons (TabIcons.cpp).
void tabHome(QPainter&, const QSizeF&);
// Tab icons get 60×60 pixels, which is 30×30 points. TabIcons.cpp insets them 3 points on each
// side and changes only the colour for the selected form.
void tabHomeSelected(QPainter&, const QSizeF&);
void tabTrends(QPainter&, const QSizeF&);
void tabTrendsSelected(QPainter&, const QSizeF&);
void tabMap(QPainter&, const QSizeF&);
void tabMapSelected(QPainter&, const QSizeF&);
void tabMember(QPainter&, const QSizeF&);
void tabMemberSelected(QPainter&, const QSizeF&);
void tabMore(QPainter&, const QSizeF&);
void tabMoreSelected(QPainter&, const QSizeF&);
// Each member item and its Off form draw the same glyph and base colour; the Off form passes the
// colour through greyed.
void memberItemGuides(QPainter&, const QSizeF&);
void memberItemGuidesOff(QPainter&, const QSizeF&);
void memberItemComments(QPainter&, const QSizeF&);
void memberItemCommentsOff(QPainter&, const QSizeF&);
void memberItemNotes(QPainter&, const QSizeF&);
void memberItemNotesOff(QPainter&, const QSizeF&);
void memberItemDownloads(QPainter&, const QSizeF&);
void memberItemDownloadsOff(QPainter&, const QSizeF&);
void memberItemProfile(QPainter&, const QSizeF&);
void memberItemProfileOff(QPainter&, const QSizeF&);
void memberItemPassword(QPainter&, const QSizeF&);
void memberItemPasswordOff(QPainter&, const QSizeF&);
void memberItemFavourites(QPainter&, const QSizeF&);
void memberItemFavouritesOff(QPainter&, const QSizeF&);
void memberItemLogout(QPainter&, const QSizeF&);
void memberItemLogoutOff(QPainter&, const QSizeF&);

// Placeholders for pictures not loaded yet (Placeholders.cpp).
void placeholderPhoto(QPainter&, const QSizeF&);
// The placeholders differ only in size: 320×240, 640×360, 160×160 and 72×72 pixels.
void placeholderWide(QPainter&, const QSizeF&);
void placeholderList(QPainter&, const QSizeF&);
void placeholderIcon(QPainter&, const QSizeF&);

}  // namespace skin
