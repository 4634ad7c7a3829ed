/*
 * A view controller that appends "name.event" entries to a caller-owned log for load and for each
 * appear and disappear callback, and uses its name as its title, so tests can check lifecycle
 * order across screens.
 */
#pragma once

#include <string>
#include <vector>

#include "ui/ViewController.h"

// A screen that writes its lifecycle events into a shared log.
class RecordingController : public ui::ViewController {
 public:
  RecordingController(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
    setTitle(name_);
  }
  void viewDidLoad() override { log_.push_back(name_ + ".load"); }
  void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

 private:
  std::string name_;
  // This is a reference, so the log must outlive the controller.
  std::vector<std::string>& log_;
};
