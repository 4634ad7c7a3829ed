#include "store/dao/SqlValue.h"

#include <fmt/format.h>

namespace wandora {

std::string describeParam(const SqlValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "<null>"; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const WDRDaoIntNumber& n) const { return std::to_string(n.value); }
    std::string operator()(const WDRDaoDoubleNumber& n) const { return fmt::format("{:f}", n.value); }
    std::string operator()(const SqlBlob& blob) const { return fmt::format("<{} bytes>", blob.size()); }
  };
  return std::visit(Visitor{}, value);
}

std::string describeParams(const SqlParams& params) {
  std::string text;
  for (const auto& value : params) {
    text += describeParam(value);
    text += ',';
  }
  return text;
}

}  // namespace wandora
