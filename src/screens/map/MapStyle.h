#pragma once

#include "ui/Geometry.h"
#include "ui/Style.h"

namespace wandora::map_style {

// Zoom levels the map screens centre at.
inline constexpr unsigned kTabZoom = 14;
// Seconds the first nearby search may take before the session's own hotspot
// list is read to stand in for it.
inline constexpr double kSessionListWait = 0.5;
inline constexpr unsigned kBackFromListZoom = 11;
inline constexpr unsigned kHotspotMapZoom = 13;
inline constexpr unsigned kSatelliteCityZoom = 18;
// The city shown on a satellite map at its first search.
inline constexpr int kSatelliteCityId = 800;
// Hotspots per page of the nearby search.
inline constexpr int kPageSize = 20;

// Map tab.
inline constexpr const char* kWaitText = "[使用秘笈]定位、导航和语音导游服务，让您轻松享受旅途！";
inline constexpr const char* kPressHint = "长按地图显示周边热点";
inline constexpr const char* kMoreHotspots = "更多热点";
inline constexpr const char* kPinTitle = "大头针的位置";
inline constexpr const char* kLocationImage = "my_location.png";
inline constexpr const char* kHeadingImage = "my_head.png";
inline constexpr const char* kHeadingSelectedImage = "my_head_select.png";
inline constexpr const char* kHeadingOverlayImage = "heading1.png";
inline constexpr const char* kHeadingHint = "地图根据行进方向转动模式开启";
inline constexpr const char* kAutoPlayOnImage = "auto_play_start.png";
inline constexpr const char* kAutoPlayOffImage = "auto_play_stop.png";
inline constexpr const char* kAutoPlayOnHint = "为您开启自动语音导航讲解";
inline constexpr const char* kAutoPlayOffHint = "为您关闭自动语音导航讲解,可以节约部分流量";
inline constexpr double kPinDelay = 0.5;
// The map slides up by the player bar's height while a commentary is on.
inline constexpr double kPlayerSlide = 50;

inline constexpr double kStripHeight = 40;
// The provider's logo stands this much higher than its usual place, above
// the bottom strip.
inline constexpr double kLogoLift = 122;
// The tab frame's bar covers the bottom of the tab's view.
inline constexpr double kTabBarHeight = 49;
inline constexpr double kTypeBarHeight = 44;
inline constexpr double kSearchBarHeight = 44;
// The search and type bars fade in or out together.
inline constexpr double kFilterFade = 0.5;
inline const ui::Rect kLocationButton{10, 125, 40, 40};
inline const ui::Rect kHeadingButton{10, 170, 40, 40};
inline const ui::Rect kBarButtons{0, 0, 76, 30};
inline constexpr const char* kListImage = "hometabs3n.png";
inline constexpr const char* kFilterImage = "hometabs3n1.png";
inline constexpr const char* kSearchPlaceholder = "搜索热点";
inline constexpr const char* kListBackTitle = "地图";
// Special messages farther than this from the traveller stay off the ticker.
inline constexpr double kTickerRadius = 40000;
inline const ui::Rect kAutoPlayButton{0, 0, 40, 30};
inline const ui::Rect kMoreButton{230, 5, 80, 30};
inline const ui::Rect kSegmentFrame{0, 0, 120, 30};

// Callout bubble of a hotspot.
inline constexpr double kCalloutHeight = 48;
inline constexpr double kCalloutWidth = 250;
inline constexpr double kCalloutMaxWidth = 194;
inline const ui::Rect kCalloutPicture{5, 2, 60, 40};
inline const ui::Rect kCalloutTitle{67, 2, 135, 40};
inline constexpr double kCalloutPlaySize = 30;
inline constexpr double kCalloutPlayMaxX = 144;
inline constexpr const char* kPlaceholderImage = "img_none.jpg";
inline constexpr const char* kPlayImage = "bof.png";

// Messages.
inline constexpr const char* kAlertTitle = "温馨提示";
inline constexpr const char* kAlertButton = "确定";
inline constexpr const char* kInvalidPosition = "无效的经纬度";
inline constexpr const char* kLocationOff = "尚未开启定位服务，请在系统\"设置\"中开启此服务！";
inline constexpr const char* kNotDownloaded = "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包";
inline constexpr const char* kNearbyFailed = "周边热点获取失败，请稍后再试";
inline constexpr const char* kAudioFailed = "语音讲解下载失败，请稍后再试";
inline constexpr const char* kSpecMesFailed = "特别消息获取失败，请稍后再试";

// Segments of the map type control.
inline constexpr const char* kStandardSegment = "地图";
inline constexpr const char* kSatelliteSegment = "卫星";

// Route screen.
inline constexpr const char* kRouteLocationOff = "您的定位服务未开启，请在系统\"设置\"中开启此服务。";
inline constexpr const char* kNoRoute = "未计算出最佳路线";
inline constexpr double kRouteMarkerSize = 30;

}  // namespace wandora::map_style
