#include "input/observations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "input/input_fixture.h"

namespace vorantik {
namespace {

constexpr char kCapacityExceeded[] = "CAPACITY EXCEEDED: MAXIMUM 400 OBSERVERVATIONS";

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(ParseReal, AcceptsSignDigitsAndOnePoint) {
  const struct {
    std::string item;
    double value;
  } cases[] = {
      {"+.5", 0.5},
      {"5.", 5},
      {"-0", 0},
      {"-0.0", 0},
      {"-.25", -0.25},
      {"+7", 7},
      {"12.75", 12.75},
      {"0.1", 0.1},
      {"007", 7},
      {"1" + std::string(37, '0'), 1e37},  // 38 digits before the point
      {"-" + std::string(38, '9') + ".5", -1e38},
      {std::string(38, '0') + ".5", 0.5},
  };
  for (const auto& c : cases) {
    double value = 99;
    EXPECT_TRUE(ParseReal(c.item, &value)) << c.item;
    EXPECT_DOUBLE_EQ(value, c.value) << c.item;
    EXPECT_FALSE(std::signbit(value) && value == 0) << c.item << " gave a negative zero";
  }
}

// The digits are added up one by one, before the point from the first, after it from the
// last: long items come out a little off the nearest double, exactly as they always have.
TEST(ParseReal, AddsUpTheDigitsOneByOne) {
  const struct {
    const char* item;
    double value;
  } cases[] = {
      {"12345678901234567890", 0x1.56a95319d63e2p+63},  // the nearest double: ...63e1p+63
      {"0.1234567890123456789", 0x1.f9add3746f66p-4},   // the nearest double: ...6f65fp-4
      {"99999999999999999999999999999999999999.99", 0x1.2ced32a16a1bp+126},
      {"123.456", 0x1.edd2f1a9fbe77p+6},
  };
  for (const auto& c : cases) {
    double value = 0;
    EXPECT_TRUE(ParseReal(c.item, &value)) << c.item;
    EXPECT_EQ(value, c.value) << c.item;
  }
}

TEST(ParseReal, RefusesEverythingElse) {
  const std::string refused[] = {"",
                                 ".",
                                 "+",
                                 "-",
                                 "+.",
                                 "1.2.3",
                                 "1-2",
                                 "1+",
                                 "--1",
                                 "#1",
                                 "#",
                                 "1,5",
                                 "1e3",
                                 "1 2",
                                 " 1",
                                 std::string(39, '1'),
                                 "+" + std::string(39, '1') + ".0"};
  for (const std::string& item : refused) {
    double value = 99;
    EXPECT_FALSE(ParseReal(item, &value)) << item;
    EXPECT_EQ(value, 99) << item;
  }
}

class ObservationsTest : public InputTest {
 protected:
  // Reads the observations of `variables` variables from a data file holding content.
  bool Read(int variables, const std::string& content, bool echo = false) {
    state_.driver.numberOfVariables = variables;
    program_.keys.ForgetOutput();
    return ReadObservations(state_, File(content), echo);
  }
  int Count() const { return state_.driver.numberOfObservations; }
  WorkingStorage& storage_ = state_.storage;
};

TEST_F(ObservationsTest, ValuesAndMissingFlagsAreStoredPerVariable) {
  EXPECT_TRUE(Read(3, "1 # 3\n-1.5, 2. +.25\n# # #\n"));
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(storage_.Value(1, 1), 1);
  EXPECT_TRUE(storage_.Missing(2, 1));
  EXPECT_EQ(storage_.Value(3, 1), 3);
  EXPECT_FALSE(storage_.Missing(1, 2));
  EXPECT_EQ(storage_.Value(1, 2), -1.5);
  EXPECT_EQ(storage_.Value(2, 2), 2);
  EXPECT_EQ(storage_.Value(3, 2), 0.25);
  EXPECT_TRUE(storage_.Missing(1, 3) && storage_.Missing(2, 3) && storage_.Missing(3, 3));
  EXPECT_EQ(Transcript(), Lines{});
}

// The line of a row goes on after the row's text (a comment, blanks, a mark): what is
// left of it in the row's buffer is never taken for an item.
TEST_F(ObservationsTest, TheRestOfALineAfterTheRowIsNoItem) {
  for (const char* line : {"1 2!x", "1 2 !x!", "1 2  \t !,3", "1 2,!x", "1 &\n2 !x"}) {
    EXPECT_TRUE(Read(2, std::string(line) + "\n")) << line;
    EXPECT_EQ(Count(), 1) << line;
    EXPECT_EQ(storage_.Value(1, 1), 1) << line;
    EXPECT_EQ(storage_.Value(2, 1), 2) << line;
    EXPECT_EQ(Transcript(), Lines{}) << line;
  }
}

TEST_F(ObservationsTest, TheDataEndAtEndOrAtTheEndOfTheFile) {
  EXPECT_TRUE(Read(1, "1\n2\nEND\n3\n"));
  EXPECT_EQ(Count(), 2);
  EXPECT_TRUE(Read(1, "1\n2"));
  EXPECT_EQ(Count(), 2);
  EXPECT_TRUE(Read(2, "end\n"));
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(CheckCompleteObservations(state_));
  EXPECT_EQ(Transcript(), Lines{"ONLY 0 COMPLETE OBSERVATIONS, NO ANALYSIS"});
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(ObservationsTest, AFaultyRowFailsTheStepWithOneBeep) {
  const struct {
    std::string row;
    Lines lines;
  } cases[] = {
      {"1 2", {"EXACTLY 3 VALUES NOW REQUIRED IN AN OBSERVATION", AtLine(2)}},
      {"1 2 3 4", {"EXACTLY 3 VALUES NOW REQUIRED IN AN OBSERVATION", AtLine(2)}},
      {"1.5E3 1 2", {ErrorInFile(), "ILLEGAL CHARACTER E", AtLine(2)}},
      {"1.5e3 1 2", {ErrorInFile(), "ILLEGAL CHARACTER E", AtLine(2)}},  // named in upper case
      {"1/2 3", {ErrorInFile(), "ILLEGAL CHARACTER /", AtLine(2)}},
      {";1 2 3", {ErrorInFile(), "ILLEGAL CHARACTER ;", AtLine(2)}},
      {" 1,, 2 ,3 x", {ErrorInFile(), "ILLEGAL CHARACTER X", AtLine(2)}},
      {"1 \xE2\x82\xAC" "2 3", {ErrorInFile(), "ILLEGAL CHARACTER U+20AC", AtLine(2)}},  // €2
      {"1 2 ##", {"ILLEGAL REAL VALUE ##", AtLine(2)}},
      {"1 -. 3", {"ILLEGAL REAL VALUE -.", AtLine(2)}},
      {"1 2-3 4", {"ILLEGAL REAL VALUE 2-3", AtLine(2)}},
      // A character not allowed comes first, then the item count, then the items.
      {"## 2 x", {ErrorInFile(), "ILLEGAL CHARACTER X", AtLine(2)}},
      {"1 \x84 3", {ErrorInFile(), "ILLEGAL CHARACTER \x8E", AtLine(2)}},  // CP437 ä named as Ä
      {Repeated("1 ", 26) + "x", {ErrorInFile(), "ILLEGAL CHARACTER X", AtLine(2)}},
      {"## 1", {"EXACTLY 3 VALUES NOW REQUIRED IN AN OBSERVATION", AtLine(2)}},
      {"1 #1 -", {"ILLEGAL REAL VALUE #1", AtLine(2)}},
      {Repeated("1 ", 26), {ErrorInFile(), "CAPACITY EXCEEDED: OVER 25 ITEMS ON A ROW", AtLine(2)}},
      // The line read last: the last line of a continued row.
      {"1 &\n! comment\n\n2 x", {ErrorInFile(), "ILLEGAL CHARACTER X", AtLine(5)}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Read(3, "1 2 3\n" + c.row + "\n4 5 6\n")) << c.row;
    EXPECT_EQ(Count(), 1) << c.row;
    // The refused row was converted into the next slot: the stored one stays as it was.
    for (int j = 1; j <= 3; ++j) {
      EXPECT_TRUE(!storage_.Missing(j, 1) && storage_.Value(j, 1) == j) << c.row;
    }
    EXPECT_EQ(Transcript(), c.lines) << c.row;
    EXPECT_EQ(Beeps(), 1) << c.row;
  }
}

// The value of an item as it was found before rows were converted in one scan: the digits
// before the point added up from the first, those after it from the last back, each scan
// with its own bounds, the item well formed where the two scans meet.
bool ItemByItemValue(std::string_view item, double* value) {
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const char* const end = item.data() + item.size();
  const char* const start = item.data() + (item[0] == '+' || item[0] == '-' ? 1 : 0);
  const char* integer_end = start;
  double number = 0;
  for (; integer_end != end && is_digit(*integer_end); ++integer_end) {
    number = number * 10 + (*integer_end - '0');
  }
  const char* fraction_start = end;
  double fraction = 0;
  for (; fraction_start != integer_end && is_digit(fraction_start[-1]); --fraction_start) {
    fraction = fraction / 10 + (fraction_start[-1] - '0') / 10.0;
  }
  const bool point = integer_end != end && *integer_end == '.';
  const size_t integer_digits = static_cast<size_t>(integer_end - start);
  if (fraction_start != integer_end + (point ? 1 : 0) || integer_digits > 38 ||
      integer_digits + static_cast<size_t>(end - fraction_start) == 0) {
    return false;
  }
  number += fraction;
  *value = (item[0] == '-' && number != 0) ? -number : number;
  return true;
}

// Each item gives exactly the double of the digit-by-digit sums: every fraction of one to
// three digits, then every length of the integer part up to 20 digits (15 and 16 among
// them) with every length of the fraction up to 25, digits drawn at random, leading zeros
// and all nines among them.
TEST(ParseReal, GivesTheDigitByDigitSumsForEveryLength) {
  std::vector<std::string> items;
  for (int digits = 1; digits <= 3; ++digits) {
    for (int n = 0; n < static_cast<int>(std::pow(10, digits)); ++n) {
      const std::string number = std::to_string(n);
      const std::string fraction = std::string(digits - number.size(), '0') + number;
      items.insert(items.end(), {"." + fraction, "-0." + fraction, "271" + ("." + fraction)});
    }
  }
  std::mt19937 random(437);
  const auto digits = [&random](int count, char kind) {
    std::string text(count, kind);
    if (kind == 'r') {
      for (char& c : text) c = static_cast<char>('0' + random() % 10);
    }
    return text;
  };
  for (int integer = 0; integer <= 20; ++integer) {
    for (int fraction = integer == 0 ? 1 : 0; fraction <= 25; ++fraction) {
      for (char kind : {'r', 'r', 'r', 'r', 'r', 'r', '9', '0'}) {
        const char* const signs[] = {"", "-", "+"};
        std::string item = signs[random() % 3] + digits(integer, kind);
        if (kind == 'r' && integer > 1 && random() % 2 == 0) item[item.size() - integer] = '0';
        items.push_back(item + (fraction > 0 || random() % 2 == 0 ? "." : "") +
                        digits(fraction, kind));
      }
    }
  }
  for (const std::string& item : items) {
    double expected = 0;
    double value = 0;
    ASSERT_TRUE(ItemByItemValue(item, &expected)) << item;
    ASSERT_TRUE(ParseReal(item, &value)) << item;
    ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << item;
  }
}

// A random item: mostly numbers of every length and form, some "#", some malformed.
std::string RandomItem(std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 99);
  const auto digits = [&](int most) {
    std::string text(std::uniform_int_distribution<int>(0, most)(random), '0');
    for (char& c : text) c = static_cast<char>('0' + pick(random) % 10);
    return text;
  };
  const int form = pick(random);
  if (form < 4) return "#";
  if (form < 5) {
    static const char* const kMalformed[] = {"+", "-", ".", "-.", "1.2.3", "1-2", "#1", "##", "2+"};
    return kMalformed[pick(random) % 9];
  }
  std::string item = pick(random) < 30 ? (pick(random) < 50 ? "-" : "+") : "";
  item += digits(form < 15 ? 42 : 5);
  if (pick(random) < 70) item += "." + digits(form < 25 ? 25 : 3);
  return item.empty() ? "0" : item;
}

TEST_F(ObservationsTest, RowsConvertAsTheirItemsOneByOne) {
  std::mt19937 random(1992);
  constexpr int kVariables = 25;
  constexpr int kSlot = kObservationSlots;  // the last slot, which only an overflow fills
  state_.driver.numberOfVariables = kVariables;
  LogicalRow row;
  for (int trial = 0; trial < 4000; ++trial) {
    std::vector<std::string> items;
    std::string text;
    for (int j = 0; j < kVariables; ++j) {
      items.push_back(RandomItem(random));
      text += items.back() + (random() % 4 == 0 ? ", " : " ");
    }
    row.Clear();
    row.Append(text);
    program_.keys.ForgetOutput();
    std::string refused;
    std::vector<double> values(kVariables + 1);
    for (int j = 1; j <= kVariables && refused.empty(); ++j) {
      const std::string& item = items[j - 1];
      if (item != "#" && !ItemByItemValue(item, &values[j])) refused = item;
    }
    ASSERT_EQ(ConvertRow(state_, true, row, kSlot), refused.empty()) << text;
    if (!refused.empty()) {
      std::string message;  // a long item wraps to the next screen row
      for (const std::string& line : Transcript()) message += line;
      EXPECT_EQ(message, "ILLEGAL REAL VALUE " + refused) << text;
      continue;
    }
    for (int j = 1; j <= kVariables; ++j) {
      ASSERT_EQ(storage_.Missing(j, kSlot), items[j - 1] == "#") << text;
      if (!storage_.Missing(j, kSlot)) {
        ASSERT_EQ(std::memcmp(&storage_.Value(j, kSlot), &values[j], sizeof(double)), 0)
            << items[j - 1];
      }
    }
  }
}

// Items on both sides of the limits of the short numbers that are read a word at a time
// (four digits before the point, three after it, the end within eight bytes), ended by a
// blank, a comma or the end of the row, give the digit-by-digit sums and clear the
// missing flag.
TEST_F(ObservationsTest, ItemsAroundTheShortFormConvertAsTheirDigitSums) {
  std::mt19937 random(8);
  const auto digits = [&random](int count) {
    std::string text(count, '0');
    for (char& c : text) c = static_cast<char>('0' + random() % 10);
    return text;
  };
  state_.driver.numberOfVariables = 2;
  LogicalRow row;
  for (const char* sign : {"", "-", "+"}) {
    for (int integer = 0; integer <= 6; ++integer) {
      for (int fraction = integer == 0 ? 1 : -1; fraction <= 5; ++fraction) {  // -1: no point
        for (const char* separator : {" ", ",", ", "}) {
          for (int trial = 0; trial < 20; ++trial) {
            const std::string item =
                sign + digits(integer) + (fraction < 0 ? "" : "." + digits(fraction));
            double expected = 0;
            ASSERT_TRUE(ItemByItemValue(item, &expected)) << item;
            row.Clear();
            row.Append("# #");
            ASSERT_TRUE(ConvertRow(state_, true, row, 1));
            row.Clear();
            row.Append(item + separator + item);
            ASSERT_TRUE(ConvertRow(state_, true, row, 1)) << item;
            for (int j = 1; j <= 2; ++j) {
              ASSERT_FALSE(storage_.Missing(j, 1)) << item;
              ASSERT_EQ(std::memcmp(&storage_.Value(j, 1), &expected, sizeof expected), 0)
                  << item;
            }
          }
        }
      }
    }
  }
}

// Items convert wherever they lie in a long row: after runs of blanks of every length,
// so at every offset, with long stretches of blanks alone between them; an item that is
// no real number is named there as anywhere.
TEST_F(ObservationsTest, ItemsAnywhereInALongRowConvert) {
  state_.driver.numberOfVariables = 4;
  LogicalRow row;
  for (size_t gap = 1; gap <= 140; ++gap) {
    const std::string blanks(gap, ' ');
    row.Clear();
    row.Append("1.5" + blanks + "-2.25," + blanks + "#" + blanks + "123456.5");
    ASSERT_TRUE(ConvertRow(state_, true, row, 1)) << gap;
    EXPECT_EQ(storage_.Value(1, 1), 1.5) << gap;
    EXPECT_EQ(storage_.Value(2, 1), -2.25) << gap;
    EXPECT_TRUE(storage_.Missing(3, 1)) << gap;
    EXPECT_EQ(storage_.Value(4, 1), 123456.5) << gap;
    EXPECT_FALSE(storage_.Missing(1, 1) || storage_.Missing(2, 1) || storage_.Missing(4, 1));

    row.Clear();
    row.Append(blanks + "1 2" + blanks + "3.4.5 6");
    program_.keys.ForgetOutput();
    EXPECT_FALSE(ConvertRow(state_, true, row, 1)) << gap;
    EXPECT_EQ(Transcript(), Lines{"ILLEGAL REAL VALUE 3.4.5"}) << gap;
  }
}

TEST_F(ObservationsTest, ARowReaderErrorFailsTheStep) {
  EXPECT_FALSE(Read(2, "1 2\n3 &\n"));
  EXPECT_EQ(Transcript(), Lines{"PREMATURE END OF FILE " + program_.directory.DosName(kDataFile)});
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(ObservationsTest, FourHundredObservationsFitAndTheFourHundredAndFirstFails) {
  EXPECT_TRUE(Read(1, Repeated("1\n", 400) + "END\n"));
  EXPECT_EQ(Count(), 400);

  EXPECT_FALSE(Read(1, Repeated("1\n", 401) + "END\n"));
  EXPECT_EQ(Count(), 401);  // failed after the 401st was read
  // 80 progress dots fill one screen row.
  EXPECT_EQ(Transcript(),
            (Lines{std::string(80, '.'), ErrorInFile(), kCapacityExceeded, AtLine(401)}));
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(ObservationsTest, ADotForEveryFifthObservationReadWithoutEcho) {
  EXPECT_TRUE(Read(1, Repeated("1\n", 12)));
  EXPECT_EQ(program_.WindowRow(1), "..");
  EXPECT_EQ(Transcript(), Lines{});

  program_.console.ClearWindow();
  EXPECT_TRUE(Read(1, Repeated("1\n", 5), true));
  EXPECT_EQ(Transcript().size(), 5u);
  EXPECT_EQ(Transcript().back(), "OBSERV005> 1");
}

TEST_F(ObservationsTest, AnalysisNeedsThreeCompleteObservations) {
  const bool echo = true;  // every line ended, none left open by progress dots
  EXPECT_TRUE(Read(2, "1 #\n2 2\n# 3\n4 4\n5 #\n", echo));
  program_.keys.ForgetOutput();
  EXPECT_FALSE(CheckCompleteObservations(state_));
  EXPECT_EQ(Transcript(), Lines{"ONLY 2 COMPLETE OBSERVATIONS, NO ANALYSIS"});
  EXPECT_EQ(Beeps(), 1);

  EXPECT_TRUE(Read(2, "1 #\n2 2\n# 3\n4 4\n5 5\n", echo));
  program_.keys.ForgetOutput();
  EXPECT_TRUE(CheckCompleteObservations(state_));
  EXPECT_EQ(Transcript(), Lines{});
  EXPECT_EQ(Beeps(), 0);
}

// Every byte, line ends and the end-of-file mark included, is read or refused without harm
// (the sanitizer build checks the storage bounds).
TEST_F(ObservationsTest, AnyByteInARowIsHandled) {
  for (int code = 0; code < 256; ++code) {
    const std::string row = "1" + std::string(1, static_cast<char>(code)) + "2";
    const bool ok = Read(1, row + "\n" + row);  // the last line without a line end
    EXPECT_LE(Count(), 4) << code;               // a line end in the row makes two rows
    EXPECT_TRUE(ok || Beeps() > 0) << code;
  }
}

}  // namespace
}  // namespace vorantik
