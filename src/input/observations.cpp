#include "input/observations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "dialog/line_editor.h"
#include "input/row_reader.h"
#include "input/variable_names.h"
#include "system/byte_words.h"

namespace vorantik {
namespace {

constexpr char kCapacityExceededStart[] = "CAPACITY EXCEEDED: MAXIMUM ";
constexpr char kCapacityExceededEnd[] = " OBSERVERVATIONS";
constexpr char kTypeEnd[] = "TYPE END";
constexpr char kWrongItemCountStart[] = "EXACTLY ";
constexpr char kWrongItemCountEnd[] = " VALUES NOW REQUIRED IN AN OBSERVATION";
constexpr char kIllegalReal[] = "ILLEGAL REAL VALUE ";
constexpr char kTooFewCompleteStart[] = "ONLY ";
constexpr char kTooFewCompleteEnd[] = " COMPLETE OBSERVATIONS, NO ANALYSIS";
constexpr char kProgressDot[] = ".";

constexpr int kObservationsPerDot = 5;
constexpr int kMinCompleteObservations = 3;
constexpr size_t kMaxIntegerDigits = 38;
constexpr char kPoint = '.';

void ReportCapacityExceeded(ProgramState& state, bool from_file) {
  WriteErrorInFileLine(state, from_file);
  Beep(state.platform.console);
  state.platform.console.WriteLine(kCapacityExceededStart + std::to_string(kMaxObservations) +
                                   kCapacityExceededEnd);
}

// True for a digit, whose value goes to *value; any other character gets a value above 9.
bool IsDigit(char c, unsigned* value) {
  *value = static_cast<unsigned char>(c) - unsigned{'0'};
  return *value < 10;
}
// The value that IsDigit gives the point: testing it spares keeping the character.
constexpr unsigned kPointValue = unsigned{kPoint} - unsigned{'0'};

bool IsSign(char c) { return c == '+' || c == '-'; }

// digit / 10 for each digit: what each digit after the point adds. A lookup saves a
// conversion for each digit.
constexpr std::array<double, 10> DigitTenths() {
  std::array<double, 10> values{};
  for (int digit = 0; digit < 10; ++digit) values[digit] = digit / 10.0;
  return values;
}
constexpr std::array<double, 10> kDigitTenths = DigitTenths();

// Up to this many digits before the point, number = number * 10 + digit is exact in a
// double (10^15 < 2^53): the digits can be added up in an integer instead.
constexpr size_t kExactIntegerDigits = 15;
// The last digits of a fraction taken from kFractionTails at once.
constexpr size_t kTailDigits = 3;
constexpr unsigned kTails = 1000;  // 10^kTailDigits

// The fraction of every three digits after the point, added up from the last digit back
// as ScanReal adds them: fraction = fraction / 10 + digit / 10. Fewer digits are the same
// ones followed by zeros, which add nothing (0 / 10 + 0 is 0).
constexpr std::array<double, kTails> FractionTails() {
  std::array<double, kTails> tails{};
  for (unsigned digits = 0; digits < kTails; ++digits) {
    double fraction = 0;
    for (unsigned rest = digits, i = 0; i < kTailDigits; ++i, rest /= 10) {
      fraction = fraction / 10 + kDigitTenths[rest % 10];
    }
    tails[digits] = fraction;
  }
  return tails;
}
constexpr std::array<double, kTails> kFractionTails = FractionTails();
// What moves the digits of a fraction of 0 to 3 digits to the front of the three.
constexpr unsigned kTailScale[kTailDigits + 1] = {1, 100, 10, 1};

unsigned DigitAt(const char* c) { return static_cast<unsigned>(*c - '0'); }

// The digits [start, end) before the point added up from the first one on; taken out of
// line for the rare long integer part. REQUIRES: end - start > kExactIntegerDigits.
[[gnu::noinline]] double LongIntegerValue(const char* start, const char* end) {
  double number = 0;
  for (const char* c = start; c != end; ++c) number = number * 10 + DigitAt(c);
  return number;
}

// The digits [start, end) after the point added up from the last one back, its last
// three from kFractionTails. REQUIRES: end - start > kTailDigits.
[[gnu::noinline]] double LongFractionValue(const char* start, const char* end) {
  const char* c = end - kTailDigits;
  double fraction = kFractionTails[DigitAt(c) * 100 + DigitAt(c + 1) * 10 + DigitAt(c + 2)];
  while (c != start) fraction = fraction / 10 + kDigitTenths[DigitAt(--c)];
  return fraction;
}

// Reads the longest start of text in the form of a real number: an optional sign, digits,
// and at most one "." with digits after it. Returns the character after the form, with
// *value its number and *well_formed true when it has a digit and at most 38 digits
// before the point. The digits before the point are added up from the first one on, those
// after it from the last one back, each step rounded to a double; a short integer part
// is added up exactly in an integer and a short fraction taken from kFractionTails,
// which give the same doubles. REQUIRES: a character that is no digit follows the form
// (a row's end mark at the latest).
inline const char* ScanReal(const char* text, double* value, bool* well_formed) {
  const char* next = text + (IsSign(*text) ? 1 : 0);
  const char* const integer_start = next;
  uint64_t whole = 0;  // wraps for a long integer part, which is added up again
  unsigned digit;
  for (; IsDigit(*next, &digit); ++next) whole = whole * 10 + digit;
  const size_t integer_digits = static_cast<size_t>(next - integer_start);
  double number = integer_digits <= kExactIntegerDigits
                      ? static_cast<double>(static_cast<int64_t>(whole))
                      : LongIntegerValue(integer_start, next);
  // digit holds what IsDigit gave for the character after the digits.
  const char* const fraction_start = next + (digit == kPointValue ? 1 : 0);
  unsigned tail = 0;  // the fraction's digits as a number, while it has three at most
  for (next = fraction_start; IsDigit(*next, &digit); ++next) tail = tail * 10 + digit;
  const size_t fraction_digits = static_cast<size_t>(next - fraction_start);
  number += fraction_digits <= kTailDigits
                ? kFractionTails[tail * kTailScale[fraction_digits]]
                : LongFractionValue(fraction_start, next);
  *well_formed = integer_digits <= kMaxIntegerDigits && integer_digits + fraction_digits != 0;
  // 0 - number is exactly -number, and +0 where number is 0: never a negative zero.
  *value = *text == '-' ? 0.0 - number : number;
  return next;
}

// ---- Short numbers, eight bytes at a time ----

// Most items are short numbers such as "-123.45": a sign, at most four digits before the
// point and three after it, then a blank or a comma. Their digits are read from one
// word, the integer part moved to end at its fourth byte and the fraction to follow the
// point at its fifth, and converted together as an eight-digit number whose halves are
// the two parts.
constexpr unsigned kShortIntegerDigits = 4;

// The bytes of such a word that hold digits, by the bytes of the point and the fraction:
// the integer part's four and as many of the three after the point as the fraction has.
constexpr uint64_t kShortNumberBytes[kTailDigits + 2] = {
    0x00000000FFFFFFFF, 0x00000000FFFFFFFF, 0x0000FF00FFFFFFFF, 0x00FFFF00FFFFFFFF,
    0xFFFFFF00FFFFFFFF};

// The short numbers by their integer digits i and the end e of their form in the word
// (e > i only for a point at i): bit 8 i + e is set for at most kShortIntegerDigits
// digits before the point and kTailDigits after it, a digit at least. One test of a bit
// replaces the tests of the lengths. REQUIRES of its use: i, e < 8.
constexpr uint64_t ShortForms() {
  uint64_t forms = 0;
  for (unsigned integer = 0; integer <= kShortIntegerDigits; ++integer) {
    for (unsigned end = integer; end < 8 && end - integer <= kTailDigits + 1; ++end) {
      if (integer > 0 || end - integer > 1) forms |= uint64_t{1} << (8 * integer + end);
    }
  }
  return forms;
}
constexpr uint64_t kShortForms = ShortForms();

// The high bit of each byte that holds no digit value (0-9), up to the second such byte:
// from 10 on a value reaches the high bit once 0x76 is added. Only a byte from 0x8A on
// carries into the next one, and it is no digit itself; the point (0x1E) does not carry.
uint64_t NonDigitBytes(uint64_t digit_values) {
  return ((digit_values + (0x80 - 10) * kEachByte) | digit_values) & kHighBits;
}

unsigned ByteOfLowestBit(uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)) / 8; }

