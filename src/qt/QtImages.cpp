/*
 * Turns the model's pictures into pixmaps through one shared instance. Inline bytes are decoded on
 * every call and never cached, while files and named resources are loaded once and kept under a
 * key built from their source.
 */
#include "qt/QtImages.h"

#include "platform/Context.h"

namespace qt {

QtImages& QtImages::shared() {
  static QtImages images;
  return images;
}

QPixmap QtImages::pixmap(const ui::Image& image) {
  if (!image.bytes.empty()) {
    QPixmap pixmap;
    pixmap.loadFromData(image.bytes.data(), static_cast<uint>(image.bytes.size()));
    return pixmap;
  }
  const std::string key = image.resourceName.empty() ? "file:" + image.file : "res:" + image.resourceName;
  // With both names empty only the prefix is left, so the result is a null pixmap that is not
  // cached.
  if (key == "file:" || key == "res:") return {};
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  QPixmap pixmap;
  if (!image.file.empty()) {
    pixmap.load(QString::fromStdString(image.file));
  } else {
    const auto root = root_.empty() ? platform::ctx().resources : root_;
    for (const auto& candidate : {root / image.resourceName, root / "images" / image.resourceName}) {
      if (std::filesystem::exists(candidate) && pixmap.load(QString::fromStdString(candidate.string())))
        break;
    }
  }
  // A failed load is cached too, as a null pixmap, so it is not tried again.
  cache_[key] = pixmap;
  return pixmap;
}

}  // namespace qt
