#include "store/search/NgramTokenizer.h"

#include <gtest/gtest.h>

namespace wandora {
namespace {

TEST(NgramTokenizer, IndexesRunsOfTwoAndThreeAndLooksKeywordsUpByThem) {
  EXPECT_EQ(ngramTokens("AbC西湖", false),
            (std::vector<std::string>{"ab", "abc", "bc", "bc西", "c西", "c西湖", "西湖"}));
  EXPECT_EQ(ngramTokens("西湖", true), (std::vector<std::string>{"西湖"}));
  EXPECT_EQ(ngramTokens("灵隐寺X", true), (std::vector<std::string>{"灵隐寺", "隐寺x"}));
  EXPECT_TRUE(ngramTokens("湖", true).empty());
  EXPECT_TRUE(ngramTokens("", false).empty());
  // A stray continuation byte is a character of its own, as LIKE reads it.
  EXPECT_EQ(ngramTokens("a\x80"
                        "b",
                        true),
            (std::vector<std::string>{"a\x80"
                                      "b"}));
}

}  // namespace
}  // namespace wandora
