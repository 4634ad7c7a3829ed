/*
 * Turns a comment page answer into display rows and measures them. `fromAnswer` parses the JSON,
 * walks its "list" array and fills one row per object, naming the author through `authorName`.
 * `rowHeight` gives the height that `HotspotCommentArea` stacks each row with.
 */
#include "screens/channels/NativeComment.h"

#include "core/Json.h"
#include "ui/FontMetrics.h"

namespace wandora {

std::string NativeComment::authorName(const std::optional<std::string>& shotName,
                                      const std::optional<std::string>& memberName,
                                      const std::optional<std::string>& memberMobile) {
  if (shotName && !shotName->empty()) return *shotName;
  if (memberName && !memberName->empty()) return *memberName;
  // Mobile numbers are ASCII digits; cutting by bytes keeps whole characters.
  const std::string mobile = memberMobile.value_or("");
  // Without a mobile number the name is just "****"; a number shorter than seven digits is kept
  // whole.
  return mobile.substr(0, 7) + "****";
}

std::vector<NativeComment> NativeComment::fromAnswer(const std::string& answer,
                                                     const std::string& pictureBase) {
  std::vector<NativeComment> rows;
  auto document = json::Document::parse(answer);
  // A failed parse or a root that is not an object gives no rows.
  if (!document || !document->root().isObject()) return rows;
  for (const auto& entry : document->root().array("list")) {
    // Entries that are not objects are skipped.
    if (!entry.isObject()) continue;
    NativeComment row;
    // An empty thumbnail counts as none and leaves `pictureUrl` empty.
    if (auto thumb = entry.string("memberThumbImg"); thumb && !thumb->empty())
      row.pictureUrl = pictureBase + *thumb;
    row.author =
        authorName(entry.string("shotName"), entry.string("memberName"), entry.string("memberMobile"));
    row.date = entry.string("createDateStr").value_or("");
    row.content = entry.string("content").value_or("");
    rows.push_back(std::move(row));
  }
  return rows;
}

double NativeComment::rowHeight(const std::string& content) {
  // Content measuring 30 points high gives a row of 90.
  return ui::FontMetrics::current().measure(content, ui::Font::named("Helvetica", 12), 235).height + 60;
}

}  // namespace wandora
