#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/View.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// Writes a travel note in the current city: a title and a text, checked
// before they are sent. Presented modally; a note the server took closes
// it, any other answer is shown and what was typed stays.
class WDRAddPersonalTravelNoteController : public ui::ViewController,
                                           private ui::TextFieldDelegate,
                                           private ui::TextViewDelegate {
 public:
  static constexpr const char* kContentPlaceholder = "请输入游记内容";

  explicit WDRAddPersonalTravelNoteController(AppContext& app);

  void viewDidLoad() override;

  // The refusal of a title and text before sending; none when they may go.
  static std::optional<std::string> refusal(const std::string& title, const std::string& content);

 private:
  void buildForm();
  void submit();
  void endEditing();
  void showDone(bool shown);
  void slide(double offset);
  void textFieldDidBeginEditing(ui::TextField&) override;
  void textFieldDidEndEditing(ui::TextField&) override;
  bool textFieldShouldReturn(ui::TextField&) override;
  void textViewDidBeginEditing(ui::TextView&) override;
  void textViewDidEndEditing(ui::TextView&) override;

  AppContext& app_;
  std::int64_t cityId_ = 0;
  std::string cityName_;
  std::shared_ptr<ui::View> form_;
  std::shared_ptr<ui::TextField> title_;
  std::shared_ptr<ui::Label> city_;
  std::shared_ptr<ui::TextView> content_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  BackgroundWork send_{lifetime_};
};

}  // namespace wandora
