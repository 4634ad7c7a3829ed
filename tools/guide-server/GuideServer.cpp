#include "GuideServer.h"

#include "ConnectionPool.h"
#include "HeaderWatch.h"
#include "Pictures.h"
#include "RequestChecks.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <sys/socket.h>

namespace guide {
namespace fs = std::filesystem;
namespace {

std::string regexEscape(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\!])");
  return std::regex_replace(text, special, R"(\$&)");
}

// Replaces every list at the top level and under "root" by null.
void nullLists(nlohmann::json& value) {
  if (!value.is_object()) return;
  for (auto& [key, member] : value.items()) {
    if (member.is_array()) member = nullptr;
  }
  if (auto it = value.find("root"); it != value.end() && it->is_object()) nullLists(*it);
}

std::string contentTypeFor(const fs::path& path) {
  auto ext = path.extension().string();
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".png") return "image/png";
  if (ext == ".mp3") return "audio/mpeg";
  if (ext == ".zip") return "application/zip";
  if (ext == ".json") return "application/json";
  if (ext == ".html") return "text/html; charset=utf-8";
  return "application/octet-stream";
}

std::string httpDate(fs::file_time_type time) {
  auto system = std::chrono::time_point_cast<std::chrono::seconds>(time - fs::file_time_type::clock::now() +
                                                                   std::chrono::system_clock::now());
  std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return buffer;
}

// Connection limits: a thread per connection up to kConnectionThreads, and
// short time-outs so held, idle and slow connections give their thread back.
constexpr std::size_t kConnectionThreads = 256;
constexpr time_t kReadTimeoutSeconds = 3;
constexpr time_t kKeepAliveSeconds = 2;
// The whole request head must arrive within this time (a slow client would
// otherwise hold its thread for ever: the read time-out restarts per byte),
// and the whole body within the second once the head is in (a body at the
// size limit takes a fraction of that on any link the server is meant for).
constexpr std::chrono::seconds kHeadSeconds{5};
constexpr std::chrono::seconds kBodySeconds{10};

// One watch for the process: it tells the connections of each listening
// socket apart by their port.
HeaderWatch& headerWatch() {
  static HeaderWatch watch(kHeadSeconds, std::chrono::seconds(kKeepAliveSeconds), kBodySeconds);
  return watch;
}

void refuse(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_header("Connection", "close");
  res.set_content(why, "text/plain; charset=utf-8");
}

// Why the framing of the request's body cannot be trusted; none when it can.
// Two different lengths leave the body's end to whoever reads it (RFC 9112
// answers 400). A body in chunks is not taken at all (411, which RFC 9112
// allows): the HTTP library reads broken chunk framing as a shorter body
// and the rest as another request; no client of the guide sends chunks.
std::optional<std::pair<int, std::string>> refusedFraming(const httplib::Request& req) {
  if (req.has_header("Transfer-Encoding")) return std::make_pair(411, std::string("length required"));
  const auto lengths = req.get_header_value_count("Content-Length");
  for (std::size_t i = 1; i < lengths; ++i) {
    if (req.get_header_value("Content-Length", i) != req.get_header_value("Content-Length", 0))
      return std::make_pair(400, std::string("conflicting Content-Length headers"));
  }
  return std::nullopt;
}

bool bodyFollows(const httplib::Request& req) {
  return req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0";
}

// The request with its body read through the content reader: the library's
// own form reading refuses url-encoded bodies over 8 KB, too small for a
// travel note. The body is bounded by the payload limit (413 above it).
// None when the body did not arrive whole.
std::optional<httplib::Request> withBody(const httplib::Request& req, const httplib::ContentReader& read) {
  httplib::Request full = req;
  if (req.is_multipart_form_data()) {
    httplib::MultipartFormDataItems parts;
    const bool whole = read(
        [&](const httplib::MultipartFormData& part) {
          parts.push_back(part);
          return true;
        },
        [&](const char* data, std::size_t length) {
          if (!parts.empty()) parts.back().content.append(data, length);
          return true;
        });
    if (!whole) return std::nullopt;
    for (auto& part : parts)
      full.files.emplace(part.name, std::move(part));
    return full;
  }
  if (!read([&](const char* data, std::size_t length) {
        full.body.append(data, length);
        return true;
      })) {
    return std::nullopt;
  }
  if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
    httplib::detail::parse_query_text(full.body, full.params);
  return full;
}

}  // namespace

