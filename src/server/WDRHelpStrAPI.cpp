/*
 * Holds six fixed usage tips and picks one by an index derived from any integer.
 */
#include "server/WDRHelpStrAPI.h"

#include <random>

namespace wandora {
namespace {

constexpr const char* kTips[WDRHelpStrAPI::kTipCount] = {
    "［使用秘笈］绑定您的微博，城市攻略随时分享！",
    "［使用秘笈］编辑个性攻略，满足您的个性需求！",
    "［使用秘笈］微博分享出现问题，只需清除缓存，再次绑定微博就可解决！",
    "［使用秘笈］定位、导航和语音导游服务，让您轻松享受旅途！",
    "［使用秘笈］个人中心下载离线包，手机无网也可查看景点攻略！",
    "［使用秘笈］省电？省流量？省存储空间？漫途客中设置一下你就可以做到！",
};

}  // namespace

std::string WDRHelpStrAPI::tipFor(std::int64_t r) {
  // |r| mod 6 without negating r (INT64_MIN has no positive counterpart).
  auto index = r % kTipCount;
  // C++ % keeps the sign of the dividend, e.g. -7 % 6 is -1, so the index becomes 1.
  if (index < 0) index = -index;
  return kTips[index];
}

std::string WDRHelpStrAPI::randomString() {
  static thread_local std::mt19937 random{std::random_device{}()};
  // The cast can turn generator outputs above the int32 maximum negative, which tipFor accepts.
  return tipFor(static_cast<std::int32_t>(random()));
}

}  // namespace wandora
