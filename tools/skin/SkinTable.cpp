/*
 * Holds the one table that ties each resource file name to its pixel size and its drawing
 * function. The table is a constexpr std::array whose element type and length are deduced from the
 * Entry initializers, so adding a picture only means adding a line. The groups follow the order of
 * the declarations in Skin.h, and main writes and reports files in table order. The suffix of each
 * name decides the format: the ".jpg" entries (the stars, the chosen favourite icon and three
 * placeholders) are drawn on white and saved without transparency.
 */
#include "Skin.h"

#include <array>

namespace skin {
namespace {

// Sizes are in pixels, twice the size in points at which the screens show
// them. A stretched background keeps the size of its most common frame.
constexpr std::array kEntries{
    // Backgrounds and bars.
    Entry{"Default.png", {640, 960}, launchScreen},
    Entry{"background.png", {640, 920}, pageBackground},
    Entry{"note_bg.png", {640, 920}, noteBackground},
    Entry{"navbar_bg.png", {640, 88}, navigationBar},
    Entry{"tabbar_bg.png", {640, 100}, tabBar},
    Entry{"maintab_toolbar_bg.png", {640, 100}, actionBar},
    Entry{"topscrollbg.png", {640, 60}, titleStrip},
    Entry{"searchbg.png", {640, 88}, searchStrip},
    Entry{"scrbg.png", {608, 560}, tablePanel},
    Entry{"buttonBg1.png", {608, 60}, segmentLeft},
    Entry{"buttonBg2.png", {608, 60}, segmentRight},
    Entry{"cellbg.png", {640, 150}, cityRow},
    Entry{"cellSelbg.png", {640, 150}, cityRowSelected},
    Entry{"collectionUp.png", {600, 166}, cardTop},
    Entry{"collectionDown.png", {600, 42}, cardBottom},
    Entry{"micBobg.png", {180, 212}, shareMenu},
    Entry{"weiboBg.png", {520, 160}, speechBubble},
    Entry{"city_change_bg.png", {300, 80}, cityButtonHighlight},

    // Buttons and button backgrounds.
    Entry{"hometabs_icon_b_n.png", {108, 60}, backButton},
    Entry{"btnBackgroud1.png", {100, 60}, barButton},
    Entry{"nav_bg.png", {560, 80}, submitButton},
    Entry{"tagbutton.png", {140, 56}, tagButton},
    Entry{"tagbutton_s.png", {140, 56}, tagButtonSelected},
    Entry{"start.png", {112, 56}, downloadStart},
    Entry{"pause.png", {112, 56}, downloadPause},
    Entry{"se.png", {112, 56}, downloadDone},
    Entry{"032301.png", {86, 60}, navAdd},
    Entry{"032302.png", {86, 60}, navRefresh},
    Entry{"032304.png", {60, 60}, navNews},
    Entry{"hometabs3n.png", {60, 60}, navList},
    Entry{"hometabs3n1.png", {60, 60}, navFilter},
    Entry{"hometabs_icon_b_2n.png", {60, 60}, navSearch},
    Entry{"auto_play_start.png", {60, 60}, autoPlayOn},
    Entry{"auto_play_stop.png", {60, 60}, autoPlayOff},
    Entry{"toAudio1.png", {80, 80}, toAudio},
    Entry{"toAudio2.png", {80, 80}, toAudioPressed},
    Entry{"toMap1.png", {80, 80}, toMap},
    Entry{"toMap2.png", {80, 80}, toMapPressed},
    Entry{"lineIntro.png", {212, 64}, lineIntroTab},
    Entry{"lineDays.png", {212, 64}, lineDaysTab},
    Entry{"lineMap.png", {212, 64}, lineMapTab},
    Entry{"star.jpg", {40, 40}, starOn},
    Entry{"starGray2.jpg", {40, 40}, starLow},
    Entry{"starGray.jpg", {40, 40}, starOff},
    Entry{"bg_radiobtn_n.png", {20, 20}, pageDot},
    Entry{"bg_radiobtn_p.png", {20, 20}, pageDotCurrent},
    Entry{"sina_btn.png", {64, 64}, sina},
    Entry{"sina_btngray.png", {64, 64}, sinaGrey},
    Entry{"weiboicon32.png", {64, 64}, tencent},
    Entry{"weiboicon32gray.png", {64, 64}, tencentGrey},
    Entry{"wy_btn.png", {64, 64}, netease},
    Entry{"wy_btngray.png", {64, 64}, neteaseGrey},

    // Icons.
    Entry{"hometabs_icon_e_1n.png", {52, 52}, actionNavigate},
    Entry{"hometabs_icon_e_2n.png", {52, 52}, actionCommentary},
    Entry{"hometabs_icon_e_3n.png", {52, 52}, actionLocation},
    Entry{"hometabs_icon_e_4n.png", {52, 52}, actionFavourite},
    Entry{"hometabs_icon_e_4n_select.jpg", {52, 52}, actionFavouriteChosen},
    Entry{"hometabs_icon_e_5n.png", {52, 52}, actionShare},
    Entry{"hometabs_icon_d-2-n.png", {60, 60}, playerPlay},
    Entry{"hometabs_icon_d-2-b.png", {60, 60}, playerPause},
    Entry{"hometabs_icon_d-3-b.png", {60, 60}, playerClose},
    Entry{"bof.png", {60, 60}, playBadge},
    Entry{"intrest.png", {72, 100}, markerSight},
    Entry{"hotel.png", {72, 100}, markerHotel},
    Entry{"foot.png", {72, 100}, markerFood},
    Entry{"shopping_.png", {72, 100}, markerShopping},
    Entry{"fun_.png", {72, 100}, markerFun},
    // Map tab type buttons: <type>_type.png not chosen, <type>_type_select.png chosen.
    Entry{"intrest_type.png", {80, 80}, typeSight},
    Entry{"intrest_type_select.png", {80, 80}, typeSightOn},
    Entry{"hotel_type.png", {80, 80}, typeHotel},
    Entry{"hotel_type_select.png", {80, 80}, typeHotelOn},
    Entry{"foot_type.png", {80, 80}, typeFood},
    Entry{"foot_type_select.png", {80, 80}, typeFoodOn},
    Entry{"shopping_type.png", {80, 80}, typeShopping},
    Entry{"shopping_type_select.png", {80, 80}, typeShoppingOn},
    Entry{"fun_type.png", {80, 80}, typeFun},
    Entry{"fun_type_select.png", {80, 80}, typeFunOn},
    Entry{"map_logo.png", {120, 32}, mapLogo},
    Entry{"start_icon.png", {60, 60}, routeStart},
    Entry{"end_icon.png", {60, 60}, routeEnd},
    Entry{"my_location.png", {72, 72}, myLocation},
    Entry{"my_head.png", {72, 72}, headingOff},
    Entry{"my_head_select.png", {72, 72}, headingOn},
    Entry{"heading1.png", {120, 120}, headingBeam},
    Entry{"2weima.png", {72, 72}, signInQr},
    Entry{"gps.png", {72, 72}, signInGps},
    Entry{"icon.png", {114, 114}, appIcon},
    Entry{"icon_head.png", {80, 80}, defaultAvatar},
    Entry{"042801-1.png", {60, 60}, cameraButton},
    Entry{"city_change_xiala.png", {20, 20}, dropDownArrow},
    Entry{"topscrollspot.png", {16, 16}, pageIndicator},
    Entry{"spotDistance.png", {72, 60}, distanceBadge},
    Entry{"typeSearch.png", {60, 60}, channelSearch},

    // Tab bar: tabbar_btn_<N>.png normal, tabbar_btn_s_<N>.png selected;
    // N is the icon number of the tab (0 home, 1 trends, 2 map, 3 member, 4 more).
    Entry{"tabbar_btn_0.png", {60, 60}, tabHome},
    Entry{"tabbar_btn_s_0.png", {60, 60}, tabHomeSelected},
    Entry{"tabbar_btn_1.png", {60, 60}, tabTrends},
    Entry{"tabbar_btn_s_1.png", {60, 60}, tabTrendsSelected},
    Entry{"tabbar_btn_2.png", {60, 60}, tabMap},
    Entry{"tabbar_btn_s_2.png", {60, 60}, tabMapSelected},
    Entry{"tabbar_btn_3.png", {60, 60}, tabMember},
    Entry{"tabbar_btn_s_3.png", {60, 60}, tabMemberSelected},
    Entry{"tabbar_btn_4.png", {60, 60}, tabMore},
    Entry{"tabbar_btn_s_4.png", {60, 60}, tabMoreSelected},

    // Member centre grid: hometabs_icon_f_<N>n.png enabled, _dis_<N>n.png disabled.
    Entry{"hometabs_icon_f_1n.png", {130, 130}, memberItemGuides},
    Entry{"hometabs_icon_dis_1n.png", {130, 130}, memberItemGuidesOff},
    Entry{"hometabs_icon_f_2n.png", {130, 130}, memberItemComments},
    Entry{"hometabs_icon_dis_2n.png", {130, 130}, memberItemCommentsOff},
    Entry{"hometabs_icon_f_3n.png", {130, 130}, memberItemNotes},
    Entry{"hometabs_icon_dis_3n.png", {130, 130}, memberItemNotesOff},
    Entry{"hometabs_icon_f_4n.png", {130, 130}, memberItemDownloads},
    Entry{"hometabs_icon_dis_4n.png", {130, 130}, memberItemDownloadsOff},
    Entry{"hometabs_icon_f_5n.png", {130, 130}, memberItemProfile},
    Entry{"hometabs_icon_dis_5n.png", {130, 130}, memberItemProfileOff},
    Entry{"hometabs_icon_f_6n.png", {130, 130}, memberItemPassword},
    Entry{"hometabs_icon_dis_6n.png", {130, 130}, memberItemPasswordOff},
    Entry{"hometabs_icon_f_7n.png", {130, 130}, memberItemFavourites},
    Entry{"hometabs_icon_dis_7n.png", {130, 130}, memberItemFavouritesOff},
    Entry{"hometabs_icon_f_8n.png", {130, 130}, memberItemLogout},
    Entry{"hometabs_icon_dis_8n.png", {130, 130}, memberItemLogoutOff},

    // Placeholders.
    Entry{"img_none.jpg", {320, 240}, placeholderPhoto},
    Entry{"img_none_2.jpg", {640, 360}, placeholderWide},
    Entry{"img_none_list.jpg", {160, 160}, placeholderList},
    Entry{"img_none.png", {72, 72}, placeholderIcon},
};

}  // namespace

// Exposes the table as a read-only span. The array has static storage, so the span never dangles,
// and its length always equals the number of initializers. main walks it in order, skips and
// reports any name seen before, and draws each remaining entry at pixels / 2 points; for example,
// tabbar_btn_0.png at {60, 60} is painted into a 30×30 point area.
std::span<const Entry> entries() {
  // The constant array converts implicitly to a span of const Entry, with no copy made.
  return kEntries;
}

}  // namespace skin
