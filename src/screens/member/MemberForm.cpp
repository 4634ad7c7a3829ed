#include "screens/member/MemberForm.h"

#include "screens/member/MemberStyle.h"
#include "ui/Alert.h"

namespace wandora {
namespace {

namespace style = member_style;

ui::Rect inRow(const ui::Rect& frame, int row) {
  return ui::Rect(frame.x(), style::kFormTop + row * style::kRowStep, frame.width(), frame.height());
}

std::shared_ptr<ui::Label> addCaption(ui::View& parent, int row, const std::string& caption) {
  auto label = std::make_shared<ui::Label>(inRow(style::kFormLabel, row));
  label->setFont(ui::Font::boldSystem(style::kFormFontSize));
  label->setText(caption + "：");
  parent.addSubview(label);
  return label;
}

}  // namespace

std::shared_ptr<ui::TextField> MemberForm::addField(ui::View& parent, int row, const std::string& caption,
                                                    const std::string& placeholder, bool secure,
                                                    std::shared_ptr<ui::Label>* captionLabel) {
  auto label = addCaption(parent, row, caption);
  if (captionLabel) *captionLabel = label;
  auto field = std::make_shared<ui::TextField>(inRow(style::kFormField, row));
  field->setBorderStyle(ui::BorderStyle::RoundedRect);
  field->setFont(ui::Font::system(style::kFormFontSize));
  field->setPlaceholder(placeholder);
  field->setSecureTextEntry(secure);
  field->setAccessibilityLabel(caption);
  parent.addSubview(field);
  return field;
}

std::shared_ptr<ui::Label> MemberForm::addValue(ui::View& parent, int row, const std::string& caption) {
  addCaption(parent, row, caption);
  auto value = std::make_shared<ui::Label>(inRow(style::kFormField, row));
  value->setFont(ui::Font::system(style::kFormFontSize));
  parent.addSubview(value);
  return value;
}

std::shared_ptr<ui::Button> MemberForm::addButton(ui::View& parent, int row, double x,
                                                  const std::string& title, std::function<void()> action) {
  auto button = std::make_shared<ui::Button>(ui::Rect(x, style::kFormTop + row * style::kRowStep,
                                                      style::kFormButton.width, style::kFormButton.height),
                                             ui::ButtonType::Custom);
  button->setTitle(title);
  button->setTitleColor(ui::kWhite);
  button->setTitleFont(ui::Font::boldSystem(style::kFormFontSize));
  button->setBackgroundImage(ui::Image::named("btnBackgroud1.png"));
  button->addTarget(ui::ControlEvent::TouchUpInside,
                    [action = std::move(action)](ui::Control&) { action(); });
  parent.addSubview(button);
  return button;
}

void MemberForm::tell(const std::optional<std::string>& message) {
  ui::showMessage(style::kAlertTitle, message ? *message : std::string(style::kNoAnswer),
                  style::kAlertButton);
}

}  // namespace wandora
