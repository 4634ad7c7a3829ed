/*
 * Loads a scenic spot with its hotspots and pictures, serving it from the local store when
 * possible and otherwise from the server. A stored spot is used only when its isDownload is 1; its
 * pictures and hotspots then come from their DAOs. Otherwise the spot is fetched from
 * kTravelSpotView and saved with isDownload set. The hotspot and picture JSON texts it carries are
 * then parsed with dictionaryToHotspot and dictionaryToImg, stored, and attached to the returned
 * spot.
 */
#include "server/WDRTravelSpotService.h"

#include "server/WDRServiceSupport.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRHotspotSpotDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRTravelSpotDao.h"

namespace wandora {
using service::setDouble;
using service::setInt;
using service::setText;

WDRHotspot WDRTravelSpotService::dictionaryToHotspot(const json::Value& v) {
  WDRHotspot h;
  setInt(h.hotspotId, v, "hotspotId");
  setText(h.hotspotName, v, "hotspotName");
  setText(h.smaImg, v, "thumbImg");
  setText(h.intro, v, "intro");
  setDouble(h.longitude, v, "longitude");
  setDouble(h.latitude, v, "latitude");
  setDouble(h.longitudeOffset, v, "longitudeOffset");
  setDouble(h.latiudeOffset, v, "latitudeOffset");
  // Every hotspot built here gets hotspotTypeId 1, whatever the item holds.
  h.hotspotTypeId = 1;
  return h;
}

WDRImg WDRTravelSpotService::dictionaryToImg(const json::Value& v) {
  WDRImg img;
  setText(img.bigImg, v, "bigImg");
  setText(img.midImg, v, "midImg");
  setText(img.smaImg, v, "smaImg");
  setInt(img.imgId, v, "id");
  setText(img.name, v, "name");
  return img;
}

std::optional<WDRTravelSpot> WDRTravelSpotService::requestTravelSpotByTravelSpotId(std::int32_t spotId) {
  WDRTravelSpotDao spots;
  WDRHotspotDao hotspots;
  auto stored = spots.selectTravelSpotById(spotId);
  // A stored spot whose isDownload is not 1 is not served from the store. It is still the result
  // when the server yields no readable spot.
  if (stored && stored->isDownload == 1) {
    stored->imgList = WDRImgDao().selectImgsByObjId(spotId, WDRImg::kTypeHotspot);
    stored->hotspotList = hotspots.selectHotspotsByTravelSpotId(spotId).value_or(std::vector<WDRHotspot>{});
    return stored;
  }

  WDRRequestParams params;
  params.add("spotId", spotId);
  auto doc = service::parse(service::post(endpoints::kTravelSpotView, params));
  std::optional<json::Value> object;
  if (doc) {
    if (auto root = doc->root().get("root")) object = root->get("travelSpot");
  }
  auto spot = WDRTravelSpot::dictionaryToTravelSpot(object);
  // The server gave no readable spot, so the stored record is returned as it is. That record may
  // be empty or not yet downloaded.
  if (!spot) return stored;
  spot->travelSpotId = spotId;
  spot->isDownload = 1;
  // Saved with isDownload 1 before its lists are filled, so the next call for this id takes the
  // stored path.
  spots.batchTable(WDRTravelSpotDao::kTable, std::vector<WDRTravelSpot>{*spot});

  if (spot->hotspotSpotListJson) {
    if (auto list = json::Document::parse(*spot->hotspotSpotListJson)) {
      std::vector<WDRHotspot> newHotspots;
      std::vector<WDRHotspotSpot> links;
      for (const auto& item : list->root().elements()) {
        auto h = dictionaryToHotspot(item);
        // Only hotspots not yet stored are inserted, but every item still gets a link row and
        // joins the spot's list. A hotspot shared by several spots is therefore stored once and
        // linked to each.
        if (!hotspots.getHotspotById(h.hotspotId)) newHotspots.push_back(h);
        WDRHotspotSpot link;
        link.hotspotId = h.hotspotId;
        link.spotId = spotId;
        links.push_back(link);
        spot->hotspotList.push_back(std::move(h));
      }
      if (!newHotspots.empty()) hotspots.addHotspotList(newHotspots);
      if (!links.empty()) WDRHotspotSpotDao().batchTable(WDRHotspotSpotDao::kTable, links);
    }
  }
  if (spot->imgListJson) {
    if (auto list = json::Document::parse(*spot->imgListJson)) {
      for (const auto& item : list->root().elements()) {
        auto img = dictionaryToImg(item);
        img.objId = spotId;
        img.type = WDRImg::kTypeHotspot;
        spot->imgList.push_back(std::move(img));
      }
      // The pictures are stored with objId set to the spot id, the same key selectImgsByObjId
      // reads on the stored path.
      if (!spot->imgList.empty()) WDRImgDao().addImgs(spot->imgList);
    }
  }
  return spot;
}

}  // namespace wandora
