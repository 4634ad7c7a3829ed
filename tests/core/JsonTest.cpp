/*
 * Checks the forgiving accessors of the JSON document. A null member reads as absent, and numbers
 * may arrive as text and are narrowed to the width asked for. Text that is not JSON gives no
 * document, and a nested value can be written back out minified.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Json.h"

namespace wandora::json {
namespace {

TEST(JsonTest, NullCountsAsAbsent) {
  auto doc = Document::parse(R"({"a":null,"b":"x","list":null})");
  ASSERT_TRUE(doc);
  auto root = doc->root();
  // A member holding null is reported like a key that is not there, so callers need only one
  // absence check.
  EXPECT_FALSE(root.get("a").has_value());
  EXPECT_FALSE(root.string("a").has_value());
  EXPECT_FALSE(root.get("missing").has_value());
  EXPECT_EQ(root.string("b"), "x");
  EXPECT_TRUE(root.array("list").empty());
  // An array asked for under a key that holds a string answers an empty list rather than failing.
  EXPECT_TRUE(root.array("b").empty());
}

TEST(JsonTest, NumbersFromTextAndNarrowing) {
  auto doc = Document::parse(
      R"({"id":"42","big":4294967297,"neg":-5,"d":12.9,"t":"3.7","junk":"abc","flag":true,"lat":"30.25"})");
  ASSERT_TRUE(doc);
  auto root = doc->root();
  EXPECT_EQ(root.int32("id"), 42);
  // 4294967297 is 2^32 + 1, so the 32-bit read keeps the low word and gives 1, while the 64-bit
  // read keeps it whole.
  EXPECT_EQ(root.int32("big"), 1);
  EXPECT_EQ(root.int64("big"), 4294967297LL);
  EXPECT_EQ(root.int32("neg"), -5);
  // Fractions are cut toward zero whether stored as a number (12.9) or as text ("3.7"); text that
  // is no number reads 0, and true reads 1.
  EXPECT_EQ(root.int32("d"), 12);
  EXPECT_EQ(root.int32("t"), 3);
  EXPECT_EQ(root.int32("junk"), 0);
  EXPECT_EQ(root.int32("flag"), 1);
  EXPECT_DOUBLE_EQ(*root.number("lat"), 30.25);
  EXPECT_EQ(root.string("neg"), "-5");
}

// Found by fuzzing: numbers beyond the 64-bit range saturate instead of
// converting with undefined behaviour.
TEST(JsonTest, NumbersBeyondTheIntegerRangeSaturate) {
  auto doc = Document::parse(R"({"up":2e233,"down":-2e233})");
  ASSERT_TRUE(doc);
  auto root = doc->root();
  EXPECT_EQ(root.int64("up"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(root.int64("down"), std::numeric_limits<std::int64_t>::min());
}

TEST(JsonTest, InvalidTextGivesNone) {
  EXPECT_FALSE(Document::parse("").has_value());
  EXPECT_FALSE(Document::parse("<html>500</html>").has_value());
  EXPECT_FALSE(Document::parse(R"({"a":)").has_value());
}

TEST(JsonTest, MembersElementsAndMinifiedText) {
  auto doc = Document::parse(R"({ "list" : [ {"k":1}, {"k":2} ], "o":{"x":"中文"} })");
  ASSERT_TRUE(doc);
  auto list = doc->root().array("list");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].int32("k"), 2);
  auto members = doc->root().members();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].first, "list");
  // Whitespace of the input is dropped, and non-ASCII text is written out as it is rather than
  // escaped.
  EXPECT_EQ(doc->root().get("o")->toJson(), R"({"x":"中文"})");
}

}  // namespace
}  // namespace wandora::json
