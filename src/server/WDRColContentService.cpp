/*
 * Records content views as rows in the local store and uploads all pending rows as one JSON list
 * parameter. synColContentWithType inserts a row and then calls submitCount, so every recorded
 * view triggers an upload of everything still pending. submitCount holds a process-wide mutex
 * while it reads the pending rows, posts them through submitRows (whose text comes from jsonList)
 * and, only after the server's "result" is true, deletes those same rows by id in one batch.
 */
#include "server/WDRColContentService.h"

#include <nlohmann/json.hpp>

#include <mutex>

#include "core/Json.h"
#include "platform/Log.h"
#include "server/WDRAppCache.h"
#include "server/WDRColLoginService.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRStatTime.h"
#include "store/dao/WDRColContentDao.h"

namespace wandora {
namespace {

// A JSON string literal; the texts here are tokens and "%f" numbers, so the
// escaping only matters for unexpected content.
std::string quoted(const OptionalText& text) {
  // An absent text becomes the quoted word (null); dump without indent and with ensure_ascii false
  // keeps non-ASCII text as UTF-8, and the replace handler substitutes invalid UTF-8 instead of
  // throwing.
  return nlohmann::json(text.value_or("(null)"))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A function-local static, built on first use and shared by every caller of submitCount.
std::mutex& uploadMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

std::string WDRColContentService::jsonList(const std::vector<WDRColContent>& rows) {
  std::string list = "[";
  for (const auto& row : rows) {
    list += "{";
    list += "\"id\":" + std::to_string(row.contentId) + ",";
    list += "\"tokenId\":" + quoted(row.loginId) + ",";
    list += "\"objId\":" + std::to_string(row.objId) + ",";
    list += "\"type\":" + std::to_string(row.type) + ",";
    list += "\"count\":" + std::to_string(row.count) + ",";
    list += "\"audio_time\":" + quoted(row.audioTime) + ",";
    list += "\"mobileType\":2";
    list += "},";
  }
  // Drops the comma after the last object, e.g. "[{..},{..}," becomes "[{..},{..}"; with no rows
  // the text is just "[" (size 1), so nothing is removed and the result is "[]".
  if (list.size() > 1) list.pop_back();
  list += "]";
  return list;
}

bool WDRColContentService::submitRows(const std::vector<WDRColContent>& rows) {
  auto url = WDRHttpAPI::urlFor(endpoints::kContentCountSave);
  if (!url) return false;
  WDRRequestParams params;
  params.add("jsonList", std::string_view(jsonList(rows)));
  auto answer = WDRHttpAPI::postRequest(*url, params);
  if (!answer) return false;
  auto document = json::Document::parse(*answer);
  if (!document) return false;
  // A missing "result" counts as failure.
  return document->root().boolean("result").value_or(false);
}

}  // namespace wandora

namespace wandora {

bool WDRColContentService::submitCount() {
  // Held across reading, posting and deleting, so two uploads cannot both read and send the same
  // rows.
  std::lock_guard lock(uploadMutex());
  auto rows = WDRColContentDao().getNoSyncColContents();
  // With no pending rows the post is still made, carrying "[]".
  if (!submitRows(rows)) return false;
  // The sent rows go in one transaction: an interruption leaves all of them
  // pending (sent again next time) or none, never a part.
  std::vector<WDRBatchSQL> batch;
  batch.reserve(rows.size());
  for (const auto& row : rows)
    batch.emplace_back("DELETE FROM COL_T_CONTENT WHERE ID=?", SqlParams{WDRDaoIntNumber(row.contentId)});
  // A failed delete is only logged and the upload still reports success; those rows stay pending
  // and go out with the next upload.
  if (!batch.empty() && !WDRColContentDao().batchSQl(batch))
    platform::log().warn("could not delete the {} sent views; they stay pending", rows.size());
  return true;
}

bool WDRColContentService::synColContentWithType(int type, std::int32_t objId,
                                                 const std::optional<std::string>& audioTime) {
  WDRColContent record;
  // The launch token that WDRColLoginService::loginCount stored under this key.
  record.loginId = WDRAppCache::getCacheValueAs<std::string>(WDRColLoginService::kCacheKeyLoginId);
  record.type = type;
  record.count = 1;
  record.objId = objId;
  record.isSync = 0;
  record.audioTime = audioTime;
  record.createDateStr = WDRStatTime::dateTime(WDRStatTime::now());
  // Stored before the upload, so when the upload fails the view stays pending for a later one.
  WDRColContentDao().insert(record);
  if (!submitCount()) {
    platform::log().info("同步详细内容统计至服务器失败!");
    return false;
  }
  return true;
}

}  // namespace wandora