// The numbers that the first four and the last four of eight digit values spell, the
// first in the lowest byte: one multiplication pairs the digits (10 a + b in every other
// byte), a second one the pairs (100 ab + cd in every other 16 bits).
void SpellHalves(uint64_t digit_values, unsigned* first, unsigned* last) {
  const uint64_t pairs = ((digit_values * (10 * 256 + 1)) >> 8) & 0x00FF00FF00FF00FF;
  const uint64_t quads = (pairs * (100 * 65536 + 1)) >> 16;
  *first = static_cast<unsigned>(quads & 0xFFFF);
  *last = static_cast<unsigned>((quads >> 32) & 0xFFFF);
}

// The number whole + kFractionTails[tail], negated when negative is true: what ScanReal
// gives, 0 - number, never a negative zero. Both parts are negated before they are added,
// which rounds to the same double (rounding to nearest treats both signs alike) and gives
// 0 + -0, which is +0, for a zero; the sum is then the value itself, which waits for no
// sign set after it. Without a branch: the signs of a data set follow no pattern.
double SignedShortNumber(unsigned whole, unsigned tail, bool negative) {
  const int64_t minus = -int64_t{negative};  // all ones when negative
  const int64_t signed_whole = (int64_t{whole} ^ minus) - minus;
  uint64_t fraction_bits;
  std::memcpy(&fraction_bits, &kFractionTails[tail], sizeof fraction_bits);
  fraction_bits ^= static_cast<uint64_t>(minus) << 63;
  double fraction;
  std::memcpy(&fraction, &fraction_bits, sizeof fraction);
  return static_cast<double>(signed_whole) + fraction;
}

