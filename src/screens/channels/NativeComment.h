#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wandora {

// One comment of a detail screen's native comment list, as the rows show it.
struct NativeComment {
  std::string pictureUrl;  // web picture base + the author's thumbnail; empty: none
  std::string author;
  std::string date;
  std::string content;

  // The author's name: the nickname when present, else the member name, else
  // the first seven characters of the mobile number followed by "****".
  static std::string authorName(const std::optional<std::string>& shotName,
                                const std::optional<std::string>& memberName,
                                const std::optional<std::string>& memberMobile);
  // The rows of a comment page answer ({"list": [...]}); none for an answer
  // that is not such an object.
  static std::vector<NativeComment> fromAnswer(const std::string& answer, const std::string& pictureBase);
  // Height of a row: the content's height in Helvetica 12 within 235
  // points, plus 60.
  static double rowHeight(const std::string& content);
};

}  // namespace wandora
