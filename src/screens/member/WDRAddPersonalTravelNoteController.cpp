/*
 * Runs the modal form for a travel note in the stored city. The city's name is looked up on one
 * worker, and the note is sent on a second one; both are tied to the screen's lifetime. The title
 * and text pass refusal before anything is sent. Editing either field shows a "完成" button that
 * ends editing, and editing the text lifts the form. "重置" rebuilds the whole form and drops what
 * was typed.
 */
#include "screens/member/WDRAddPersonalTravelNoteController.h"

#include <algorithm>
#include <cstdlib>

#include "screens/common/AppContext.h"
#include "screens/common/SkinBackground.h"
#include "screens/member/MemberForm.h"
#include "screens/member/MemberStyle.h"
#include "screens/member/PersonalServices.h"
#include "server/WDRAppCache.h"
#include "server/WDRTravelNoteService.h"
#include "ui/Alert.h"
#include "ui/Animation.h"
#include "ui/BackButton.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

namespace style = member_style;

constexpr const char* kTitle = "个人游记";
constexpr const char* kLoading = "［功能说明］正在加载数据";
constexpr const char* kTitlePlaceholder = "请输入游记标题";
constexpr const char* kNoTitle = "请输入游记标题";
constexpr const char* kTitleSpace = "标题首字母不能为空格";
constexpr const char* kNoContent = "请输入游记内容";
// How far the form is lifted while the text is edited, before the bound set by kContentTopMargin.
constexpr double kContentSlide = 135;
// The lift stops short of taking the top of the text box (where the typing
// starts) under the navigation bar.
constexpr double kContentTopMargin = 5;
const ui::Color kPlaceholderGrey = ui::rgb(170, 170, 170);
// Its top, 20 + 2 * 44 = 108, is also where the "内容：" caption sits, and the buttons' row is
// derived from its bottom.
const ui::Rect kContent(100, 20 + 2 * 44, 200, 130);

}  // namespace

WDRAddPersonalTravelNoteController::WDRAddPersonalTravelNoteController(AppContext& app) : app_(app) {
  setTitle(kTitle);
}

std::optional<std::string> WDRAddPersonalTravelNoteController::refusal(const std::string& title,
                                                                       const std::string& content) {
  // The checks run in order, so an empty title is reported before an empty text; a title such as "
  // Trip" gives kTitleSpace.
  if (title.empty()) return kNoTitle;
  if (title.front() == ' ') return kTitleSpace;
  // The grey placeholder counts as no text, since the box holds it until its editing starts.
  if (content.empty() || content == kContentPlaceholder) return kNoContent;
  return std::nullopt;
}

void WDRAddPersonalTravelNoteController::viewDidLoad() {
  // The usual back button, closing the form instead of going back a screen.
  auto close = std::make_shared<ui::Button>(ui::Rect(0, 0, ui::BackButton::kWidth, ui::BackButton::kHeight));
  close->setBackgroundImage(ui::Image::named(ui::BackButton::kImage));
  close->setTitle(ui::BackButton::kTitle);
  close->setTitleFont(ui::Font::boldSystem(14));
  close->setAccessibilityLabel("关闭");
  close->addTarget(ui::ControlEvent::TouchUpInside,
                   [this](ui::Control&) { dismissModalViewController(true); });
  navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withView(close));
  setSkinBackground(*view());
  buildForm();

  // Without a stored id cityId_ stays 0, and strtoll gives 0 for text that is not a number.
  if (auto stored = WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey))
    cityId_ = std::strtoll(stored->c_str(), nullptr, 10);
  ui::showWaitView(std::string(kLoading));
  // The lookup function and the id go into the worker's task by copy, with the id narrowed to 32
  // bits for cityName; an unset cityName gives no name, shown as an empty city.
  load_.run([name = app_.services<PersonalServices>().cityName,
             city = static_cast<std::int32_t>(cityId_)] { return name ? name(city) : std::nullopt; },
            [this](std::optional<std::string> name) {
              ui::removeWaitView();
              cityName_ = name.value_or("");
              // cityName_ is kept so that a form rebuilt by "重置" shows the name without another
              // lookup.
              city_->setText(cityName_);
            },
            [] { ui::removeWaitView(); });
}

