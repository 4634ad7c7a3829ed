/*
 * Constants for the microblog screens: alert texts, the authorisation screens' tint and timing,
 * the share menu's layout, the share screens' frames and messages, the settings screen's names,
 * and the trend list's sizes.
 */
#pragma once

#include "ui/Geometry.h"
#include "ui/Style.h"

// Geometry, pictures and texts of the microblog screens, declared once.
namespace wandora::microblog_style {

inline constexpr const char* kAlertTitle = "温馨提示";
inline constexpr const char* kOk = "确定";
// The tint of the navigation bar each authorisation screen is presented in.
inline const ui::Color kBrandColor = ui::rgb(0, 122, 80);

// Authorisation screens.
inline constexpr double kAuthStartDelay = 0.2;
// The timeout given to every page request that load() makes.
inline constexpr double kAuthPageTimeout = 60;
inline constexpr const char* kSinaTitle = "新浪微博";
inline constexpr const char* kTencentTitle = "腾讯微博";
inline constexpr const char* kNetEaseTitle = "网易微博";
inline constexpr const char* kAuthFailed = "微博授权失败，请稍后再试";

// Share menu.
inline constexpr const char* kMenuBackground = "micBobg.png";
inline constexpr double kMenuButtonWidth = 85;
inline constexpr double kMenuButtonHeight = 32;
// The step is 2 more than the button height. With kMenuTop 2, the three buttons start at 2, 36 and
// 70, and the last ends at 102, inside kMenuHeight 106.
inline constexpr double kMenuButtonStep = 34;
inline constexpr double kMenuTop = 2;
// As wide as its buttons: the window cuts what reaches past a view.
inline constexpr double kMenuWidth = kMenuButtonWidth;
inline constexpr double kMenuHeight = 106;
inline constexpr double kMenuIconSize = 20;
// These arrays, like kServiceNames, list the services in the same order: Sina, Tencent, NetEase.
// An index picks the same service in each.
inline constexpr const char* kMenuServices[3] = {"新浪", "腾讯", "网易"};
inline constexpr const char* kServiceIcons[3] = {"sina_btn.png", "weiboicon32.png", "wy_btn.png"};

// Share screens.
inline constexpr const char* kSinaShareTitle = "新浪微博分享";
inline constexpr const char* kTencentShareTitle = "腾讯微博分享";
inline constexpr const char* kNetEaseShareTitle = "网易微博分享";
inline constexpr const char* kShareButton = "分享";
inline constexpr const char* kSendButton = "发送";
inline constexpr const char* kInsertPicture = "插入图片";
inline constexpr const char* kCameraImage = "042801-1.png";
inline constexpr const char* kTakePhoto = "拍照";
inline constexpr const char* kSavedPhotos = "用户相册";
inline constexpr const char* kCancel = "取消";
inline constexpr const char* kTencentWaitText = "［使用秘笈］绑定您的微博，城市攻略随时分享！";
inline constexpr const char* kNetEaseWaitText =
    "［使用秘笈］微博分享出现问题，只需清除缓存，再次绑定微博就可解决！";
inline constexpr const char* kSendFailed = "发送失败";
inline constexpr const char* kShareFailed = "分享失败，请稍后再试";
inline constexpr const char* kNoAnswer = "网络连接失败，分享未发送，请稍后再试";
inline constexpr const char* kNoPictures = "没有可插入的图片";
// The share screen stacks top to bottom: text 10 to 160, the counter from 162 at its right edge,
// then the picture row from 190. The camera button sits at 232, 10 below the 32-high insert
// button.
inline const ui::Rect kTextFrame{10, 10, 300, 150};
inline const ui::Rect kCounterFrame{250, 162, 60, 20};
inline const ui::Rect kPictureSlotFrame{10, 190, 80, 80};
inline const ui::Rect kInsertFrame{100, 190, 90, 32};
inline const ui::Rect kCameraFrame{100, 232, 38, 38};

// Settings screen.
inline constexpr const char* kSettingsTitle = "微博账户";
inline constexpr const char* kServiceNames[3] = {"新浪微博", "腾讯微博", "网易微博"};
inline constexpr const char* kUnbound = "未绑定帐号";
inline constexpr const char* kSwitchUser = "切换用户";
inline constexpr const char* kUnbind = "解除绑定";
inline constexpr const char* kNoNetwork = "网络异常无法进行微博绑定";
inline constexpr double kIconSize = 32;

// Trend list.
inline constexpr const char* kTrendTitle = "互动";
inline constexpr const char* kTrendBackground = "background.png";
inline constexpr const char* kSignInTitle = "签到";
inline constexpr const char* kFollowTitle = "关注";
inline constexpr const char* kBarButtonBackground = "btnBackgroud1.png";
inline const ui::Rect kBarButtonFrame{0, 0, 50, 30};
inline constexpr double kStatusTextWidth = 250;
inline constexpr double kStatusTextMaxHeight = 1000;
inline constexpr double kStatusBaseHeight = 50;
inline constexpr double kStatusPictureHeight = 60;
inline constexpr double kStatusPadding = 5;
inline constexpr double kInputStripHeight = 44;
inline constexpr const char* kPostPlaceholder = "说点什么吧";
// The screen follows the keyboard up and down in a slow slide.
inline constexpr double kKeyboardSlideSeconds = 1.0;
// The tab frame's bar covers the bottom of the tab's view.
inline constexpr double kTabBarHeight = 49;
inline const ui::Rect kScreenFrame{0, 0, 320, 367};

}  // namespace wandora::microblog_style
