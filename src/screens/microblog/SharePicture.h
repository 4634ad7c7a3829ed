#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ActionSheet.h"
#include "ui/ImagePicker.h"

namespace wandora::share_picture {

// The sheet that asks where a post's picture comes from: "拍照" and
// "用户相册", each only when the device has that source, and "取消".
// `chosen` gets the source picked; cancelling calls nothing.
std::shared_ptr<ui::ActionSheet> sourceSheet(std::function<void(ui::ImagePickerSource)> chosen);

// Where a new picture is kept: the documents folder, named by the date and
// time ("yyyyMMddHHmmss.png").
std::string newFile();

// Scales the picked picture down and writes it to `file` as a JPEG; the
// file, or none when the picture cannot be read or the file written. Slow:
// run it off the interface thread.
std::optional<std::string> write(const std::vector<std::uint8_t>& image, const std::string& file);

}  // namespace wandora::share_picture
