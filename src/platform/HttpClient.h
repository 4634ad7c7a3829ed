#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MediaSignature.h"

namespace platform {

class MainLoop;
class Workers;

// Response header names are kept in lower case.
using HttpHeaders = std::map<std::string, std::string>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 30.0;
};

struct HttpResponse {
  long status = 0;  // 0 when no answer arrived
  std::string body;
  HttpHeaders headers;
  std::optional<std::string> error;  // transport error (no answer, time-out, refused)

  bool transportOk() const { return !error.has_value(); }
  bool success() const { return !error && status >= 200 && status < 300; }
  std::optional<std::string> header(const std::string& lowerName) const;
};

// One part of a multipart/form-data body.
struct MultipartPart {
  std::string name;
  std::string value;
  std::optional<std::string> filename;
  std::optional<std::string> contentType;
};

// A cancel switch shared between the caller and a running transfer.
class CancelToken {
 public:
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

 private:
  std::atomic<bool> cancelled_{false};
};

struct DownloadRequest {
  std::string url;
  std::filesystem::path destination;  // the final file; data goes to destination + ".tmp" first
  // Continue a partial ".tmp" with a Range request. The part is continued
  // only under the validator (ETag or Last-Modified) it was fetched with,
  // kept in destination + ".tmp.validator" and sent as If-Range; a part
  // without one starts again.
  bool resume = true;
  double connectTimeoutSeconds = 30.0;
  // A transfer that moves no data for this long is abandoned (0: never).
  double stallTimeoutSeconds = 60.0;
  std::vector<std::pair<std::string, std::string>> headers;
  // What the file must be. A complete answer that is something else (the
  // login page of a Wi-Fi network, an error text sent with 200, an empty
  // body) is dropped and reported as kUnexpectedContent.
  ExpectedContent expect = ExpectedContent::kAny;
};

// Why a download brought no file.
enum class DownloadFailure {
  kNone,
  kNetwork,            // no answer, time-out, an error status, a cut transfer
  kUnexpectedContent,  // a whole answer that is not what was asked for
  kNoSpace,            // the device ran out of space while writing
  kWriteFailed,        // another local write error
  kCancelled,
};

struct DownloadProgress {
  std::int64_t received = 0;  // bytes on disk, including a resumed part
  std::int64_t total = -1;    // expected size of the whole file, -1 when unknown
};

struct DownloadResult {
  bool ok = false;         // the complete file is at the destination
  bool cancelled = false;  // stopped by the token; the ".tmp" stays for a later resume
  bool resumed = false;    // the server continued the partial file (206)
  long status = 0;
  std::int64_t bytes = 0;  // size of the finished file (or of the part on disk)
  HttpHeaders headers;
  std::string error;
  DownloadFailure failure = DownloadFailure::kNone;  // set whenever ok is false
};

struct DownloadCallbacks {
  std::function<void(const DownloadProgress&)> progress;
  std::function<void(const DownloadResult&)> completion;
};

enum class Delivery {
  kMainLoop,  // callbacks are posted to the interface thread
  kCaller,    // callbacks run on the thread doing the transfer
};

// HTTP for the portable logic. Synchronous calls block the calling thread;
// never call them on the interface thread.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  virtual HttpResponse send(const HttpRequest& request) = 0;

  // A multipart/form-data POST with a random boundary that occurs in no part.
  virtual HttpResponse postMultipart(const std::string& url, const std::vector<MultipartPart>& parts,
                                     double timeoutSeconds) = 0;

  // Downloads into destination + ".tmp" and renames it when the server sent
  // the whole file with a 2xx status, every byte of it reached the disk and
  // it holds what the request expects. A partial ".tmp" is continued only when
  // the server answers 206 with a matching Content-Range; otherwise the file
  // starts again. Error pages never reach the destination. One transfer runs
  // per destination in this process: a second call for the same file waits
  // for the first and, when that one produced the file, returns it as done.
  virtual DownloadResult download(const DownloadRequest& request,
                                  const std::function<void(const DownloadProgress&)>& progress,
                                  const std::shared_ptr<CancelToken>& cancel) = 0;

  HttpResponse post(const std::string& url, std::string body, double timeoutSeconds,
                    const std::string& contentType = "application/x-www-form-urlencoded");
  HttpResponse get(const std::string& url, double timeoutSeconds);

  // Runs download() on a worker of `workers` and delivers progress and the
  // result as `delivery` says. Returns the token that cancels it.
  std::shared_ptr<CancelToken> startDownload(const DownloadRequest& request, DownloadCallbacks callbacks,
                                             Delivery delivery, Workers& workers, MainLoop& mainLoop);

  // A boundary text that occurs in none of the parts.
  static std::string makeBoundary(const std::vector<MultipartPart>& parts);
  static std::string multipartBody(const std::vector<MultipartPart>& parts, const std::string& boundary);
};

// libcurl, one easy handle per call.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  HttpResponse send(const HttpRequest& request) override;
  HttpResponse postMultipart(const std::string& url, const std::vector<MultipartPart>& parts,
                             double timeoutSeconds) override;
  DownloadResult download(const DownloadRequest& request,
                          const std::function<void(const DownloadProgress&)>& progress,
                          const std::shared_ptr<CancelToken>& cancel) override;
};

// The client of a run forced offline: every call fails at once as a transfer
// that found no network, and nothing leaves the machine.
class OfflineHttpClient final : public HttpClient {
 public:
  static constexpr const char* kError = "offline: the network is switched off for this run";
  HttpResponse send(const HttpRequest& request) override;
  HttpResponse postMultipart(const std::string& url, const std::vector<MultipartPart>& parts,
                             double timeoutSeconds) override;
  DownloadResult download(const DownloadRequest& request,
                          const std::function<void(const DownloadProgress&)>& progress,
                          const std::shared_ptr<CancelToken>& cancel) override;
};

// The HTTP client of the current context (a libcurl client when the context
// has none).
HttpClient& http();

// Ends every running libcurl transfer of the process (within about a second)
// and refuses new ones until allowTransfers(): used when the application
// quits, so no worker stays blocked in a request. A download stopped this way
// reports `cancelled` and keeps its ".tmp" for the next run.
void abortAllTransfers();
void allowTransfers();
bool transfersAborted();

// File beside a download's ".tmp" holding the validator it was fetched with.
std::filesystem::path validatorFile(const std::filesystem::path& destination);

}  // namespace platform