std::string GuideServer::now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
  return buffer;
}

std::optional<std::string> textParam(const httplib::Request& req, const std::string& name) {
  if (!req.has_param(name.c_str())) return std::nullopt;
  return req.get_param_value(name.c_str());
}

std::optional<long long> intParam(const httplib::Request& req, const std::string& name) {
  auto text = textParam(req, name);
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  long long value = std::strtoll(text->c_str(), &end, 10);
  if (end == text->c_str()) return std::nullopt;
  return value;
}

std::optional<double> doubleParam(const httplib::Request& req, const std::string& name) {
  auto text = textParam(req, name);
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text->c_str(), &end);
  if (end == text->c_str()) return std::nullopt;
  return value;
}

GuideServer::GuideServer(fs::path dataDir) : dataDir_(std::move(dataDir)) {
  fs::create_directories(siteDir());
  fs::create_directories(dimgDir());
  db_ = std::make_unique<GuideDb>(dataDir_ / "guide.sqlite");

  http_.new_task_queue = [this] {
    return new ConnectionPool(kConnectionThreads, &headerWatch(), listenSocket_);
  };
  // Remembers the listening socket so bind() can lengthen its accept queue:
  // the library's short one drops connections (and the client waits a second
  // or more to retry) when many arrive at once.
  http_.set_socket_options([this](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket_ = sock;
  });
  http_.set_read_timeout(kReadTimeoutSeconds, 0);
  http_.set_keep_alive_timeout(kKeepAliveSeconds);
  // One request per connection, each answer saying "Connection: close": the
  // library reads a connection's bytes ahead into a buffer it drops after
  // every request, so requests sent without waiting for the answer before
  // (pipelined) would be lost on a connection kept open, and their client
  // would wait for answers that never come. Told to close, a client sends
  // them again on a new connection.
  http_.set_keep_alive_max_count(1);
  http_.set_payload_max_length(kBodyLimit);
  // Called once an answer is written: the next request's head is due.
  http_.set_logger([](const httplib::Request&, const httplib::Response&) { HeaderWatch::answered(); });
  // Nothing of a failure's inner text reaches the client.
  http_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    refuse(res, 500, "internal error");
  });
  // Checks every request before it is routed: a NUL in a path would end the
  // file name early (a package served as a picture), and texts that are not
  // UTF-8 are refused rather than stored.
  http_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    HeaderWatch::headRead(bodyFollows(req));
    if (auto framing = refusedFraming(req)) {
      refuse(res, framing->first, framing->second);
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.path.find('\0') != std::string::npos) {
      refuse(res, 400, "bad path");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (answerAsPortal(req, res)) return httplib::Server::HandlerResponse::Handled;
    if (auto why = refusedText(req)) {
      refuse(res, 400, *why);
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  http_.Get(R"(/site/(.*))",
            [this](const httplib::Request& req, httplib::Response& res) { serveFile(siteDir(), req, res); });
  http_.Get(R"(/dimg/(.*))",
            [this](const httplib::Request& req, httplib::Response& res) { serveFile(dimgDir(), req, res); });
  // Spoken commentaries of travel spots are fetched from the web site's
  // host under "/showAudio/" followed by their audio path.
  http_.Get(R"(/showAudio/(.*))",
            [this](const httplib::Request& req, httplib::Response& res) { serveFile(siteDir(), req, res); });
  // Fault switches for tests: POST /admin/fault with spec=<fault>, and
  // POST /admin/clear to switch every fault off.
  http_.Post("/admin/fault", [this](const httplib::Request& req, httplib::Response& res) {
    auto spec = textParam(req, "spec");
    auto fault = spec ? Fault::parse(*spec) : std::nullopt;
    if (!fault) {
      res.status = 400;
      res.set_content("unknown fault", "text/plain");
      return;
    }
    faults_.add(*fault);
    res.set_content("ok", "text/plain");
  });
  http_.Post("/admin/clear", [this](const httplib::Request&, httplib::Response& res) {
    faults_.clear();
    res.set_content("ok", "text/plain");
  });
}

bool GuideServer::answerAsPortal(const httplib::Request& req, httplib::Response& res) {
  // The switches stay reachable, so a test can turn the portal off again.
  if (req.path.rfind("/admin/", 0) == 0) return false;
  const auto faults = faults_.matching(req.path);
  if (std::none_of(faults.begin(), faults.end(),
                   [](const Fault& f) { return f.kind == Fault::Kind::kPortal; }))
    return false;
  // What a hotel or airport network answers to any address before its
  // user has logged in: its own page, with 200, whatever was asked for.
  res.status = 200;
  // A portal ignores a Range header; the library would otherwise cut its
  // page to the asked range.
  const_cast<httplib::Request&>(req).ranges.clear();
  // The request's body stays unread: the connection is not used again.
  res.set_header("Connection", "close");
  res.set_content(
      "<html><head><title>WLAN Login</title><meta charset=\"utf-8\"></head><body>"
      "<h1>欢迎使用酒店无线网络</h1><form method=\"post\" action=\"/portal/login\">"
      "<p>房间号 <input name=\"room\"></p><p>姓氏 <input name=\"name\"></p>"
      "<p><button type=\"submit\">登录上网</button></p></form></body></html>",
      "text/html; charset=utf-8");
  return true;
}

bool GuideServer::applyFaults(const httplib::Request& req, httplib::Response& res, std::string& body,
                              const std::string& contentType) {
  for (const auto& fault : faults_.matching(req.path)) {
    switch (fault.kind) {
      case Fault::Kind::kDelay:
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.value));
        break;
      case Fault::Kind::kHttp500:
        res.status = 500;
        res.set_content(
            "<html><head><title>500 Internal Server Error</title></head><body><h1>HTTP Status 500</h1>"
            "<p>The server encountered an internal error.</p></body></html>",
            "text/html; charset=utf-8");
        return true;
      case Fault::Kind::kBadJson:
        body = "{\"hotspots\": [ {\"id\": 1, \"name\": ";
        break;
      case Fault::Kind::kEmpty:
        body.clear();
        break;
      case Fault::Kind::kDrop: {
        auto shared = std::make_shared<std::string>(body);
        // Always short of the whole answer, also when it is shorter than the
        // limit: at least its last byte never arrives.
        auto limit = std::min(static_cast<std::size_t>(std::max(0L, fault.value)),
                              shared->empty() ? 0 : shared->size() - 1);
        res.set_content_provider(shared->size(), contentType,
                                 [shared, limit](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   if (offset < limit) sink.write(shared->data() + offset, limit - offset);
                                   return false;  // closes the connection short of the length
                                 });
        return true;
      }
      case Fault::Kind::kHuge:
        body.assign(static_cast<std::size_t>(std::clamp(fault.value, 0L, 512L * 1024 * 1024)), 'x');
        break;
      case Fault::Kind::kRedirect:
        res.status = 302;
        res.set_header("Location", req.path);
        return true;
      case Fault::Kind::kNullLists:
        break;  // applied to the JSON before it became text
      case Fault::Kind::kPortal:
        break;  // answered before routing
    }
  }
  return false;
}

