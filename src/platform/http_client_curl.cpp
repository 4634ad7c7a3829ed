#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/TransferControl.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string trim(const std::string& text) {
  auto start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return {};
  auto end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

// Collects the headers of the last response (a redirect starts a new set).
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* headers = static_cast<HttpHeaders*>(user);
  std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    headers->clear();
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    (*headers)[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
  }
  return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

struct Easy {
  CURL* handle;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {0};
  Easy() : handle(curl_easy_init()) {
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  }
  ~Easy() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
  }
  void addHeader(const std::string& line) { headers = curl_slist_append(headers, line.c_str()); }
  std::string describe(CURLcode code) const {
    return error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(code));
  }
};

long timeoutMs(double seconds) {
  return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0L;
}

// "bytes 100-199/200" -> (100, 200); total is -1 for "*".
std::optional<std::pair<std::int64_t, std::int64_t>> parseContentRange(const std::string& value) {
  long long first = 0, last = 0;
  char total[32] = {0};
  if (std::sscanf(value.c_str(), "bytes %lld-%lld/%31s", &first, &last, total) != 3) return std::nullopt;
  std::int64_t whole = -1;
  if (total[0] != '*') whole = std::strtoll(total, nullptr, 10);
  return std::make_pair(static_cast<std::int64_t>(first), whole);
}

// The validator a part was fetched under: a strong ETag, else Last-Modified.
// Weak ETags are not allowed in If-Range.
std::string validatorOf(const HttpHeaders& headers) {
  if (auto it = headers.find("etag");
      it != headers.end() && !it->second.empty() && it->second.rfind("W/", 0) != 0)
    return it->second;
  if (auto it = headers.find("last-modified"); it != headers.end()) return it->second;
  return {};
}

std::string readValidator(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::getline(in, line);
  return line;
}

// Saved before any byte of the new part lands in the ".tmp" (the old one is
// removed first), so a part on disk is never paired with another version's
// validator.
void writeValidator(const fs::path& file, const std::string& validator) {
  if (validator.empty()) return;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << validator << '\n';
}

// State of one download attempt, shared with the libcurl callbacks.
struct Transfer {
  CURL* handle = nullptr;
  fs::path tmp;
  fs::path validator;
  std::int64_t offset = 0;  // bytes already on disk when the request went out
  std::int64_t base = 0;    // where the body lands in the file (offset when resuming, else 0)
  std::int64_t written = 0;
  std::int64_t total = -1;
  bool decided = false;
  bool toFile = false;
  bool resumed = false;
  bool writeFailed = false;
  int writeErrno = 0;  // errno of the failed write, 0 when unknown
  long status = 0;
  HttpHeaders headers;
  std::ofstream out;
  const std::function<void(const DownloadProgress&)>* progress = nullptr;
  CancelToken* cancel = nullptr;

  void decide() {
    decided = true;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) return;  // error pages are not saved
    std::int64_t length = -1;
    if (auto it = headers.find("content-length"); it != headers.end())
      length = std::strtoll(it->second.c_str(), nullptr, 10);
    auto range = headers.find("content-range");
    std::optional<std::pair<std::int64_t, std::int64_t>> parsed;
    if (range != headers.end()) parsed = parseContentRange(range->second);
    if (status == 206 && offset > 0 && parsed && parsed->first == offset) {
      resumed = true;
      base = offset;
      out.open(tmp, std::ios::binary | std::ios::app);
      total = parsed->second >= 0 ? parsed->second : (length >= 0 ? offset + length : -1);
    } else if (status == 206 && !(parsed && parsed->first == 0)) {
      // A part we did not ask for: unusable.
      return;
    } else {
      // The file starts again (also a 200 to a conditional Range request:
      // the file changed on the server).
      base = 0;
      std::error_code ec;
      fs::remove(validator, ec);
      out.open(tmp, std::ios::binary | std::ios::trunc);
      if (out.is_open()) writeValidator(validator, validatorOf(headers));
      total = parsed && parsed->second >= 0 ? parsed->second : length;
    }
    toFile = out.is_open();
    if (!toFile) failWrite();
  }

  void failWrite() {
    if (!writeFailed) writeErrno = errno;
    writeFailed = true;
  }
};

