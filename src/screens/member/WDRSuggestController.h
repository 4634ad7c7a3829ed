#pragma once

#include <memory>
#include <optional>
#include <string>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// "意见反馈": any user sends a suggestion, with an e-mail address if he
// wants an answer.
class WDRSuggestController : public ui::ViewController,
                             private ui::TextFieldDelegate,
                             private ui::TextViewDelegate {
 public:
  explicit WDRSuggestController(AppContext& app);

  void viewDidLoad() override;

  // The refusal of a suggestion and address before sending; none when they may go.
  static std::optional<std::string> refusal(const std::string& text, const std::string& email);

 private:
  void submit();
  void slide(double offset);
  void textFieldDidBeginEditing(ui::TextField&) override;
  void textFieldDidEndEditing(ui::TextField&) override;
  bool textFieldShouldReturn(ui::TextField&) override;
  void textViewDidBeginEditing(ui::TextView&) override;
  void textViewDidEndEditing(ui::TextView&) override;

  AppContext& app_;
  std::shared_ptr<ui::TextView> text_;
  std::shared_ptr<ui::TextField> email_;
  ScreenLifetime lifetime_;
  BackgroundWork send_{lifetime_};
};

}  // namespace wandora
