#pragma once

#include "ui/Geometry.h"
#include "ui/Style.h"

// Geometry, pictures and texts of the member screens.
namespace wandora::member_style {

inline constexpr const char* kCentreTitle = "个人中心";
inline constexpr const char* kRegTitle = "注册";
inline constexpr const char* kInfoTitle = "个人信息";
inline constexpr const char* kPwdTitle = "密码修改";
inline constexpr const char* kAlertTitle = "温馨提示";
inline constexpr const char* kAlertButton = "确定";
inline constexpr const char* kNeedLogin = "该功能需会员登录，请登录后再点击";
inline constexpr const char* kOffline = "你的网络未链接，请连接后再次登陆";
// Shown when the server gave no answer at all (instead of an empty alert).
inline constexpr const char* kNoAnswer = "网络连接失败，请稍后再试";

// The grid of the member centre.
inline constexpr double kGridButton = 65;
inline constexpr double kGridTotalWidth = 195;  // three buttons
inline constexpr double kGridTopAndBar = 93;    // navigation and tab bars
inline constexpr double kGridTotalHeight = 240;
inline const ui::Size kCaption{70, 15};
inline constexpr double kCaptionFontSize = 14;
inline constexpr const char* kCaptionFont = "Helvetica-Bold";
inline const ui::Color kCaptionColor{0.41, 0.41, 0.41, 1};

// Forms: a label at the left of each field, one row every kRowStep points.
inline constexpr double kFormTop = 20;
inline constexpr double kRowStep = 44;
inline const ui::Rect kFormLabel(15, 0, 85, 31);
inline const ui::Rect kFormField(100, 0, 200, 31);
inline constexpr double kFormFontSize = 15;
inline const ui::Size kFormButton{130, 36};
inline constexpr double kFieldSlide = 50;  // the view slides up this much per field tag
inline constexpr double kSlideSeconds = 0.3;

// The log-in view's microblog accounts: a caption and two picture buttons in
// the row under the log-in and registration buttons.
inline constexpr double kAccountRowTop = kFormTop + 3 * kRowStep + 6;
inline constexpr double kAccountButton = 32;
inline const ui::Rect kAccountCaption(15, kAccountRowTop, 85, 32);
inline constexpr const char* kAccountCaptionText = "微博帐号";
inline constexpr double kSinaButtonX = 110;
inline constexpr double kQqButtonX = 160;
inline constexpr const char* kSinaLogin = "新浪微博登录";
inline constexpr const char* kQqLogin = "腾讯微博登录";

}  // namespace wandora::member_style