void GuideServer::api(const wandora::WDREndpoint& endpoint, ApiHandler handler) {
  serveJson("/api/" + regexEscape(endpoint.path()), std::move(handler));
}

void GuideServer::json(const std::string& path, ApiHandler handler) {
  serveJson(regexEscape(path), std::move(handler));
}

void GuideServer::serveJson(const std::string& pattern, ApiHandler handler) {
  auto route = [this, handler](const httplib::Request& req, httplib::Response& res) {
    if (auto why = refusedText(req)) {
      refuse(res, 400, *why);
      return;
    }
    nlohmann::json answer = handler(req);
    bool nulls = false;
    for (const auto& fault : faults_.matching(req.path))
      nulls |= fault.kind == Fault::Kind::kNullLists;
    if (nulls) nullLists(answer);
    // Text stored before input was checked cannot break every later answer.
    std::string body = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string type = "application/json;charset=UTF-8";
    if (applyFaults(req, res, body, type)) return;
    res.set_content(body, type);
  };
  http_.Post(pattern, [route](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& read) {
    // A body without a length would be read until the client closes.
    if (!req.has_header("Content-Length")) {
      refuse(res, 411, "length required");
      return;
    }
    auto full = withBody(req, read);
    HeaderWatch::bodyRead();
    if (!full) {
      // The library has answered 413 already for a body over the limit.
      if (res.status == 413)
        refuse(res, 413, "payload too large");
      else
        refuse(res, 400, "incomplete body");
      return;
    }
    route(*full, res);
  });
  http_.Get(pattern, route);
}

