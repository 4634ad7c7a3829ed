/*
 * A feedback form: an intro label, a framed text view, an e-mail field, a hint and a centred send
 * button, stacked at fixed heights. submit closes the keyboard, checks the input with refusal,
 * then has send_ call the suggest service and reports the outcome in an alert. While the text view
 * or the field is being edited, the root view's bounds origin slides up by a fixed offset, and it
 * slides back to 0 when editing ends.
 */
#include "screens/member/WDRSuggestController.h"

#include "core/WDRValidateCheck.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/SkinBackground.h"
#include "screens/member/MemberStyle.h"
#include "screens/member/PersonalServices.h"
#include "ui/Alert.h"
#include "ui/Animation.h"
#include "ui/BackButton.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

namespace style = member_style;

constexpr const char* kTitle = "意见反馈";
constexpr const char* kIntro =
    "欢迎您对漫途客提出宝贵的意见和建议,您留下的每个字都将为我们的进步提供很大的帮助，谢谢！";
constexpr const char* kEmailPlaceholder = "请输入你的邮箱地址";
constexpr const char* kEmailHint = "如果你想得到我们的回复，请留下你的邮箱地址！";
constexpr const char* kNoText = "请输入您的建议";
constexpr const char* kBadEmail = "邮箱格式不正确";
constexpr const char* kSent = "提交成功";
constexpr const char* kNotSent = "提交失败,请稍后再试";
// Bounds offsets while editing. With kEmailSlide 150 the e-mail field, laid out at y 210, shows at
// y 60 on the screen.
constexpr double kTextSlide = 60;
constexpr double kEmailSlide = 150;

}  // namespace

WDRSuggestController::WDRSuggestController(AppContext& app) : app_(app) {
  setTitle(kTitle);
}

// Only the text is required; the address is checked only when one is given. For example, text ""
// gives kNoText whatever the address is, "good" with an empty address gives none, and "good" with
// an address that fails the e-mail check gives kBadEmail. Text of spaces only is not empty and
// passes.
std::optional<std::string> WDRSuggestController::refusal(const std::string& text, const std::string& email) {
  if (text.empty()) return kNoText;
  if (!email.empty() && !WDRValidateCheck::validateCheck(email, WDRValidateCheck::kEmail)) return kBadEmail;
  return std::nullopt;
}

void WDRSuggestController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  const double width = root->bounds().width();
  // Every row uses width - 30, which leaves a 15-point margin on each side; a 320-wide view gives
  // rows 290 wide.
  auto intro = std::make_shared<ui::Label>(ui::Rect(15, 10, width - 30, 54));
  intro->setFont(ui::Font::system(14));
  intro->setNumberOfLines(3);
  intro->setBackgroundColor(ui::kClear);
  intro->setText(kIntro);
  root->addSubview(intro);
  text_ = std::make_shared<ui::TextView>(ui::Rect(15, 70, width - 30, 130));
  text_->setFont(ui::Font::system(15));
  text_->setAccessibilityLabel("建议");
  text_->setDelegate(this);
  // A framed white box, so the empty field can be seen on the background.
  text_->setBackgroundColor(ui::kWhite);
  text_->setBorder(1, ui::rgb(191, 191, 191));
  text_->setCornerRadius(6);
  root->addSubview(text_);
  email_ = std::make_shared<ui::TextField>(ui::Rect(15, 210, width - 30, 31));
  email_->setBorderStyle(ui::BorderStyle::RoundedRect);
  email_->setFont(ui::Font::system(15));
  email_->setPlaceholder(kEmailPlaceholder);
  email_->setAccessibilityLabel("邮箱");
  email_->setDelegate(this);
  root->addSubview(email_);
  auto hint = std::make_shared<ui::Label>(ui::Rect(15, 245, width - 30, 20));
  hint->setFont(ui::Font::system(12));
  hint->setTextColor(palette::kHint);
  hint->setBackgroundColor(ui::kClear);
  hint->setText(kEmailHint);
  root->addSubview(hint);
  // The button is centred: in a 320-wide view, (320 - 130) / 2 = 95.
  auto send = std::make_shared<ui::Button>(ui::Rect((width - 130) / 2, 280, 130, 36));
  send->setTitle("提交");
  send->setTitleColor(ui::kWhite);
  send->setBackgroundImage(ui::Image::named("nav_bg.png"));
  send->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { submit(); });
  root->addSubview(send);
}

void WDRSuggestController::submit() {
  // Both inputs give up the keyboard before their texts are read. Their end-editing callbacks then
  // slide the view back to 0 before any alert shows.
  text_->resignFirstResponder();
  email_->resignFirstResponder();
  const std::string text = text_->text();
  const std::string email = email_->text();
  if (auto refused = refusal(text, email)) {
    ui::showMessage(style::kAlertTitle, *refused, style::kAlertButton);
    return;
  }
  ui::showWaitView(std::nullopt);
  // The suggest entry and both strings are copied into the job. A missing entry counts as a failed
  // send, not as an error.
  send_.run([suggest = app_.services<PersonalServices>().suggest, text,
             email] { return suggest ? suggest(text, email) : false; },
            [](bool sent) {
              // Both completion paths remove the wait view shown just before the run, then report
              // in an alert with the same title.
              ui::removeWaitView();
              ui::showMessage(style::kAlertTitle, sent ? kSent : kNotSent, style::kAlertButton);
            },
            [] {
              ui::removeWaitView();
              ui::showMessage(style::kAlertTitle, kNotSent, style::kAlertButton);
            });
}

void WDRSuggestController::slide(double offset) {
  auto root = view();
  ui::Animator::current().animate(style::kSlideSeconds, [&] { root->setBoundsOrigin(ui::Point{0, offset}); });
}

void WDRSuggestController::textFieldDidBeginEditing(ui::TextField&) {
  slide(kEmailSlide);
}

void WDRSuggestController::textFieldDidEndEditing(ui::TextField&) {
  slide(0);
}

// Return only closes the keyboard; it doesn't send the suggestion.
bool WDRSuggestController::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}

void WDRSuggestController::textViewDidBeginEditing(ui::TextView&) {
  slide(kTextSlide);
}

void WDRSuggestController::textViewDidEndEditing(ui::TextView&) {
  slide(0);
}

}  // namespace wandora
