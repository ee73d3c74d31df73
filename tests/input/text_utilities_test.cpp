#include "input/text_utilities.h"

#include <gtest/gtest.h>

#include <string>

namespace vorantik {
namespace {

TEST(TrimRight, RemovesTrailingCodesUpTo32Only) {
  const struct {
    std::string text;
    std::string trimmed;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"ab  ", "ab"},
      {"  ab", "  ab"},
      {"a b\t\r\x01 ", "a b"},
      {std::string("a\0\0", 3), "a"},
      {"a\x7F", "a\x7F"},
      {"a\xFF", "a\xFF"},  // a byte above 127 is a character, not a blank
  };
  for (const auto& c : cases) EXPECT_EQ(TrimRight(c.text), c.trimmed) << c.text;
}

TEST(UpperCaseText, MapsAsciiAndTheThreeNationalLetters) {
  EXPECT_EQ(UpperCaseText("abz AZ 09 {}`@"), "ABZ AZ 09 {}`@");
  EXPECT_EQ(UpperCaseText("\x86\x84\x94"), "\x8F\x8E\x99");  // å ä ö
  // Other national letters (é, ü) and the upper-case ones stay as they are.
  EXPECT_EQ(UpperCaseText("\x82\x81\x8F\x8E\x99"), "\x82\x81\x8F\x8E\x99");
}

TEST(SmallestPositiveAndLargerOf, TreatZeroAsAbsent) {
  EXPECT_EQ(SmallestPositive(0, 0, 0), 0);
  EXPECT_EQ(SmallestPositive(0, 7, 3), 3);
  EXPECT_EQ(SmallestPositive(5, 0, 0), 5);
  EXPECT_EQ(SmallestPositive(-1, 4, 0), 4);
  EXPECT_EQ(LargerOf(0, 3), 3);
  EXPECT_EQ(LargerOf(6, 2), 6);
  EXPECT_EQ(LargerOf(0, 0), 0);
}

}  // namespace
}  // namespace vorantik