void GuideServer::serveFile(const fs::path& root, const httplib::Request& req, httplib::Response& res) {
  // The range is handled here (206/416, If-Range), not by the library.
  const_cast<httplib::Request&>(req).ranges.clear();
  fs::path relative = fs::path(req.matches[1].str()).lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
    res.status = 404;
    return;
  }
  fs::path file = root / relative;
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    // Pictures live in the picture area; the web site serves the same ones
    // (some screens take hotspot thumbnails from the site's address).
    if (auto picture = db_->picture(relative.generic_string())) {
      file = dimgDir() / relative;
      if (!fs::exists(file, ec)) writePicture(file, picture->width, picture->height, picture->seed);
    }
  }
  if (!fs::is_regular_file(file, ec)) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto size = content.size();
  const auto lastModified = httpDate(fs::last_write_time(file, ec));
  const auto etag = "\"" + std::to_string(size) + "-" +
                    std::to_string(fs::last_write_time(file, ec).time_since_epoch().count()) + "\"";
  res.set_header("ETag", etag);
  res.set_header("Last-Modified", lastModified);
  res.set_header("Accept-Ranges", "bytes");
  const auto type = contentTypeFor(file);

  std::string body = content;
  res.status = 200;
  if (req.has_header("Range")) {
    bool rangeApplies = true;
    if (req.has_header("If-Range")) {
      auto condition = req.get_header_value("If-Range");
      rangeApplies = condition == etag || condition == lastModified;
    }
    const auto range = chooseRange(req.get_header_value("Range"), size);
    if (rangeApplies && range.kind == RangeChoice::Kind::kUnsatisfiable) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      return;
    }
    if (rangeApplies && range.kind == RangeChoice::Kind::kPart) {
      res.status = 206;
      res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                          std::to_string(range.last) + "/" + std::to_string(size));
      body = content.substr(range.first, range.last - range.first + 1);
    }
  }
  auto status = res.status;
  if (applyFaults(req, res, body, type)) return;
  res.status = status;
  res.set_content(body, type);
}

int GuideServer::bind(const std::string& host, int port) {
  int bound =
      port == 0 ? http_.bind_to_any_port(host.c_str()) : (http_.bind_to_port(host.c_str(), port) ? port : -1);
  if (bound > 0) base_ = "http://" + host + ":" + std::to_string(bound) + "/";
  if (bound > 0 && listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
  return bound;
}

void GuideServer::listen() {
  http_.listen_after_bind();
}
void GuideServer::stop() {
  // The HTTP library ignores a stop that comes before its listening loop has
  // started (a signal right after start-up), and would then serve forever:
  // wait for the loop first, for a few seconds at most.
  for (int i = 0; i < 5000 && !http_.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  http_.stop();
}

}  // namespace guide