// A write that failed because the device is full is told apart, so the user
// can be told so. The stream layers may lose errno; a nearly full device
// counts as full then.
DownloadFailure writeFailure(int error, const fs::path& file) {
  if (error == ENOSPC || error == EDQUOT) return DownloadFailure::kNoSpace;
  std::error_code ec;
  const auto space = fs::space(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
  if (!ec && space.available < 64 * 1024) return DownloadFailure::kNoSpace;
  return DownloadFailure::kWriteFailed;
}

std::string describeWriteFailure(DownloadFailure failure, const fs::path& tmp) {
  return failure == DownloadFailure::kNoSpace ? "no space left on the device: could not write " + tmp.string()
                                              : "could not write " + tmp.string();
}

size_t onDownloadBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (!t->decided) t->decide();
  if (!t->toFile) return size * count;  // discard the body of an error answer
  t->out.write(data, static_cast<std::streamsize>(size * count));
  if (!t->out) {
    t->failWrite();
    return 0;
  }
  t->written += static_cast<std::int64_t>(size * count);
  if (t->progress && *t->progress) (*t->progress)(DownloadProgress{t->base + t->written, t->total});
  return size * count;
}

int onDownloadProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (transfersAborted()) return 1;
  return t->cancel != nullptr && t->cancel->cancelled() ? 1 : 0;
}

// Ends a plain request when the application quits.
int onRequestProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return transfersAborted() ? 1 : 0;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
  globalInit();
}

