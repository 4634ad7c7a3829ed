#pragma once

#include "screens/common/AppPalette.h"
#include "ui/Geometry.h"
#include "ui/Style.h"

// Geometry, pictures and fonts of the guide screens, declared once.
namespace wandora::guide_style {

// City information page.
inline constexpr double kCarouselWidth = 320;
inline constexpr double kCarouselHeight = 185;
inline constexpr double kPageDotsTop = 160;
inline constexpr double kPageDotsHeight = 36;
inline constexpr double kCityTabHeight = 36;
inline constexpr double kCarouselInterval = 3.0;  // seconds between automatic changes
inline constexpr double kCarouselTransition = 1.0;
inline constexpr double kSwipeDistance = 50;  // points of finger travel that change the picture
inline constexpr const char* kPicturePlaceholder = "img_none.jpg";
inline const ui::Color kTabTitle = palette::kSecondaryText;
inline const ui::Color kTabTitleSelected = palette::kHighlight;

// Weather screen.
inline constexpr const char* kWeatherBackground = "background.png";
inline constexpr const char* kWeatherIconPlaceholder = "img_none.png";
inline constexpr double kWeatherBackgroundWidth = 320;
inline constexpr double kWeatherBackgroundHeight = 460;
inline constexpr double kWeatherColumnWidth = 80;
inline constexpr double kWeatherIconSize = 50;
inline const ui::Color kWeatherText = palette::kText;

// Photo viewer.
inline constexpr double kPhotoToolbarHeight = 52;
inline constexpr double kPhotoLandscapeToolbarHeight = 30;
inline constexpr double kPhotoChooseSpace = 220;
inline constexpr double kPhotoPagePadding = 10;  // black gap on each side of a page
inline constexpr double kPhotoFitWidth = 320;    // upright: the screen below the status bar
inline constexpr double kPhotoFitHeight = 460;
inline constexpr double kPhotoMaximumZoom = 5;  // divided by the screen scale
inline constexpr double kScreenScale = 2;       // points to pixels of the devices we draw for
inline constexpr double kPhotoZoomBackAbove = 1.2;
inline constexpr double kPhotoDoubleTapFraction = 2.5;  // the zoomed rectangle is 1/2.5 of the page
inline constexpr double kPhotoZoomSeconds = 0.3;

// Note detail.
inline constexpr double kCoverFlowWidth = 320;
inline constexpr double kCoverFlowHeight = 150;
inline constexpr int kCoverSlotWidth = 178;
inline constexpr int kCoverSlotHeight = 116;
inline constexpr double kNotePictureTextHeight = 223;

// Travel spots and travel lines.
inline constexpr const char* kAlertTitle = "温馨提示";
inline constexpr const char* kAlertButton = "确定";
inline constexpr const char* kNoNetwork = "你的网络未链接";
inline constexpr const char* kHotspotNotDownloaded = "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包";
inline constexpr const char* kToAudioImage = "toAudio1.png";
inline constexpr const char* kToAudioSelectedImage = "toAudio2.png";
inline constexpr const char* kToMapImage = "toMap1.png";
inline constexpr const char* kToMapSelectedImage = "toMap2.png";
inline constexpr const char* kSpotIntroTitle = "景区介绍";
inline constexpr const char* kSpotHotspotsTitle = "景区景点";
inline constexpr const char* kNoIntro = "暂无简介";
inline constexpr const char* kDownloading = "正在下载中";
inline constexpr const char* kAudioPath = "/showAudio/";
inline constexpr double kSpotIntroMaxHeight = 227;
inline constexpr double kSpotButtonHeight = 36;
inline constexpr double kSpotIntroFontSize = 14;
inline constexpr unsigned kTravelMapZoom = 13;
inline constexpr double kTravelRowHeight = 80;
inline constexpr const char* kLineListTitle = "线路";
inline constexpr const char* kLineSearchCancel = "搜索";
inline constexpr const char* kNothingFound = "很抱歉，未找到您需要的信息";
inline constexpr double kSearchBarHeight = 44;
inline constexpr double kSearchCoverAlpha = 0.4;
inline constexpr const char* kLineIntroTab = "lineIntro.png";
inline constexpr const char* kLineDaysTab = "lineDays.png";
inline constexpr const char* kLineMapTab = "lineMap.png";
inline constexpr const char* kDayFormat = "第 {} 天";
inline constexpr const char* kPreviousDay = "前一天";
inline constexpr const char* kNextDay = "后一天";
inline constexpr double kLineTabHeight = 40;
inline constexpr double kDayChooserHeight = 36;
inline const ui::Color kLineNameColor = palette::kHighlight;
inline const ui::Color kRouteColor{0.0, 0.4, 1.0, 0.7};

// Titles wider than this in the 20-point system font scroll.
inline constexpr double kScrollingTitleWidth = 150;

}  // namespace wandora::guide_style
