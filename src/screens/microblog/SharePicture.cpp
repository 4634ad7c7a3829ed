/*
 * Helpers for the composer's camera path, used in order. sourceSheet offers only the sources the
 * device has and reports the pick. newFile names a file in the documents folder from the local
 * time. write decodes the picked bytes, scales them with WDRImageCache::customImg, encodes them as
 * JPEG and writes them to that file.
 */
#include "screens/microblog/SharePicture.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/WDRImageCache.h"
#include "core/WDRSysConfig.h"
#include "platform/Bitmap.h"
#include "screens/microblog/MicroblogStyle.h"

namespace wandora::share_picture {

namespace ms = microblog_style;

std::shared_ptr<ui::ActionSheet> sourceSheet(std::function<void(ui::ImagePickerSource)> chosen) {
  std::vector<std::string> choices;
  if (ui::ImagePicker::isSourceAvailable(ui::ImagePickerSource::Camera)) choices.push_back(ms::kTakePhoto);
  if (ui::ImagePicker::isSourceAvailable(ui::ImagePickerSource::SavedPhotosAlbum))
    choices.push_back(ms::kSavedPhotos);
  auto sheet =
      std::make_shared<ui::ActionSheet>("", nullptr, std::string(ms::kCancel), std::nullopt, choices);
  // The callback holds the sheet weakly, so the sheet does not keep itself alive. The source is
  // told apart by the tapped button's title: any non-cancel title other than the take-photo one
  // means the saved album.
  sheet->onButton = [chosen = std::move(chosen), weak = std::weak_ptr<ui::ActionSheet>(sheet)](int index) {
    auto shown = weak.lock();
    if (!shown || index == shown->cancelButtonIndex()) return;
    chosen(shown->buttonTitleAt(index) == ms::kTakePhoto ? ui::ImagePickerSource::Camera
                                                         : ui::ImagePickerSource::SavedPhotosAlbum);
  };
  return sheet;
}

std::string newFile() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own tm. Names have one-second resolution, so two pictures made
  // within the same second get the same path.
  localtime_r(&now, &local);
  char name[32];
  std::strftime(name, sizeof name, "%Y%m%d%H%M%S.png", &local);
  return (std::filesystem::path(WDRSysConfig::getDocumentsPath()) / name).string();
}

std::optional<std::string> write(const std::vector<std::uint8_t>& image, const std::string& file) {
  auto bitmap = platform::decodeBitmap(image);
  if (!bitmap) return std::nullopt;
  auto bytes = platform::encodeJpeg(WDRImageCache::customImg(*bitmap));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that failed to open also leaves the stream failed, so that case returns nullopt too.
  if (!out) return std::nullopt;
  return file;
}

}  // namespace wandora::share_picture
