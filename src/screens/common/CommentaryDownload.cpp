#include "screens/common/CommentaryDownload.h"

#include <memory>

#include "platform/Context.h"
#include "platform/HttpClient.h"

namespace wandora {

bool downloadCommentary(const std::string& url, const std::string& file,
                        const std::function<void(double fraction)>& progress) {
  platform::DownloadRequest request;
  request.url = url;
  request.destination = file;
  request.resume = true;
  auto result = platform::ctx().http->download(
      request,
      [progress](const platform::DownloadProgress& p) {
        if (progress && p.total > 0) progress(static_cast<double>(p.received) / static_cast<double>(p.total));
      },
      std::make_shared<platform::CancelToken>());
  return result.ok;
}

}  // namespace wandora
