#pragma once

#include "ui/Geometry.h"
#include "ui/Style.h"

// Geometry, pictures and texts of the downloads screen.
namespace wandora::downloads_style {

inline constexpr const char* kTitle = "离线包下载";
inline constexpr const char* kEnableTab = "可下载数据";
inline constexpr const char* kDoneTab = "已下载数据";
inline constexpr const char* kUpdateTitle = "更新";
inline constexpr const char* kUnpacking = "正在解压";
inline constexpr const char* kInstalling = "正在安装";
inline constexpr const char* kInterrupted = "下载中断，请检查网络连接和存储空间后点击下载继续";
inline constexpr const char* kUnpackFailed = "离线包解压失败，请点击下载重新下载";

inline const ui::Rect kBackground(0, 0, 320, 416);
inline const ui::Rect kHeader(0, 0, 320, 44);
inline const ui::Rect kTabStrip(8, 48, 304, 30);
inline const ui::Rect kEnableButton(0, 0, 100, 30);
inline const ui::Rect kDoneButton(204, 0, 100, 30);
inline const ui::Rect kTableArea(8, 78, 304, 280);
inline const ui::Rect kOverlay(0, 44, 320, 200);
inline constexpr int kTableCaps = 5;
inline constexpr double kTabFontSize = 14;
inline constexpr double kFlipSeconds = 1.0;
inline constexpr double kRefreshSeconds = 1.0;

// The row.
inline constexpr double kRowHeight = 80;
inline const ui::Rect kThumb(6, 8, 64, 64);
inline const ui::Rect kName(78, 6, 150, 20);
inline const ui::Rect kSize(78, 28, 70, 16);
inline const ui::Rect kPercent(150, 28, 78, 16);
inline const ui::Rect kReceived(78, 46, 150, 16);
inline const ui::Rect kProgress(78, 66, 150, 6);
inline const ui::Rect kButton(244, 22, 50, 36);
inline constexpr int kSizeTag = 1;
inline constexpr int kPercentTag = 2;
inline constexpr int kReceivedTag = 3;
inline constexpr int kProgressTag = 6;
inline constexpr int kStartTagFactor = 7;
inline constexpr int kPauseTagFactor = 4;

inline const ui::Color kTabSelected = ui::kWhite;
inline const ui::Color kTabNormal = ui::rgb(64, 64, 64);

}  // namespace wandora::downloads_style
