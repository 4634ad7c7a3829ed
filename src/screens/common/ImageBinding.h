#pragma once

#include <memory>
#include <string>

#include "core/WDRImageCache.h"
#include "ui/ImageView.h"

namespace wandora {

// A cache picture as the toolkit shows it.
ui::Image toImage(const CachedPicture& picture);

// Shows the cached picture of the address or starts its download. The
// download keeps the view alive; when it ends the view takes the picture only
// if it still waits for that address (a reused row may have moved on).
void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                     const ui::Image& placeholder = {});
// The same with the microblog cache key and offline picture.
void setWBImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                       const ui::Image& placeholder = {});

}  // namespace wandora
