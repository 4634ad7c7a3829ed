#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace ui {

// A main-loop timer, as screens use it: it keeps itself alive while it is
// scheduled (like the platform's timers), until invalidated or, when not
// repeating, fired.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  static std::shared_ptr<Timer> scheduled(double interval, bool repeats, std::function<void(Timer&)> fn);
  ~Timer();

  void invalidate();
  bool isValid() const { return id_ != 0; }
  double interval() const { return interval_; }
  // Runs the action now (a repeating timer stays scheduled).
  void fire();

 private:
  Timer() = default;
  std::uint64_t id_ = 0;
  double interval_ = 0;
  bool repeats_ = false;
  std::function<void(Timer&)> fn_;
  std::shared_ptr<Timer> self_;
};

}  // namespace ui
