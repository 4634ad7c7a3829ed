#pragma once

namespace wandora {

// A page of the home pager is told when it comes into view.
class HomePage {
 public:
  virtual ~HomePage() = default;
  virtual void pageWillShow() {}
};

}  // namespace wandora
