/*
 * Downloads commentary audio through the platform HTTP client and checks commentary files already
 * on disk, both expecting audio content. downloadCommentary turns the client's result into a
 * CommentaryFetch, keeping the client's failure reason. keepCommentary checks a file's signature
 * and deletes a file that is not audio, so the next download starts from nothing.
 */
#include "screens/common/CommentaryDownload.h"

#include <filesystem>
#include <memory>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/MediaSignature.h"

namespace wandora {

CommentaryFetch downloadCommentary(const std::string& url, const std::string& file,
                                   const std::function<void(double fraction)>& progress) {
  platform::DownloadRequest request;
  request.url = url;
  request.destination = file;
  request.resume = true;
  request.expect = platform::ExpectedContent::kAudio;
  auto result = platform::ctx().http->download(
      request,
      [progress](const platform::DownloadProgress& p) {
        // Progress is reported only when the total size is known: 512 of 2048 bytes gives 0.25,
        // and a total of 0 reports nothing, so there is no division by zero.
        if (progress && p.total > 0) progress(static_cast<double>(p.received) / static_cast<double>(p.total));
      },
      std::make_shared<platform::CancelToken>());
  // Empty braces build CommentaryFetch(true), which reads as success.
  if (result.ok) return {};
  platform::log().warn("commentary download failed: {} {}", url, result.error);
  // failed() keeps the client's reason; a reason of kNone becomes kNetwork, so the result still
  // tests false.
  return CommentaryFetch::failed(result.failure);
}

bool keepCommentary(const std::string& file) {
  std::error_code ec;
  // The error_code overloads report errors instead of throwing, so a missing or unreadable file
  // simply gives false.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
  auto why = platform::unexpectedContent(file, platform::ExpectedContent::kAudio,
                                         platform::ContentCheck::kSignature);
  // No reason means the signature matched audio.
  if (!why) return true;
  // A failed removal is ignored; the file is still reported as unusable.
  std::filesystem::remove(file, ec);
  platform::log().warn("commentary removed, it is {}: {}", *why, file);
  return false;
}

}  // namespace wandora
