#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wandora {

// MD5 digest as 32 lower-case hexadecimal digits.
std::string md5sum(std::string_view text);
std::string md5sum(const std::vector<std::uint8_t>& bytes);

}  // namespace wandora
