#include "system/transcript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "system/cp437.h"
#include "system/screen_model.h"

namespace vorantik {
namespace {

// What a row's line must be: each CP437 character in UTF-8, trailing blanks removed.
std::string ExpectedLine(const std::string& characters) {
  std::string line;
  for (unsigned char character : characters) AppendUtf8(line, Cp437ToUnicode(character));
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

std::string ReadBack(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// A CP437 character that shows as a glyph when written: mostly printable ASCII, as real
// rows are, with blanks and, here and there, any other glyph (control codes, 127, box
// drawing, 255).
char RandomGlyph(std::mt19937& random) {
  const unsigned pick = random() % 16;
  const unsigned character = pick == 0 ? random() % 256 : pick == 1 ? ' ' : 33 + random() % 94;
  const bool acts = character == '\a' || character == '\b' || character == '\n' ||
                    character == '\r';
  return static_cast<char>(acts ? 0xFE : character);
}

// Rows of every length, glyphs outside ASCII anywhere: among trailing blanks, in the
// last column, several in a row.
TEST(Transcript, RowsAreTheirCharactersInUtf8WithoutTrailingBlanks) {
  std::mt19937 random(437);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  Transcript transcript(file);
  ScreenModel screen;
  std::string expected;
  for (int trial = 0; trial < 2000; ++trial) {
    std::string characters(kScreenColumns, ' ');
    const size_t length = random() % (kScreenColumns + 1);
    for (size_t i = 0; i < length; ++i) characters[i] = RandomGlyph(random);
    screen.MoveTo(1, 1);
    screen.Write(characters);
    transcript.WriteRow(screen, 1);
    expected += ExpectedLine(characters);
  }
  transcript.Flush();
  EXPECT_EQ(ReadBack(file), expected);
  std::fclose(file);
}

// Plain output of every size, longer than any buffer included, rows and beeps come out
// in the order they were written.
TEST(Transcript, PlainOutputRowsAndBeepsKeepTheirOrder) {
  std::mt19937 random(1992);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  Transcript transcript(file);
  ScreenModel screen;
  screen.Write("A ROW");
  std::string expected;
  for (int trial = 0; trial < 300; ++trial) {
    const size_t length = trial % 50 == 0 ? 5000 + random() % 5000 : random() % 300;
    const std::string plain(length, static_cast<char>('a' + trial % 26));
    transcript.WritePlain(plain);
    transcript.WriteRow(screen, 1);
    expected += plain + "A ROW\n";
    if (trial % 7 == 0) {
      transcript.Bell();
      expected += "\a";
    }
  }
  transcript.Flush();
  EXPECT_EQ(ReadBack(file), expected);
  std::fclose(file);
}

}  // namespace
}  // namespace vorantik
