#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/common/ScreenArguments.h"
#include "screens/guide/WDRImageScrollView.h"
#include "ui/ScrollView.h"
#include "ui/Toolbar.h"
#include "ui/ViewController.h"

namespace wandora {

// The full-screen photo viewer, presented modally: pages through pictures
// (addresses or local files) with a drag, zooms each with a pinch or a double
// tap; a single tap shows or hides the bar. In choose mode (value 1) "确定"
// hands the picture shown to the opener. Only the pages in view exist; the
// others are recycled. While the bar is hidden the viewer turns with the
// phone, keeping the page in view and each page's zoom and centre.
class WDRPhotoViewController : public ui::ViewController,
                               public WDRImageScrollViewDelegate,
                               private ui::ScrollViewDelegate {
 public:
  explicit WDRPhotoViewController(const PhotoArguments& args);

  void viewDidLoad() override;
  void hiddenSomeView(bool hidden) override;

  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) override;
  void willRotateToInterfaceOrientation(ui::InterfaceOrientation to, double duration) override;
  void willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation to, double duration) override;

 private:
  void tilePages();
  ui::Rect frameForPage(int index) const;
  void close();
  void choose();
  void scrollViewDidScroll(ui::ScrollView&) override { tilePages(); }

  std::vector<std::string> imageArray_;
  std::function<void(const std::string&)> chosen_;
  int value_ = 0;
  int firstIndex_ = 0;
  // The page in view before a rotation, and how far it was scrolled past.
  int firstVisiblePageIndexBeforeRotation_ = 0;
  double percentScrolledIntoFirstVisiblePage_ = 0;
  std::shared_ptr<ui::Toolbar> toolbar_;
  std::shared_ptr<ui::ScrollView> paging_;
  std::vector<std::shared_ptr<WDRImageScrollView>> visible_, recycled_;
};

}  // namespace wandora
