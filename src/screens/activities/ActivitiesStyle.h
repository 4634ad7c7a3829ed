/*
 * Constants shared by the activity screens: alert texts, picture names, segment titles, fonts, and
 * frames in points. ActivityInfoView puts its prize picture at kPrizeImage and stacks text lines
 * from kInfoLeft, kInfoLineHeight apart. The sign-in screen puts its segmented controls at
 * kSegments and its description or point list from kListTop down. The map screen opens at
 * kMapZoom.
 */
#pragma once

#include "ui/Geometry.h"
#include "ui/Style.h"

// Texts, pictures and geometry of the activity and sign-in screens.
namespace wandora::activities_style {

inline constexpr const char* kAlertTitle = "温馨提示";
inline constexpr const char* kAlertButton = "确定";
inline constexpr const char* kNoPicture = "img_none.jpg";
// Shown by openSignInPoint when the hotspot is missing, has isDownload other than 1, or its fetch
// fails.
inline constexpr const char* kNotDownloaded = "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包";
// A picture holding more than one code cannot tell which point is meant.
inline constexpr const char* kSeveralCodes = "图片中有多个二维码，请只对准一个签到点的二维码";

// The sign-in screen.
inline constexpr const char* kSignInTitle = "签到";
inline constexpr int kMethodListTag = 1;
inline constexpr int kPointListTag = 2;
inline constexpr double kMethodRowHeight = 50;
inline constexpr double kPointRowHeight = 60;
inline constexpr const char* kCodeImage = "2weima.png";
inline constexpr const char* kCodeTitle = "二维码扫描";
inline constexpr const char* kCodeDetail = "需找签到点内二维码签到";
inline constexpr const char* kGpsImage = "gps.png";
inline constexpr const char* kGpsTitle = "GPS定位";
inline constexpr const char* kGpsDetail = "距离签到点20米内有效";
inline constexpr const char* kPointsCaption = "未签到的签到点";
inline const ui::Color kSelectedTitle{0, 0, 1, 1};

// The activity sign-in and prize screens.
inline constexpr const char* kActivityBackground = "background.png";
// Names wider than this, in a bold font of kTitleFontSize, get a one-line label of this width as
// the bar's title view instead of the plain title.
inline constexpr double kTitleLabelMaxWidth = 150;
inline constexpr double kTitleFontSize = 20;
inline constexpr const char* kMapButton = "地图";
inline constexpr const char* kMapButtonFont = "Helvetica-Bold";
inline constexpr double kMapButtonFontSize = 14;
inline constexpr const char* kMapButtonBackground = "btnBackgroud1.png";
inline constexpr const char* kSignButton = "签到";
inline constexpr const char* kDetailSegment = "活动详情";
inline constexpr const char* kUnsignedSegment = "未签到";
inline constexpr const char* kSignedSegment = "已签到";
inline constexpr const char* kPointsSegment = "签到点";
// ActivityInfoView aligns its first text line with this frame's y. kInfoLeft is this picture's
// right edge (10 + 90) plus a 10-point gap.
inline const ui::Rect kPrizeImage(10, 10, 90, 90);
inline constexpr double kInfoLeft = 110;
inline constexpr double kInfoLineHeight = 20;
inline constexpr double kInfoFontSize = 13;
// The sign-in screen uses y 140 as the height of its info head. kListTop is 140 + 31 + 5, just
// below these controls.
inline const ui::Rect kSegments(10, 140, 300, 31);
inline constexpr double kListTop = 176;

// The map of an activity's points.
inline constexpr int kMapZoom = 10;

}  // namespace wandora::activities_style
