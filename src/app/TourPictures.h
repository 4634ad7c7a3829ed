#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace wandora {

// The picture files a tour's `pick` steps hand to the picture chooser. A
// word may name a configuration value in braces ("{Web site}qr/a.png"): the
// guide server publishes its demo pictures (the codes of the sign-in points)
// on its site, whose address only the run's configuration knows. A word
// that becomes an http(s) address is fetched into `folder` first (the
// interface keeps turning meanwhile through `pump`); anything else is a
// local path. Throws std::runtime_error when the picture cannot be had.
class TourPictures {
 public:
  TourPictures(std::map<std::string, std::string> config, std::filesystem::path folder,
               std::function<void()> pump)
      : config_(std::move(config)), folder_(std::move(folder)), pump_(std::move(pump)) {}

  std::string file(const std::string& word) const;

  // The word with every "{Key}" replaced by its configuration value.
  static std::string expand(const std::string& word, const std::map<std::string, std::string>& config);

 private:
  std::map<std::string, std::string> config_;
  std::filesystem::path folder_;
  std::function<void()> pump_;
};

}  // namespace wandora
