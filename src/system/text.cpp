#include "system/text.h"

#include <algorithm>
#include <array>

namespace vorantik {
namespace {

// Pairs of the national letters that UpperCaseText converts: lower, upper.
constexpr unsigned char kNationalLetters[][2] = {{134, 143}, {132, 142}, {148, 153}};

// The upper-case form of each byte in a text: A-Z and the national letters above.
constexpr std::array<char, 256> UpperCaseTable() {
  std::array<char, 256> upper{};
  for (int code = 0; code < 256; ++code) {
    upper[code] = static_cast<char>(code >= 'a' && code <= 'z' ? code - 32 : code);
  }
  for (const auto& pair : kNationalLetters) upper[pair[0]] = static_cast<char>(pair[1]);
  return upper;
}
constexpr std::array<char, 256> kUpperCase = UpperCaseTable();

// The national letters of code page 437 that have both cases, as file names match them:
// upper, lower.
constexpr unsigned char kFileNameCasePairs[][2] = {
    {143, 134}, {142, 132}, {153, 148}, {154, 129},  // Å å, Ä ä, Ö ö, Ü ü
    {144, 130}, {146, 145}, {128, 135}, {165, 164},  // É é, Æ æ, Ç ç, Ñ ñ
};

// The lower-case form of each byte in a file name.
constexpr std::array<char, 256> FileNameLowerCase() {
  std::array<char, 256> lower{};
  for (int code = 0; code < 256; ++code) {
    lower[code] = static_cast<char>(code >= 'A' && code <= 'Z' ? code + 32 : code);
  }
  for (const auto& pair : kFileNameCasePairs) lower[pair[0]] = static_cast<char>(pair[1]);
  return lower;
}
constexpr std::array<char, 256> kFileNameLowerCase = FileNameLowerCase();

char LowerCaseFileNameByte(char c) { return kFileNameLowerCase[static_cast<unsigned char>(c)]; }

// True when a byte may change in upper case: a-z, or a byte above 127. Written without
// an early exit, so that the compiler can test many bytes at once.
bool MayChangeInUpperCase(const char* text, size_t length) {
  unsigned char found = 0;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    found |= (static_cast<unsigned char>(c - 'a') < 26 ? 1 : 0) | (c >> 7);
  }
  return found != 0;
}

}  // namespace

char LowerCaseAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCaseAscii(c);
  return upper;
}

std::string LowerCaseAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerCaseAscii(c);
  return lower;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerCaseAscii(x) == LowerCaseAscii(y);
         });
}

std::string LowerCaseFileName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = LowerCaseFileNameByte(c);
  return lower;
}

bool EqualFileNames(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerCaseFileNameByte(x) == LowerCaseFileNameByte(y);
         });
}

std::string UpperCaseText(std::string_view text) {
  std::string upper(text);
  UpperCaseText(upper.data(), upper.size());
  return upper;
}

void UpperCaseText(char* text, size_t length) {
  if (!MayChangeInUpperCase(text, length)) return;
  for (size_t i = 0; i < length; ++i) text[i] = kUpperCase[static_cast<unsigned char>(text[i])];
}

std::string TrimRight(std::string_view text) { return std::string(TrimmedRight(text)); }

std::string PadLeft(std::string_view text, int width) {
  std::string padded(PaddingFor(text, width), ' ');
  padded.append(text);
  return padded;
}

std::string PadRight(std::string_view text, int width) {
  std::string padded(text);
  padded.append(PaddingFor(text, width), ' ');
  return padded;
}

}  // namespace vorantik
