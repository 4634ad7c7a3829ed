/*
 * Turns record structs into parameter rows and runs the matching writes on a PackageTransaction.
 * Cities, note types, hotspot types and hotspot play notes use hand-written statements whose
 * values are listed in placeholder order. The channel, hotspot-line, travel-line, travel-spot and
 * hotspot-spot records go through replaceGeneric, which walks the record's field list and reuses
 * statements built from WDRBaseDao's generic mapping. A false result means the transaction has
 * already been marked failed.
 */
#include "packages/PackageTables.h"

#include "store/dao/WDRBaseDao.h"

namespace wandora {

namespace {

// Texts are moved into the parameters: records are built for one write.
ImportValue text(OptionalText& value) {
  // An empty value becomes the monostate, which binding leaves as SQL NULL.
  auto taken = value.take();
  if (!taken) return std::monostate{};
  return std::move(*taken);
}

// A row of parameters built by moving each value in; a braced list would copy
// every text once more.
template <typename... Values>
ImportRow row(Values&&... values) {
  ImportRow out;
  // Reserving exactly the argument count lets the fold below append in argument order without
  // reallocating.
  out.reserve(sizeof...(values));
  (out.emplace_back(std::forward<Values>(values)), ...);
  return out;
}

// The insert and delete statements of a generic table, built once per
// table with the store's own generic mapping.
template <typename R>
struct GenericStatements {
  std::string insertWithKey;
  std::string insertWithoutKey;

