#include "screens/common/ImageBinding.h"

#include "platform/Log.h"
#include "screens/common/DownloadNotice.h"

namespace wandora {

ui::Image toImage(const CachedPicture& picture) {
  if (!picture.file.empty()) return ui::Image::fromFile(picture.file);
  if (!picture.resourceName.empty()) return ui::Image::named(picture.resourceName);
  return {};
}

namespace {

void bind(const std::shared_ptr<ui::ImageView>& view, const std::string& url, const ui::Image& placeholder,
          WDRImageCache::Key key) {
  if (!view) return;
  auto plan = WDRImageCache::plan(url, key);
  using Action = WDRImageCache::Plan::Action;
  switch (plan.action) {
    case Action::ShowCached:
    case Action::ShowOffline:
      view->setImageURL(url, toImage(plan.picture));
      return;
    case Action::KeepPlaceholder:
      view->setImageURL(url, placeholder.empty() ? view->image() : placeholder);
      return;
    case Action::Download:
      view->setImageURL(url, placeholder.empty() ? view->image() : placeholder);
      WDRImageCache::download(url, key,
                              WDRImageCache::Completion([view, url](const CachedPicture& picture,
                                                                    platform::DownloadFailure failure) {
                                if (!picture.empty()) view->deliverImage(url, toImage(picture));
                                // The placeholder stays; a login page or a full device is told.
                                download_notice::tellTrouble(failure);
                              }));
      return;
  }
}

}  // namespace

void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                     const ui::Image& placeholder) {
  bind(view, url, placeholder, WDRImageCache::Key::Ordinary);
}

void setWBImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                       const ui::Image& placeholder) {
  platform::log().info("url {}", url);
  bind(view, url, placeholder, WDRImageCache::Key::Microblog);
}

}  // namespace wandora
