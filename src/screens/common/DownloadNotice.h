#pragma once

#include <string>

#include "platform/HttpClient.h"

namespace wandora::download_notice {

// Told when a whole answer was not the file asked for: behind the login
// page of a hotel's or airport's Wi-Fi every address answers with that page.
// The file is not broken, nor the city: the network did not answer as
// expected, and the file is asked for again later.
inline constexpr const char* kUnexpectedAnswer =
    "网络应答异常：收到的不是所需的文件。若正在使用酒店、机场等无线网络，请先在浏览器中完成登录，稍后将重新获"
    "取";
// Told when a file could not be written because the device is full.
inline constexpr const char* kNoSpace = "存储空间不足，文件未能保存，请清理手机空间后再试";

// The sentence for a download that brought nothing: the network's or the
// device's trouble when that was the cause, otherwise the screen's own text.
std::string failureText(platform::DownloadFailure failure, const std::string& ordinary);

// For downloads nobody waits for in particular (pictures): a network that
// answers with something else, or a full device, is told in a transient
// message at most once a minute; other failures stay silent.
void tellTrouble(platform::DownloadFailure failure);

}  // namespace wandora::download_notice
