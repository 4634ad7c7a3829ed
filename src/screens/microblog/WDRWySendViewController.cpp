/*
 * Handles the NetEase share composer, with the authorisation flow coming from
 * AuthorisedShareComposer. send refuses a repeat of the last shared text, shows a wait view and
 * reports the share through reportThen, which then calls publish. publish checks for a repeat
 * again, optionally uploads the picture, posts on a worker and passes a Published value back.
 * There, a sent outcome stores the text and clears the editor.
 */
#include "screens/microblog/WDRWySendViewController.h"

#include "platform/Bitmap.h"
#include "screens/common/AppContext.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"
#include "screens/microblog/WDRWyViewController.h"
#include "server/WDRAppCache.h"
#include "server/WDRMicroBoService.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "ui/Alert.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace ms = microblog_style;

namespace {

// What a publish came to, with the full text to keep on success.
struct Published {
  // The full text travels with the result, so what is stored is the text built when publish ran,
  // not the editor's later content.
  WDRMicroblogResult result;
  std::string full;
};

}  // namespace

// The base is told the service, the screen title and the send button's title.
WDRWySendViewController::WDRWySendViewController(AppContext& app, const ShareArguments& args)
    : AuthorisedShareComposer(app, args, share_text::Service::kNetEase, ms::kNetEaseShareTitle,
                              ms::kSendButton) {}

void WDRWySendViewController::viewDidLoad() {
  ShareComposerController::viewDidLoad();
  // The topic is fetched once the base has built the view.
  fetchTopic();
}

bool WDRWySendViewController::accountBound() const {
  // The account counts as bound whenever a token is kept.
  return app_.services<MicroblogServices>().netEaseHasToken();
}

std::shared_ptr<MicroblogAuthController> WDRWySendViewController::makeAuthorisation() {
  return std::make_shared<WDRWyViewController>(app_, false);
}

void WDRWySendViewController::send() {
  // The last shared text is refused before anything is asked of a server.
  if (WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kNetEaseLastText) ==
      text() + WDRMicroblogAccounts::kNetEaseMentions) {
    ui::showMessage(ms::kAlertTitle, kRepeated, ms::kOk);
    return;
  }
  ui::showWaitView(ms::kNetEaseWaitText);
  // The share is reported with the stored account id, and publish runs afterwards.
  reportThen(WDRMicroBoService::kTypeNetEase,
             WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kNetEaseId), [this] { publish(); });
}

void WDRWySendViewController::publish() {
  const std::string typed = text();
  const std::string full = typed + WDRMicroblogAccounts::kNetEaseMentions;
  // The check runs again at publish time. A repeat removes the wait view that send showed.
  if (WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kNetEaseLastText) == full) {
    ui::removeWaitView();
    ui::showMessage(ms::kAlertTitle, kRepeated, ms::kOk);
    return;
  }
  ui::showWaitView(ms::kNetEaseWaitText);
  const auto& services = app_.services<MicroblogServices>();
  runPublish(
      [upload = services.netEaseUpload, post = services.netEasePublish, typed, full, file = picture()] {
        std::string status = full;
        if (file) {
          // The picture goes up as PNG first; its address joins the text.
          std::optional<std::string> url;
          if (auto bitmap = platform::decodeBitmapFile(*file)) {
            auto png = platform::encodePng(*bitmap);
            url = upload(std::string(png.begin(), png.end()));
          }
          // With a picture the text is rebuilt, for example typed "hi", address "U" and mentions
          // "M" give "hiU M". When the upload fails it becomes "hi M". Without a picture the text
          // is "hiM".
          status = url ? typed + *url + " " + WDRMicroblogAccounts::kNetEaseMentions
                       : typed + " " + WDRMicroblogAccounts::kNetEaseMentions;
        }
        return Published{post(status), full};
      },
      [this](Published published) {
        const auto outcome = share_text::outcomeOf(share_text::Service::kNetEase, published.result);
        // Only a sent outcome stores the text as the last shared one and empties the editor.
        if (outcome == share_text::Outcome::kSent) {
          WDRAppCache::setStoreCacheValue(published.full, WDRMicroblogAccounts::kNetEaseLastText);
          textView_->setText("");
        }
        // The callback given to tellPublished forgets the account through switchNetEase and starts
        // authorise again.
        tellPublished(outcome, ms::kAlertTitle, kSent, [this] {
          WDRMicroblogAccounts::switchNetEase();
          authorise();
        });
      });
}

}  // namespace wandora