// Reads a short number at text that a separator ends: an optional sign, at most
// kShortIntegerDigits digits, optionally a "." and at most kTailDigits digits, a digit at
// least. Returns the separator, with *value what ScanReal gives for the number; null for
// any other item. REQUIRES: the eight bytes after text[0] can be read.
inline const char* ScanShortReal(const char* text, const ClassTable& classes, double* value) {
  const char* const digits = text + (IsSign(*text) ? 1 : 0);
  const uint64_t values = LoadWord(digits) ^ ('0' * kEachByte);
  // The last byte counts as no digit, before the point and after it, so that the
  // integer part and the fraction end in the word; an item that goes on there is no
  // short number, as the test of its end then finds.
  constexpr uint64_t kLastByte = uint64_t{0x80} << 56;
  const uint64_t others = NonDigitBytes(values) | kLastByte;
  const unsigned integer_digits = ByteOfLowestBit(others);
  const unsigned end = digits[integer_digits] == kPoint
                           ? ByteOfLowestBit((others & (others - 1)) | kLastByte)
                           : integer_digits;
  if (((kShortForms >> (8 * integer_digits + end)) & 1) == 0 ||
      ClassOf(classes, digits[end]) != CharacterClass::kSeparator) {
    return nullptr;
  }
  const unsigned after_integer = end - integer_digits;  // the point and the fraction
  const uint64_t aligned = (values << (8 * (kShortIntegerDigits - integer_digits))) &
                           kShortNumberBytes[after_integer];
  unsigned whole;
  unsigned tail;
  SpellHalves(aligned, &whole, &tail);
  *value = SignedShortNumber(whole, tail, *text == '-');
  return digits + end;
}

// Converts an item that is no short number, "#" or any other (ScanReal), into *value and
// *missing, and keeps it in *refused when it is the first item that is neither "#" nor a
// real number. Returns the character that ends it: a separator, or one that observation
// rows may not hold. Out of line: most items are short numbers.
[[gnu::noinline]] const char* ConvertOtherItem(const char* item, const ClassTable& classes,
                                               double* value, bool* missing,
                                               std::string_view* refused) {
  bool well_formed = true;
  *missing = *item == kMissingMark[0];
  const char* next = *missing ? item + 1 : ScanReal(item, value, &well_formed);
  for (; ClassOf(classes, *next) == CharacterClass::kItem; ++next) well_formed = false;
  if (!well_formed && refused->empty()) *refused = {item, static_cast<size_t>(next - item)};
  return next;
}

// ---- Item starts, sixty-four bytes at a time ----

