#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/View.h"

namespace wandora {

// The pieces the member forms are made of: a captioned text field in row r
// and a button under the rows.
struct MemberForm {
  static std::shared_ptr<ui::TextField> addField(ui::View& parent, int row, const std::string& caption,
                                                 const std::string& placeholder, bool secure = false,
                                                 std::shared_ptr<ui::Label>* captionLabel = nullptr);
  static std::shared_ptr<ui::Label> addValue(ui::View& parent, int row, const std::string& caption);
  static std::shared_ptr<ui::Button> addButton(ui::View& parent, int row, double x, const std::string& title,
                                               std::function<void()> action);
  // The message alert ("温馨提示" / "确定"); the no-answer text for none.
  static void tell(const std::optional<std::string>& message);
};

}  // namespace wandora
