/*
 * Compares md5sum with known hex digests for text, empty input and a byte vector; multibyte UTF-8
 * text still gives 32 characters.
 */
#include <gtest/gtest.h>

#include "core/Md5.h"

namespace wandora {
namespace {

TEST(Md5Test, KnownDigests) {
  EXPECT_EQ(md5sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5sum(std::vector<std::uint8_t>{'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5sum("漫途客").size(), 32u);
}

}  // namespace
}  // namespace wandora
