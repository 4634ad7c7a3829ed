#include "platform/HttpClient.h"

#include <chrono>
#include <mutex>
#include <random>

#include "platform/Context.h"
#include "platform/MainLoop.h"
#include "platform/Workers.h"

namespace platform {

std::optional<std::string> HttpResponse::header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

HttpResponse HttpClient::post(const std::string& url, std::string body, double timeoutSeconds,
                              const std::string& contentType) {
  HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.body = std::move(body);
  request.timeoutSeconds = timeoutSeconds;
  request.headers.emplace_back("Content-Type", contentType);
  return send(request);
}

HttpResponse HttpClient::get(const std::string& url, double timeoutSeconds) {
  HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  return send(request);
}

std::string HttpClient::makeBoundary(const std::vector<MultipartPart>& parts) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  for (;;) {
    std::string boundary = "----wandora";
    for (int i = 0; i < 24; ++i)
      boundary += kHex[random() % 16];
    bool clash = false;
    for (const auto& part : parts) {
      if (part.value.find(boundary) != std::string::npos || part.name.find(boundary) != std::string::npos ||
          (part.filename && part.filename->find(boundary) != std::string::npos)) {
        clash = true;
        break;
      }
    }
    if (!clash) return boundary;
  }
}

std::string HttpClient::multipartBody(const std::vector<MultipartPart>& parts, const std::string& boundary) {
  std::string body;
  for (const auto& part : parts) {
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + part.name + "\"";
    if (part.filename) body += "; filename=\"" + *part.filename + "\"";
    body += "\r\n";
    if (part.contentType) body += "Content-Type: " + *part.contentType + "\r\n";
    body += "\r\n";
    body += part.value;
    body += "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  return body;
}

std::shared_ptr<CancelToken> HttpClient::startDownload(const DownloadRequest& request,
                                                       DownloadCallbacks callbacks, Delivery delivery,
                                                       Workers& workers, MainLoop& mainLoop) {
  auto token = std::make_shared<CancelToken>();
  workers.detach([this, request, callbacks = std::move(callbacks), delivery, &mainLoop, token]() {
    // Progress on the interface thread is thinned out to one report per 50 ms.
    auto lastPosted = std::chrono::steady_clock::time_point{};
    auto progress = [&](const DownloadProgress& p) {
      if (!callbacks.progress) return;
      if (delivery == Delivery::kCaller) {
        callbacks.progress(p);
        return;
      }
      auto now = std::chrono::steady_clock::now();
      if (now - lastPosted < std::chrono::milliseconds(50) && p.received != p.total) return;
      lastPosted = now;
      mainLoop.post([fn = callbacks.progress, p]() { fn(p); });
    };
    auto result = download(request, progress, token);
    if (!callbacks.completion) return;
    if (delivery == Delivery::kCaller) {
      callbacks.completion(result);
    } else {
      mainLoop.post([fn = callbacks.completion, result]() { fn(result); });
    }
  });
  return token;
}

HttpClient& http() {
  auto& context = ctx();
  if (context.http) return *context.http;
  static CurlHttpClient fallback;
  return fallback;
}

}  // namespace platform
