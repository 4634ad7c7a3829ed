/*
 * Table-tests WDRValidateCheck::validateCheck, whose second argument selects a pattern. The rows
 * pin type 0 to e-mail addresses with a short domain suffix, type 1 to digit strings of at least
 * five characters not starting with 0, and type 2 to eleven-digit mobile numbers with an optional
 * single leading 0. Type 3 rejects any text.
 */
#include <gtest/gtest.h>

#include "core/WDRValidateCheck.h"

namespace wandora {
namespace {

struct Case {
  int type;
  const char* text;
  bool valid;
};

TEST(WDRValidateCheckTest, PatternsAcceptWholeTextsOnly) {
  const Case cases[] = {
      {0, "traveller@example.cn", true},
      {0, "a.b_c@mail.example.com", true},
      {0, "a@b.info", false},  // four-letter suffix
      {0, "a@localhost", false},
      {0, "a@@b.cn", false},
      {0, " a@b.cn", false},
      {1, "12345", true},
      {1, "987654321", true},
      {1, "01234", false},
      {1, "1234", false},
      {1, "12a45", false},
      {2, "13812345678", true},
      {2, "013812345678", true},
      {2, "15912345678", true},
      {2, "18612345678", true},
      {2, "12812345678", false},
      {2, "0013812345678", false},
      {2, "1381234567", false},
      {3, "anything", false},
  };
  for (const auto& c : cases) {
    // Streaming the type and text names the failing row in the output.
    EXPECT_EQ(WDRValidateCheck::validateCheck(c.text, c.type), c.valid) << c.type << " " << c.text;
  }
}

TEST(WDRValidateCheckTest, LongHostileTextIsRejectedQuickly) {
  // Nested repetition on a long near-match: linear-time matching ends at once.
  std::string hostile(50000, 'a');
  // The trailing '@' makes the long run look like the start of an address, so the matcher cannot
  // reject it at the first character.
  hostile += "@";
  EXPECT_FALSE(WDRValidateCheck::validateCheck(hostile, 0));
}

}  // namespace
}  // namespace wandora
