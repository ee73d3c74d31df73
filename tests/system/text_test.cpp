#include "system/text.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(CaseConversion, AsciiLettersOnly) {
  EXPECT_EQ(UpperCaseAscii("abz AZ 09 \x86"), "ABZ AZ 09 \x86");
  EXPECT_EQ(LowerCaseAscii("C:\\DATA\\X.TXT"), "c:\\data\\x.txt");
  EXPECT_EQ(LowerCaseAscii("\x8E\x99@[`{"), "\x8E\x99@[`{");  // Ä Ö and the neighbours of A-Z
  EXPECT_TRUE(EqualIgnoringAsciiCase("Data.TXT", "data.txt"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("data.txt", "data.tx"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("\x86", "\x8F"));  // å and Å are not ASCII
}

TEST(FileNameCase, AsciiAndTheNationalLettersWithBothCases) {
  // ÅÄÖÜÉÆÇÑ and åäöüéæçñ; ß and the Greek letters have no pair here.
  const std::string upper = "\x8F\x8E\x99\x9A\x90\x92\x80\xA5";
  const std::string lower = "\x86\x84\x94\x81\x82\x91\x87\xA4";
  EXPECT_EQ(LowerCaseFileName("DATA" + upper + "\xE1\xE2.TXT"), "data" + lower + "\xE1\xE2.txt");
  EXPECT_EQ(LowerCaseFileName(lower + "@[`{"), lower + "@[`{");
  EXPECT_TRUE(EqualFileNames("D" + upper + ".Txt", "d" + lower + ".tXT"));
  EXPECT_FALSE(EqualFileNames("\x86", "\x84"));  // å and ä
  EXPECT_FALSE(EqualFileNames("ab", "abc"));
}

TEST(Padding, FillsTheFieldAndNeverCuts) {
  EXPECT_EQ(PadLeft("RANK", 12), "        RANK");
  EXPECT_EQ(PadLeft("missing and more", 12), "missing and more");
  EXPECT_EQ(PadRight("a.txt", 8), "a.txt   ");
  EXPECT_EQ(PadRight("a_long_name.txt", 8), "a_long_name.txt");
  EXPECT_EQ(PadLeft("x", -1), "x");
}

// Runs of a character put in front of a text, near and beyond a full buffer: the text
// grows by the run, or up to the buffer's size, and keeps what it held.
TEST(FixedText, RunsStopWhenTheBufferIsFull) {
  constexpr size_t kRoom = 24;
  for (size_t held = 0; held <= kRoom; ++held) {
    for (size_t count = 0; count <= kRoom + 2; ++count) {
      FixedText<kRoom> text;
      text.Prepend(std::string(held, 'x'));
      text.Prepend(count, '-');
      const size_t added = std::min(count, kRoom - held);
      ASSERT_EQ(text, std::string(added, '-') + std::string(held, 'x')) << held << "+" << count;
    }
  }
}

}  // namespace
}  // namespace vorantik