// The separators of an observation row (a blank and a comma, CharacterClasses) are found
// sixteen bytes at a time, so that where the items start is known before they are read:
// the reading of one item then waits for no end that the reading of the one before finds.
constexpr size_t kSpanBytes = 64;

// The separators among the sixteen bytes from `bytes` on, as bits, the first byte in the
// lowest bit.
uint64_t BlockSeparators(const char* bytes) {
  ByteBlock block;
  std::memcpy(&block, bytes, kBlockBytes);
  return TrueBytes((block == ' ') | (block == ','));
}

// The separators among the kSpanBytes bytes from `span` on, as bits, the first byte in
// the lowest bit.
uint64_t SpanSeparators(const char* span) {
  uint64_t separators = 0;
  for (size_t block = 0; block < kSpanBytes; block += kBlockBytes) {
    separators |= BlockSeparators(span + block) << block;
  }
  return separators;
}

// The lowest `count` bits. REQUIRES: 1 <= count.
uint64_t LowBits(size_t count) { return ~uint64_t{0} >> (64 - std::min<size_t>(count, 64)); }

// The slots that the items of a row go to: item j to values[at] and missing[at], at
// going on by kSlotStride from one item to the next, up to the slot beyond the last
// variable.
struct ItemSlots {
  double* values;
  bool* missing;
  size_t at;
  size_t beyond_last_variable;
};

// Converts the items of text that are short numbers into *slots, from the first item on,
// and returns where the first item starts that is no short number or has no slot; the
// end of the text when there is none. An item starts at a byte that is no separator
// after one that is (or at the start of the text); a short number holds no separator,
// so ScanShortReal ends it at the first separator after its start, as the next start
// takes for granted. REQUIRES: the kSpanBytes - 1 bytes after the text can be read.
inline const char* ConvertShortItems(std::string_view text, const ClassTable& classes,
                                     ItemSlots* slots) {
  const char* const end = text.data() + text.size();
  uint64_t after_separator = 1;  // the bit of the first byte of the next span
  for (const char* span = text.data(); span < end; span += kSpanBytes) {
    const uint64_t separators = SpanSeparators(span);
    uint64_t starts = ~separators & (separators << 1 | after_separator) &
                      LowBits(static_cast<size_t>(end - span));
    after_separator = separators >> (kSpanBytes - 1);
    for (; starts != 0; starts &= starts - 1) {
      const char* const item = span + __builtin_ctzll(starts);
      if (slots->at == slots->beyond_last_variable ||
          ScanShortReal(item, classes, &slots->values[slots->at]) == nullptr) {
        return item;
      }
      slots->missing[slots->at] = false;
      slots->at += kSlotStride;
    }
  }
  return end;
}

// Writes the message for an observation row whose items do not convert, when one does
// not: the item count first, then the first item refused (empty when none was).
bool CheckConvertedRow(ProgramState& state, int item_count, std::string_view refused) {
  Console& console = state.platform.console;
  const int variables = state.driver.numberOfVariables;
  if (item_count != variables) {
    console.WriteLine(kWrongItemCountStart + std::to_string(variables) + kWrongItemCountEnd);
    return false;
  }
  if (refused.empty()) return true;
  console.WriteLine(kIllegalReal + std::string(refused));
  return false;
}

// The number of observations 1..observations without a missing value. The flags are
// gathered a variable at a time, along its contiguous slots.
int CountCompleteObservations(WorkingStorage& storage, int variables, int observations) {
  std::array<bool, kObservationSlots + 1> incomplete{};
  for (int j = 1; j <= variables; ++j) {
    const bool* const missing = storage.MissingOf(j);
    for (int i = 1; i <= observations; ++i) incomplete[i] |= missing[i];
  }
  return static_cast<int>(std::count(&incomplete[1], &incomplete[observations + 1], false));
}

