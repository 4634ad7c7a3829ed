/*
 * Connects stored guide records to page payloads. Each `getFormatter...` method runs
 * `WDRFormatter::formatContent` on the record's raw text, stores the result in the record's
 * transient field and returns it, so every call changes the record. The object builders call these
 * methods and hand the results to `WDRPagePayloads`.
 */
#include "pages/WDRRecordTexts.h"

#include "pages/WDRFormatter.h"
#include "pages/WDRPagePayloads.h"

namespace wandora {

WDRRecordTexts::Text WDRRecordTexts::getFormatterDescription(WDRHotspot& hotspot) {
  hotspot.fomatterDescription = WDRFormatter::formatContent(hotspot.description);
  return hotspot.fomatterDescription;
}

WDRRecordTexts::Text WDRRecordTexts::getFormatterContent(WDRNote& note) {
  note.fomatterContent = WDRFormatter::formatContent(note.content);
  return note.fomatterContent;
}

WDRRecordTexts::Text WDRRecordTexts::getFormatterContent(WDRImg& image) {
  image.formaterDes = WDRFormatter::formatContent(image.description);
  return image.formaterDes;
}

std::string WDRRecordTexts::convertImgToString(WDRImg& image) {
  WDRPageImage page;
  page.imgId = image.imgId;
  page.bigImg = image.bigImg;
  page.smaImg = image.smaImg;
  page.midImg = image.midImg;
  page.type = image.type;
  page.objId = image.objId;
  page.name = image.name;
  page.title = image.title;
  // Calling this also overwrites image.formaterDes, so a value already in that field is never
  // reused.
  page.formattedDescription = getFormatterContent(image);
  page.imgHotspotId = image.imgHotspotId;
  page.imgOrderId = image.imgOrderId;
  return WDRPagePayloads::imageObject(page);
}

std::string WDRRecordTexts::hotspotObject(WDRHotspot& hotspot) {
  // The description is reformatted on each call and stored back into the hotspot before the object
  // is built.
  return WDRPagePayloads::hotspotObject(hotspot.hotspotName, getFormatterDescription(hotspot));
}

WDRRecordTexts::Text WDRRecordTexts::noteContent(WDRNote& note) {
  // stringFixed is applied on top of the freshly formatted content.
  return WDRPagePayloads::formattedContent(getFormatterContent(note));
}

}  // namespace wandora
