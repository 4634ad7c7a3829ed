/*
 * Turns a tour's picture word into a local file. expand substitutes configuration values first.
 * Words that become http(s) addresses are then downloaded on a worker thread while the interface
 * keeps turning, and saved under folder_.
 */
#include "app/TourPictures.h"

#include <chrono>
#include <fstream>
#include <future>
#include <stdexcept>

#include "platform/HttpClient.h"

namespace wandora {

std::string TourPictures::expand(const std::string& word, const std::map<std::string, std::string>& config) {
  std::string out;
  std::size_t at = 0;
  // Each pass copies text up to the next "{...}" and its value. For example, "a{k}b" with k = "X"
  // gives "aXb". A '{' with no '}' after it, and a lone '}', are copied unchanged.
  while (at < word.size()) {
    const auto open = word.find('{', at);
    const auto close = open == std::string::npos ? std::string::npos : word.find('}', open);
    if (close == std::string::npos) {
      out += word.substr(at);
      break;
    }
    // The key is everything between the first '{' and the next '}', so "{a{b}" looks up "a{b".
    const auto key = word.substr(open + 1, close - open - 1);
    const auto value = config.find(key);
    if (value == config.end()) throw std::runtime_error("no configuration value \"" + key + "\"");
    out += word.substr(at, open - at) + value->second;
    at = close + 1;
  }
  return out;
}

std::string TourPictures::file(const std::string& word) const {
  const auto name = expand(word, config_);
  if (!name.starts_with("http://") && !name.starts_with("https://")) return name;
  // Fetched off the interface thread, which keeps turning until it is here.
  auto fetch = std::async(std::launch::async, [name] { return platform::http().get(name, 30); });
  // Polls the download every 10 ms and runs pump_ in between, when one was given.
  while (fetch.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    if (pump_) pump_();
  const auto answer = fetch.get();
  if (!answer.success()) throw std::runtime_error("the picture " + name + " could not be fetched");
  // The file is named after the address's last segment. An address ending in '/' (or in "." or
  // "..") is saved as "picture", and a second picture with the same name overwrites the first.
  auto last = name.substr(name.find_last_of('/') + 1);
  if (last.empty() || last == "." || last == "..") last = "picture";
  std::filesystem::create_directories(folder_);
  const auto path = folder_ / last;
  std::ofstream(path, std::ios::binary) << answer.body;
  return path.string();
}

}  // namespace wandora
