#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/common/ShareMenu.h"
#include "screens/microblog/ShareText.h"
#include "server/WDRGambit.h"
#include "store/records/WDRImg.h"
#include "ui/ActionSheet.h"
#include "ui/Button.h"
#include "ui/ImagePicker.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScreenHelpers.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// What the three share screens have in common: the content (a hotspot or a
// note, the channel), the topic fetched once per screen, the text view with
// its limits, the picture slot with the picture chooser ("插入图片") and, on
// the Sina and Tencent screens, the camera button. The service's own send
// is the subclass's.
class ShareComposerController : public ui::ViewController,
                                protected ui::TextViewDelegate,
                                protected ui::ImagePickerDelegate {
 public:
  ShareComposerController(AppContext& app, const ShareArguments& args, share_text::Service service,
                          std::string title, std::string sendTitle);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // The content, as the screen was opened with it.
  const WDRHotspot& hotspot() const { return args_.hotspot; }
  const WDRNote& note() const { return args_.note; }
  bool isHotspot() const { return args_.isHotspot; }
  const WDRGambit& gambits() const { return gambit_; }
  const std::vector<WDRImg>& imageArray() const;

 protected:
  virtual void send() = 0;

  // Fetches the topic under the waiting indicator (once per screen), then
  // prefills the text.
  void fetchTopic();
  bool topicFetched() const { return topicFetched_; }
  // With a topic the share is reported to the guide server first; `go` runs
  // only when the server allows it, otherwise "发送失败" is shown.
  void reportThen(int weiboType, const std::optional<std::string>& weiboId, std::function<void()> go);

  std::string text() const { return textView_->text(); }
  void setText(const std::string& text);
  // The chosen picture file, if any.
  const std::optional<std::string>& picture() const { return picture_; }
  // Leaves the screen.
  void goBack();

  // Runs the service's publish on the send work. Once the wait view is gone
  // `done` gets what the publish came to; a publish that failed tells that no
  // answer came.
  template <typename Publish, typename Done>
  void runPublish(Publish publish, Done done) {
    sendWork_.run(
        std::move(publish),
        [done = std::move(done)](auto result) {
          ui::removeWaitView();
          done(std::move(result));
        },
        [] {
          ui::removeWaitView();
          tellNoAnswer();
        });
  }
  // Tells the user what a publish came to: sent, `sentText` in an alert
  // titled `sentTitle` whose button leaves the screen; refused, that the
  // share failed; no answer, that nothing went out (the screen stays). A
  // token the service no longer takes runs `rebind` instead.
  void tellPublished(share_text::Outcome outcome, const std::string& sentTitle, const std::string& sentText,
                     const std::function<void()>& rebind);
  // `text` in an alert titled `title` whose button leaves the screen.
  void tellThenLeave(const std::string& title, const std::string& text);
  // The share did not go out for want of an answer; the screen stays.
  static void tellNoAnswer();
  // The text as prefilled for this service.
  virtual std::string prefilledText() const;

  // Text limits: the 140 cut and the counter (Sina, Tencent), the refusal
  // of insertions after position 120 (Tencent, NetEase).
  bool shouldChangeText(ui::TextView&, ui::TextRange range, const std::string& replacement) override;
  void textViewDidChange(ui::TextView&) override;
  void didFinishPicking(ui::ImagePicker&, const std::vector<std::uint8_t>& image) override;
  void didCancel(ui::ImagePicker&) override;

  AppContext& app_;
  ShareArguments args_;
  share_text::Service service_;
  ScreenLifetime lifetime_;
  BackgroundWork topicWork_{lifetime_};
  BackgroundWork sendWork_{lifetime_};
  BackgroundWork pictureWork_{lifetime_};
  WDRGambit gambit_;
  std::shared_ptr<ui::TextView> textView_;
  std::shared_ptr<ui::Label> counter_;
  std::shared_ptr<ui::ImageView> pictureSlot_;
  std::shared_ptr<ui::BarButtonItem> sendItem_;

 private:
  void updateLimits();
  void choosePicture();
  void askCamera();
  void usePicture(const std::string& file);

  std::string sendTitle_;
  bool topicFetched_ = false;
  std::optional<std::string> picture_;
  std::shared_ptr<ui::ActionSheet> sheet_;
  std::shared_ptr<ui::ImagePicker> picker_;
};

}  // namespace wandora
