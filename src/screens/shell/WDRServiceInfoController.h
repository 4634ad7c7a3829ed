/*
 * Declares the terms screen. textView() dereferences text_, so it is valid only after viewDidLoad
 * has created it.
 */
#pragma once

#include <memory>

#include "ui/TextView.h"
#include "ui/ViewController.h"

namespace wandora {

// The terms of service, read-only.
class WDRServiceInfoController : public ui::ViewController {
 public:
  static const char* const kTerms;

  WDRServiceInfoController();
  void viewDidLoad() override;
  ui::TextView& textView() { return *text_; }

 private:
  std::shared_ptr<ui::TextView> text_;
};

}  // namespace wandora
