#include "ui/FontMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

// Under the headless rule a Chinese character or full-width mark is 10 points
// wide at size 10 and an ASCII character 5: 30 points hold three of them.
TEST(FontMetricsTest, LinesNeitherStartWithClosingNorEndWithOpeningPunctuation) {
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> lines;
  };
  for (const Case& c : std::initializer_list<Case>{
           // The full stop would start the second line: the character before it goes along.
           {"一二三。四", 30, {"一二", "三。四"}},
           {"雷峰夕照，今天的云刚刚好。", 60, {"雷峰夕照，今", "天的云刚刚", "好。"}},
           // Two closing marks in a row stay with the character they close.
           {"一二三」。四五", 30, {"一二", "三」。", "四五"}},
           // An opening bracket moves to the line it opens.
           {"一二（三四", 30, {"一二", "（三四"}},
           {"一（二）三", 30, {"一", "（二）", "三"}},
           // ASCII closers after Chinese text too.
           {"值得一去!", 40, {"值得一", "去!"}},
           // Nothing to keep together: breaks where the text overflows.
           {"一二三四五", 30, {"一二三", "四五"}},
           // A run of marks as long as a line breaks where it overflows.
           {"一。。。。", 20, {"一。", "。。", "。"}},
           // Latin words still break after the last blank.
           {"hello world, again", 40, {"hello ", "world, ", "again"}},
       }) {
    EXPECT_EQ(FontMetrics::current().wrap(c.text, Font::system(10), c.width), c.lines) << c.text;
  }
}

}  // namespace
}  // namespace ui