void WDRAddPersonalTravelNoteController::buildForm() {
  // Rebuilding replaces the old form view with all its fields, which is how a reset clears the
  // title and restores the placeholder.
  if (form_) form_->removeFromSuperview();
  form_ = std::make_shared<ui::View>(view()->bounds());
  form_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  form_->setBackgroundColor(ui::kClear);
  view()->addSubview(form_);

  title_ = MemberForm::addField(*form_, 0, "标题", kTitlePlaceholder);
  title_->setFont(ui::Font::system(14));
  title_->setDelegate(this);
  city_ = MemberForm::addValue(*form_, 1, "城市");
  city_->setText(cityName_);
  auto caption = std::make_shared<ui::Label>(ui::Rect(15, kContent.y(), 85, 31));
  caption->setFont(ui::Font::boldSystem(style::kFormFontSize));
  caption->setText("内容：");
  form_->addSubview(caption);
  content_ = std::make_shared<ui::TextView>(kContent);
  content_->setText(kContentPlaceholder);
  content_->setTextColor(kPlaceholderGrey);
  content_->setFont(ui::Font::system(15));
  content_->setAccessibilityLabel("内容");
  content_->setDelegate(this);
  // A framed white box, so the empty field can be seen on the background.
  content_->setBackgroundColor(ui::kWhite);
  content_->setBorder(1, ui::rgb(191, 191, 191));
  content_->setCornerRadius(6);
  form_->addSubview(content_);

  // A fractional row index: the row, in the form's row units, whose top is 10 points below the
  // text box; both buttons are added at row 0 and then moved there.
  const double buttonsRow = (kContent.maxY() + 10 - style::kFormTop) / style::kRowStep;
  auto reset = MemberForm::addButton(*form_, 0, 20, "重置", [this] { buildForm(); });
  auto send = MemberForm::addButton(*form_, 0, 170, "提交", [this] { submit(); });
  for (const auto& button : {reset, send}) {
    auto frame = button->frame();
    button->setFrame(
        ui::Rect(frame.x(), style::kFormTop + buttonsRow * style::kRowStep, frame.width(), frame.height()));
  }
}

void WDRAddPersonalTravelNoteController::submit() {
  // Both fields give up focus and the "完成" button goes before the texts are read.
  endEditing();
  const std::string title = title_->text();
  const std::string content = content_->text();
  if (auto refused = refusal(title, content)) {
    ui::showMessage(style::kAlertTitle, *refused, style::kAlertButton);
    return;
  }
  ui::showWaitView(std::nullopt);
  auto& services = app_.services<PersonalServices>();
  send_.run(
      [member = services.currentMember, add = services.addTravelNote, city = cityId_, title, content] {
        auto who = member ? member() : std::nullopt;
        if (!who || !add) return std::string(WDRTravelNoteService::kFailed);
        return add(*who, city, title, content);
      },
      [this](std::string message) {
        ui::removeWaitView();
        auto alert = ui::showMessage(style::kAlertTitle, message, style::kAlertButton);
        // Only the success message closes the form, once its alert's button is pressed; any other
        // message leaves the form with what was typed.
        if (message == WDRTravelNoteService::kAdded) {
          alert->onButton = [this](int) { dismissModalViewController(true); };
        }
      },
      [] {
        ui::removeWaitView();
        // A task that fails shows the same failure message as a missing member.
        ui::showMessage(style::kAlertTitle, WDRTravelNoteService::kFailed, style::kAlertButton);
      });
}

void WDRAddPersonalTravelNoteController::endEditing() {
  title_->resignFirstResponder();
  content_->resignFirstResponder();
  showDone(false);
}

void WDRAddPersonalTravelNoteController::showDone(bool shown) {
  navigationItem().setRightBarButtonItem(
      shown ? ui::BarButtonItem::withTitle("完成", [this] { endEditing(); }) : nullptr);
}

void WDRAddPersonalTravelNoteController::slide(double offset) {
  auto form = form_;
  // Moving the form's bounds origin down by offset shifts its content up by that much; an offset
  // of 0 puts it back.
  ui::Animator::current().animate(style::kSlideSeconds, [&] { form->setBoundsOrigin(ui::Point{0, offset}); });
}

void WDRAddPersonalTravelNoteController::textFieldDidBeginEditing(ui::TextField&) {
  showDone(true);
}

void WDRAddPersonalTravelNoteController::textFieldDidEndEditing(ui::TextField&) {
  showDone(false);
}

bool WDRAddPersonalTravelNoteController::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}

void WDRAddPersonalTravelNoteController::textViewDidBeginEditing(ui::TextView& text) {
  showDone(true);
  // The placeholder is cleared on the first edit and the text turns black; text already typed is
  // kept.
  if (text.text() == kContentPlaceholder) {
    text.setText("");
    text.setTextColor(ui::kBlack);
    text.setFont(ui::Font::system(15));
  }
  // The lift is min(135, 108 - 5) = 103, which leaves the box's top 5 points below the form's top.
  slide(std::min(kContentSlide, kContent.y() - kContentTopMargin));
}

void WDRAddPersonalTravelNoteController::textViewDidEndEditing(ui::TextView&) {
  showDone(false);
  // Ending the text edit puts the form back in place.
  slide(0);
}

}  // namespace wandora
