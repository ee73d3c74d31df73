#include "system/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace vorantik {
namespace {

constexpr size_t kNone = ForeignCharacter::kNone;

TEST(DecodeTextLine, ValidUtf8BecomesCp437AndAnyOtherLineStaysAsItIs) {
  const struct {
    std::string line;
    std::string decoded;
    size_t foreign_position;
    char32_t foreign_character;
  } cases[] = {
      {"x1 x2", "x1 x2", kNone, 0},
      {"F\xC3\xB6rs\xC3\xA4ljning", "F\x94rs\x84ljning", kNone, 0},        // Försäljning
      {"\xE2\x95\x94\xE2\x95\x90\xE2\x86\x92", "\xC9\xCD\x1A", kNone, 0},  // ╔═→
      {"\xE2\x98\xBA\xE2\x97\x8B", "\x01\x09", kNone, 0},       // ☺○: glyphs of control codes
      {"a \xE2\x82\xAC b \xE2\x82\xA4", "a ? b ?", 2, 0x20AC},  // € and ₤ lack codes
      {"\xF0\x9F\x98\x80", "?", 0, 0x1F600},
      {"abcdefgh\xC3\xB6", "abcdefgh\x94", kNone, 0},                // past the first 8 bytes
      {"abcdefghijklmno\xC3\xB6", "abcdefghijklmno\x94", kNone, 0},  // across 8-byte words
      // Not UTF-8: CP437 as the old program wrote it.
      {"F\x94rs\x84ljning", "F\x94rs\x84ljning", kNone, 0},
      {"\xC3\xB6 \x94", "\xC3\xB6 \x94", kNone, 0},        // one stray byte keeps the whole line
      {"\xC3", "\xC3", kNone, 0},                          // a sequence cut short
      {"\xC0\xB1", "\xC0\xB1", kNone, 0},                  // an overlong "1"
      {"\xED\xA0\x80", "\xED\xA0\x80", kNone, 0},          // a surrogate
      {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80", kNone, 0},  // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    char out[16];
    ForeignCharacter foreign;
    const size_t length = DecodeTextLine(c.line, out, sizeof out, &foreign);
    EXPECT_EQ(std::string(out, length), c.decoded) << c.line;
    EXPECT_EQ(foreign.position, c.foreign_position) << c.line;
    if (c.foreign_position != kNone) {
      EXPECT_EQ(foreign.character, c.foreign_character) << c.line;
    }
  }
}

// Lines of every length around the eight-byte steps of the copy, with a CP437 byte
// (not UTF-8 alone) at each place or nowhere: each comes out as it stands.
TEST(DecodeTextLine, EveryLengthAndPlaceOfAByteAbove127) {
  for (size_t size = 0; size <= 26; ++size) {
    for (size_t high = 0; high <= size; ++high) {
      std::string line;
      for (size_t i = 0; i < size; ++i) line += static_cast<char>('a' + i);
      if (high < size) line[high] = '\x94';
      char out[32];
      ForeignCharacter foreign;
      ASSERT_EQ(std::string(out, DecodeTextLine(line, out, sizeof out, &foreign)), line);
      EXPECT_EQ(foreign.position, kNone);
    }
  }
}

// The room of the caller's buffer cuts the decoded line; the whole line still decides
// whether it is UTF-8.
TEST(DecodeTextLine, KeepsTheCharactersThatFit) {
  const struct {
    std::string line;
    std::string decoded;
    size_t foreign_position;
  } cases[] = {
      {"abcdef", "abcd", kNone},
      {"F\xC3\xB6rs\xC3\xA4ljning", "F\x94rs", kNone},
      {"F\x94rs\x84ljning", "F\x94rs", kNone},
      {"ab\xE2\x82\xAC\xE2\x82\xAC", "ab??", 2},
      {"abcd\xE2\x82\xAC", "abcd", kNone},             // the euro sign did not fit
      {"ab\xC3\xB6\xC3\xB6\xC3", "ab\xC3\xB6", kNone},  // cut short after the room
  };
  for (const auto& c : cases) {
    char out[4];
    ForeignCharacter foreign;
    const size_t length = DecodeTextLine(c.line, out, sizeof out, &foreign);
    EXPECT_EQ(std::string(out, length), c.decoded) << c.line;
    EXPECT_EQ(foreign.position, c.foreign_position) << c.line;
  }
}

TEST(Cp437FromUtf8, WhatCodePage437LacksBecomesAQuestionMark) {
  EXPECT_EQ(Cp437FromUtf8("d\xC3\xA5t\xC3\xA4.txt"), "d\x86t\x84.txt");  // dåtä.txt
  EXPECT_EQ(Cp437FromUtf8("\xE2\x82\xAC.txt"), "?.txt");
  EXPECT_EQ(Cp437FromUtf8("d\xE4ta.txt"), "d?ta.txt");  // Latin-1, not UTF-8
  EXPECT_EQ(Cp437FromUtf8("\xC3"), "?");
}

// Each length of UTF-8 at both of its ends.
TEST(AppendUtf8, OneToFourBytes) {
  const struct {
    char32_t character;
    const char* utf8;
  } cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    std::string text = "x";
    AppendUtf8(text, c.character);
    EXPECT_EQ(text, std::string("x") + c.utf8) << std::hex << static_cast<uint32_t>(c.character);
  }
}

// ASCII, control codes included, is its own CP437; printable ASCII is its own UTF-8, and
// a text with any other byte is converted glyph by glyph.
TEST(Cp437Conversions, AsciiStandsForItselfAndEveryOtherByteIsItsGlyph) {
  std::string ascii;
  for (int code = 0; code < 128; ++code) ascii += static_cast<char>(code);
  EXPECT_EQ(Cp437FromUtf8(ascii), ascii);
  for (const std::string& printable : {std::string("Sales"), std::string(40, 'x')}) {
    EXPECT_EQ(Cp437ToUtf8(printable), printable);
    for (char odd : {'\x01', '\x1F', '\x7F', '\x80', '\xFF'}) {
      std::string text = printable;
      text[text.size() / 2] = odd;
      std::string expected;
      for (unsigned char byte : text) AppendUtf8(expected, Cp437ToUnicode(byte));
      EXPECT_EQ(Cp437ToUtf8(text), expected) << int{odd};
    }
  }
}

TEST(IsPrintableAscii, CodesThatCp437AndUtf8WriteAlike) {
  EXPECT_TRUE(IsPrintableAscii(" Sales 1991 ~"));
  EXPECT_TRUE(IsPrintableAscii(""));
  for (const char* text : {"a\x1B", "a\t", "a\x7F", "\x84"}) EXPECT_FALSE(IsPrintableAscii(text));
  // Lengths below, at and past the bytes looked at at once, an odd byte in every place.
  for (size_t length = 1; length <= 40; ++length) {
    const std::string row(length, 'x');
    EXPECT_TRUE(IsPrintableAscii(row)) << length;
    for (char odd : {'\x1F', '\x7F', '\x80'}) {
      for (size_t position = 0; position < length; ++position) {
        std::string text = row;
        text[position] = odd;
        EXPECT_FALSE(IsPrintableAscii(text)) << int{odd} << " at " << position << " of " << length;
      }
    }
  }
}

TEST(UnicodeName, AtLeastFourHexadecimalDigits) {
  EXPECT_EQ(UnicodeName(0x20AC), "U+20AC");
  EXPECT_EQ(UnicodeName(0xE9), "U+00E9");
  EXPECT_EQ(UnicodeName(0x1F600), "U+1F600");
}

}  // namespace
}  // namespace vorantik
