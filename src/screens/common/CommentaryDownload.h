#pragma once

#include <functional>
#include <string>

#include "platform/HttpClient.h"

namespace wandora {

// How a commentary download ended: true when the file is on disk.
struct CommentaryFetch {
  platform::DownloadFailure failure = platform::DownloadFailure::kNone;

  // Implicit, so a download that only knows "done or not" answers a bool.
  CommentaryFetch(bool ok = true)  // NOLINT(google-explicit-constructor)
      : failure(ok ? platform::DownloadFailure::kNone : platform::DownloadFailure::kNetwork) {}
  static CommentaryFetch failed(platform::DownloadFailure why) {
    CommentaryFetch fetch(false);
    if (why != platform::DownloadFailure::kNone) fetch.failure = why;
    return fetch;
  }
  operator bool() const { return failure == platform::DownloadFailure::kNone; }  // NOLINT
};

// Blocks: fetches a commentary from an address into `file`, through
// "<file>.tmp" renamed only when complete and audio the players read (an HTML
// page sent in its place is dropped and asked for again next time),
// resuming a partial one. `progress` (may be empty) gets the fraction
// received on the worker. No half file is ever left under the final name.
CommentaryFetch downloadCommentary(const std::string& url, const std::string& file,
                                   const std::function<void(double fraction)>& progress);

// True when a commentary the players can read is at `file`. A file there that
// is no audio (a login page kept by an older version, an empty file left by
// a full disk) is removed, so it is fetched again instead of failing for good.
bool keepCommentary(const std::string& file);

}  // namespace wandora