  // The keyed form replaces the first six characters of the generated statement with INSERT OR
  // REPLACE, so it relies on that statement beginning with INSERT. The keyless form is the
  // generated statement unchanged.
  explicit GenericStatements(const std::string& table)
      : insertWithKey("INSERT OR REPLACE" + WDRBaseDao::insertSQL<R>(table, true).substr(6)),
        insertWithoutKey(WDRBaseDao::insertSQL<R>(table, false)) {}
};

template <typename R>
ImportValue fieldValue(const R& record, const Field<R>& f) {
  // Optional texts are copied or become NULL, and char fields become NULL. Any other member type
  // converts straight into ImportValue, so it must be a string, an int32 or a double.
  return std::visit(
      [&](auto member) -> ImportValue {
        using T = std::remove_cvref_t<decltype(record.*member)>;
        if constexpr (std::is_same_v<T, OptionalText>) {
          const OptionalText& value = record.*member;
          return value ? ImportValue(*value) : ImportValue(std::monostate{});
        } else if constexpr (std::is_same_v<T, char>) {
          return std::monostate{};  // single-byte fields are stored as NULL
        } else {
          return record.*member;
        }
      },
      f.member);
}

template <typename R>
bool replaceGeneric(PackageTransaction& tx, const R& record, const std::string& table) {
  // The table is static per R, so its name is read only on the first call for each record type.
  // Each R must therefore always be written to the same table.
  static const GenericStatements<R> statements(table);
  auto fields = R::fields();
  // The first field must hold the int32 key, or std::get throws std::bad_variant_access.
  const auto key = std::get<std::int32_t>(fieldValue(record, fields[0]));
  ImportRow params;
  params.reserve(fields.size());
  // A key of 0 is left out and the keyless statement is used. For example, a record with key 7
  // binds 7 and then fields 1 onward into the INSERT OR REPLACE.
  if (key != 0) params.emplace_back(key);
  for (std::size_t i = 1; i < fields.size(); ++i)
    params.push_back(fieldValue(record, fields[i]));
  return tx.execute(key != 0 ? statements.insertWithKey : statements.insertWithoutKey, params);
}

}  // namespace

bool PackageTables::writeCity(PackageTransaction& tx, WDRCity city, bool exists) {
  ImportRow values;
  values.reserve(16);
  // The id comes first for the INSERT and last for the UPDATE's WHERE. This keeps the 15 shared
  // values in the same order, so both statements take 16 parameters.
  if (!exists) values.emplace_back(city.cityId);
  values.push_back(text(city.cityName));
  values.push_back(text(city.cityCode));
  values.push_back(text(city.pinyin));
  values.emplace_back(city.isDownload);
  values.push_back(text(city.description));
  values.push_back(text(city.weatherCity));
  values.emplace_back(city.longitude);
  values.emplace_back(city.latitude);
  values.push_back(text(city.tags));
  values.push_back(text(city.intro));
  values.emplace_back(city.isRecome);
  values.emplace_back(city.isPub);
  values.emplace_back(city.valid);
  values.push_back(text(city.historyDate));
  values.push_back(text(city.thumbImg));
  if (exists) {
    values.emplace_back(city.cityId);
    return tx.execute(
        "UPDATE SM_T_CITY SET NAME=?,CODE=?,PINYIN=?,IS_DOWNLOAD=?,DESCRIPTION=?,WEATHER_CITY=?,LONGITUDE=?,"
        "LATITUDE=?,TAGS=?,INTRO=?,IS_RECOME=?,IS_PUB=?,VALID=?,HISTORYDATE=?,THUMB_IMG=? WHERE ID=?",
        values);
  }
  return tx.execute(
      "INSERT INTO "
      "SM_T_CITY(ID,NAME,CODE,PINYIN,IS_DOWNLOAD,DESCRIPTION,WEATHER_CITY,LONGITUDE,LATITUDE,TAGS,"
      "INTRO,IS_RECOME,IS_PUB,VALID,HISTORYDATE,THUMB_IMG) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      values);
}

bool PackageTables::replaceNoteType(PackageTransaction& tx, WDRNoteType t) {
  // The && stops at a failed delete, so the insert never runs after it. Deleting by id and city
  // keeps one row per pair.
  return tx.execute("DELETE FROM SM_T_NOTE_TYPE WHERE ID=? AND CITY_ID=?", {t.noteTypeId, t.cityId}) &&
         tx.execute(
             "INSERT INTO SM_T_NOTE_TYPE(ID,CITY_ID,NAME,IMG,DISPLAY_TYPE,ORDER_ID,HOTSPOT_TYPE,TAGS) "
             "VALUES(?,?,?,?,?,?,?,?)",
             row(t.noteTypeId, t.cityId, text(t.name), text(t.img), t.displayType, t.orderId, t.hotspotType,
                 text(t.tags)));
}

bool PackageTables::replaceHotspotType(PackageTransaction& tx, WDRHotspotType t) {
  return tx.execute("DELETE FROM SM_T_HOTSPOT_TYPE WHERE ID=?", {t.hotspotTypeId}) &&
         tx.execute("INSERT INTO SM_T_HOTSPOT_TYPE(ID,NAME,PARENT_ID,ORDER_ID,TAGS) VALUES(?,?,?,?,?)",
                    row(t.hotspotTypeId, text(t.name), t.parentId, t.orderId, text(t.tags)));
}

bool PackageTables::updateHotspotPlay(PackageTransaction& tx, std::int32_t hotspotId, OptionalText playNote,
                                      OptionalText playTime) {
  // The values follow the placeholder order: the note, the time, then the id for WHERE.
  return tx.execute("UPDATE SM_T_HOTSPOT SET PLAYNOTE=?,PLAYTIME=? WHERE ID=?",
                    row(text(playNote), text(playTime), hotspotId));
}

bool PackageTables::replace(PackageTransaction& tx, const WDRChannel& r) {
  return replaceGeneric(tx, r, kChannelTable);
}
bool PackageTables::replace(PackageTransaction& tx, const WDRHotspotLine& r) {
  return replaceGeneric(tx, r, kHotspotLineTable);
}
bool PackageTables::replace(PackageTransaction& tx, const WDRTravelLine& r) {
  return replaceGeneric(tx, r, kTravelLineTable);
}
bool PackageTables::replace(PackageTransaction& tx, const WDRTravelSpot& r) {
  return replaceGeneric(tx, r, kTravelSpotTable);
}
bool PackageTables::replace(PackageTransaction& tx, const WDRHotspotSpot& r) {
  return replaceGeneric(tx, r, kHotspotSpotTable);
}

}  // namespace wandora