// One scan checks the characters, splits the items and converts them, from `next` on,
// after the items before it have been converted into slots. The blank or comma that
// ends an item is passed over without a test; the blanks of the end marks end the scan,
// which therefore tests for the end of the text only after a separator.
bool ConvertItemsFrom(ProgramState& state, bool from_file, const LogicalRow& row, int slot,
                      const char* next, ItemSlots slots) {
  const ClassTable& classes = CharacterClasses(RowKind::kObservation);
  const char* const end = row.text().data() + row.text().size();
  std::string_view refused;  // the first item that is neither "#" nor a real number
  while (true) {
    for (; ClassOf(classes, *next) == CharacterClass::kSeparator; ++next) {
      if (next >= end) {
        const int count = static_cast<int>((slots.at - static_cast<size_t>(slot)) / kSlotStride);
        return CheckConvertedRow(state, count, refused);
      }
    }
    if (slots.at == slots.beyond_last_variable) {
      return RefuseTooManyItems(state, from_file, RowKind::kObservation, row, next);
    }
    double* const value = &slots.values[slots.at];
    bool* const missing = &slots.missing[slots.at];
    const char* item_end = ScanShortReal(next, classes, value);
    if (item_end != nullptr) {
      *missing = false;
    } else {
      item_end = ConvertOtherItem(next, classes, value, missing, &refused);
      if (ClassOf(classes, *item_end) == CharacterClass::kIllegal) {
        return RefuseIllegalCharacter(state, from_file, row, item_end);
      }
    }
    slots.at += kSlotStride;
    next = item_end + 1;  // the separator that ends the item
  }
}

}  // namespace

bool ReadObservations(ProgramState& state, TextFileReader* file, bool echo) {
  Console& console = state.platform.console;
  const bool from_file = file != nullptr;
  int& count = state.driver.numberOfObservations;
  count = 0;
  LogicalRow row;
  while (true) {
    // Only a file can fill the slot beyond the capacity: it fails the step.
    if (count == kObservationSlots) {
      ReportCapacityExceeded(state, from_file);
      WriteErrorLocation(state, file);
      return false;
    }
    const RowStatus status =
        ReadLogicalRow(state, file, RowKind::kObservation, echo, count + 1, &row);
    if (status != RowStatus::kRow) return status == RowStatus::kEndOfData;
    if (!from_file && count == kMaxObservations) {
      ReportCapacityExceeded(state, from_file);
      console.WriteLine(kTypeEnd);
    } else if (!ConvertRow(state, from_file, row, count + 1)) {
      Beep(console);
      WriteErrorLocation(state, file);
      if (from_file) return false;
    } else {
      ++count;
      if (from_file && !echo && count % kObservationsPerDot == 0) console.Write(kProgressDot);
    }
  }
}

// The items are converted from their starts as long as they are short numbers
// (ConvertShortItems); a scan from item to item takes every other item and the checks.
bool ConvertRow(ProgramState& state, bool from_file, const LogicalRow& row, int slot) {
  static_assert(LogicalRow::kEndMark == ' ' && LogicalRow::kEndMarks >= 2,
                "the end marks end an item and the separators after it");
  static_assert(LogicalRow::kReadableAfterEnd >= 8, "a short number's word can be read");
  static_assert(LogicalRow::kEndMarks + LogicalRow::kReadableAfterEnd >= kSpanBytes - 1,
                "a span of the text can be read");
  WorkingStorage& storage = state.storage;
  // The slots of the next variable lie kSlotStride on.
  ItemSlots slots{storage.ValuesOf(1), storage.MissingOf(1), static_cast<size_t>(slot),
                  static_cast<size_t>(slot) + kMaxVariables * kSlotStride};
  const char* const rest =
      ConvertShortItems(row.text(), CharacterClasses(RowKind::kObservation), &slots);
  return ConvertItemsFrom(state, from_file, row, slot, rest, slots);
}

// The item, ended by a blank as an item of a row is, is read as ConvertRow reads it.
bool ParseReal(std::string_view item, double* value) {
  const std::string text = std::string(item) + LogicalRow::kEndMark;
  double number;
  bool well_formed;
  if (ScanReal(text.data(), &number, &well_formed) != text.data() + item.size() ||
      !well_formed) {
    return false;
  }
  *value = number;
  return true;
}

bool CheckCompleteObservations(ProgramState& state) {
  const int complete = CountCompleteObservations(state.storage, state.driver.numberOfVariables,
                                                 state.driver.numberOfObservations);
  if (complete >= kMinCompleteObservations) return true;
  Beep(state.platform.console);
  state.platform.console.WriteLine(kTooFewCompleteStart + std::to_string(complete) +
                                   kTooFewCompleteEnd);
  return false;
}

}  // namespace vorantik
