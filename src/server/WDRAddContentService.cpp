#include "server/WDRAddContentService.h"

#include "server/WDRServiceCall.h"

namespace wandora {

bool WDRAddContentService::addAddContent(const WDRAddContent& addContent) {
  WDRRequestParams params;
  params.add("addContent.content", addContent.content)
      .add("addContent.commentType", addContent.commentType)
      .add("addContent.targetId", std::int64_t{addContent.targetId})
      .add("addContent.member.id", std::int64_t{addContent.member.memberId});
  auto document = WDRServiceCall::postForObject(endpoints::kAddContentSave, params);
  return document && WDRServiceCall::truth(document->root(), "result");
}

}  // namespace wandora
