/*
 * Answers every plain request, multipart post and download at once with the kError message,
 * without any network activity. Downloads also report DownloadFailure::kNetwork.
 */
#include "platform/HttpClient.h"

namespace platform {

HttpResponse OfflineHttpClient::send(const HttpRequest&) {
  HttpResponse response;
  response.error = kError;
  return response;
}

HttpResponse OfflineHttpClient::postMultipart(const std::string&, const std::vector<MultipartPart>&, double) {
  HttpResponse response;
  response.error = kError;
  return response;
}

DownloadResult OfflineHttpClient::download(const DownloadRequest&,
                                           const std::function<void(const DownloadProgress&)>&,
                                           const std::shared_ptr<CancelToken>&) {
  DownloadResult result;
  result.error = kError;
  result.failure = DownloadFailure::kNetwork;
  return result;
}

}  // namespace platform