HttpResponse CurlHttpClient::send(const HttpRequest& request) {
  HttpResponse response;
  if (transfersAborted()) {
    response.error = "aborted: the application is quitting";
    return response;
  }
  Easy easy;
  curl_easy_setopt(easy.handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy.handle, CURLOPT_TIMEOUT_MS, timeoutMs(request.timeoutSeconds));
  if (request.method == "POST") {
    curl_easy_setopt(easy.handle, CURLOPT_POST, 1L);
    curl_easy_setopt(easy.handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy.handle, CURLOPT_POSTFIELDS, request.body.data());
    easy.addHeader("Expect:");
  } else if (request.method != "GET") {
    curl_easy_setopt(easy.handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  for (const auto& [name, value] : request.headers)
    easy.addHeader(name + ": " + value);
  if (easy.headers != nullptr) curl_easy_setopt(easy.handle, CURLOPT_HTTPHEADER, easy.headers);
  curl_easy_setopt(easy.handle, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy.handle, CURLOPT_HEADERDATA, &response.headers);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(easy.handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy.handle, CURLOPT_XFERINFOFUNCTION, onRequestProgress);
  CURLcode code = curl_easy_perform(easy.handle);
  if (code != CURLE_OK) {
    response.error = easy.describe(code);
    response.body.clear();
    return response;
  }
  curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

HttpResponse CurlHttpClient::postMultipart(const std::string& url, const std::vector<MultipartPart>& parts,
                                           double timeoutSeconds) {
  auto boundary = makeBoundary(parts);
  HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  request.body = multipartBody(parts, boundary);
  request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
  request.headers.emplace_back("Cache-Control", "no-cache");
  return send(request);
}

DownloadResult CurlHttpClient::download(const DownloadRequest& request,
                                        const std::function<void(const DownloadProgress&)>& progress,
                                        const std::shared_ptr<CancelToken>& cancel) {
  DownloadResult result;
  const fs::path tmp = fs::path(request.destination.string() + ".tmp");
  const fs::path validator = validatorFile(request.destination);
  std::error_code ec;
  auto claim = claimDestination(request.destination, cancel.get());
  if (!claim) {
    result.cancelled = true;
    result.error = "cancelled";
    result.failure = DownloadFailure::kCancelled;
    return result;
  }
  if (claim->waited() && fs::is_regular_file(request.destination, ec)) {
    // Another transfer of this process just finished the same file.
    result.ok = true;
    result.status = 200;
    result.bytes = static_cast<std::int64_t>(fs::file_size(request.destination, ec));
    return result;
  }
  if (request.destination.has_parent_path()) fs::create_directories(request.destination.parent_path(), ec);

  for (int attempt = 0; attempt < 2; ++attempt) {
    Transfer t;
    Easy easy;
    t.handle = easy.handle;
    t.tmp = tmp;
    t.validator = validator;
    t.progress = &progress;
    t.cancel = cancel.get();
    std::string ifRange;
    if (request.resume && fs::exists(tmp, ec)) {
      t.offset = static_cast<std::int64_t>(fs::file_size(tmp, ec));
      ifRange = readValidator(validator);
      // A part without its validator cannot be shown to belong to the file
      // the server has now: it starts again.
      if (ec || ifRange.empty()) t.offset = 0;
    }

    curl_easy_setopt(easy.handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy.handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs(request.connectTimeoutSeconds));
    if (request.stallTimeoutSeconds > 0) {
      curl_easy_setopt(easy.handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(easy.handle, CURLOPT_LOW_SPEED_TIME,
                       static_cast<long>(request.stallTimeoutSeconds + 0.5));
    }
    std::string range;
    if (t.offset > 0) {
      range = std::to_string(t.offset) + "-";
      curl_easy_setopt(easy.handle, CURLOPT_RANGE, range.c_str());
    }
    if (t.offset > 0) easy.addHeader("If-Range: " + ifRange);
    for (const auto& [name, value] : request.headers)
      easy.addHeader(name + ": " + value);
    if (easy.headers != nullptr) curl_easy_setopt(easy.handle, CURLOPT_HTTPHEADER, easy.headers);
    curl_easy_setopt(easy.handle, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy.handle, CURLOPT_HEADERDATA, &t.headers);
    curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, onDownloadBody);
    curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy.handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy.handle, CURLOPT_XFERINFOFUNCTION, onDownloadProgress);
    curl_easy_setopt(easy.handle, CURLOPT_XFERINFODATA, &t);

    CURLcode code = curl_easy_perform(easy.handle);
    if (!t.decided && code == CURLE_OK) t.decide();  // an empty body
    if (t.out.is_open()) {
      // The last buffered bytes reach the file only now; on a full device
      // this is where the write fails.
      t.out.close();
      if (t.out.fail()) t.failWrite();
    }

    result = DownloadResult{};
    result.status = t.status;
    result.headers = t.headers;
    result.resumed = t.resumed;
    result.bytes = t.base + t.written;
    if ((cancel && cancel->cancelled()) || transfersAborted()) {
      result.cancelled = true;
      result.error = transfersAborted() ? "aborted: the application is quitting" : "cancelled";
      result.failure = DownloadFailure::kCancelled;
      return result;
    }
    if (t.writeFailed) {
      // The part on disk stays in the ".tmp" for a resume once there is room.
      result.failure = writeFailure(t.writeErrno, tmp);
      result.error = describeWriteFailure(result.failure, tmp);
      return result;
    }
    result.failure = DownloadFailure::kNetwork;
    if (code != CURLE_OK) {
      result.error = easy.describe(code);
      return result;
    }
    if (t.offset > 0 && attempt == 0 && (t.status == 416 || (t.status == 206 && !t.toFile))) {
      // The part on disk does not fit what the server sends: start again.
      fs::remove(tmp, ec);
      fs::remove(validator, ec);
      continue;
    }
    if (t.status < 200 || t.status >= 300) {
      result.error = "HTTP status " + std::to_string(t.status);
      return result;
    }
    if (!t.toFile) {
      result.error = "unusable partial answer (status " + std::to_string(t.status) + ")";
      return result;
    }
    if (t.total >= 0 && result.bytes != t.total) {
      result.error =
          "incomplete: " + std::to_string(result.bytes) + " of " + std::to_string(t.total) + " bytes";
      return result;
    }
    // Only what is really on the disk counts (and only a regular file: a
    // link would be renamed in place of the file).
    const bool regular = fs::is_regular_file(fs::symlink_status(tmp, ec));
    const auto onDisk = regular ? fs::file_size(tmp, ec) : 0;
    if (!regular || ec || static_cast<std::int64_t>(onDisk) != result.bytes) {
      result.failure = writeFailure(0, tmp);
      result.error = describeWriteFailure(result.failure, tmp) + " (" + std::to_string(onDisk) + " of " +
                     std::to_string(result.bytes) + " bytes on disk)";
      return result;
    }
    if (auto why = unexpectedContent(tmp, request.expect, ContentCheck::kDecode)) {
      // Asked again next time from the start: nothing of it is kept.
      fs::remove(tmp, ec);
      fs::remove(validator, ec);
      result.failure = DownloadFailure::kUnexpectedContent;
      result.error = "unexpected answer: " + *why;
      return result;
    }
    fs::rename(tmp, request.destination, ec);
    if (ec) {
      result.failure = writeFailure(ec.value(), tmp);
      result.error = "could not rename " + tmp.string() + ": " + ec.message();
      return result;
    }
    fs::remove(validator, ec);
    result.ok = true;
    result.failure = DownloadFailure::kNone;
    return result;
  }
  return result;
}

}  // namespace platform
