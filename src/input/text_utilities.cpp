/*
 * Stateless helpers for text and integers: each returns a new value and leaves the caller's text
 * unchanged.
 */
#include "input/text_utilities.h"

namespace vorantik {

std::string TrimRight(std::string_view text) {
  // Bytes are compared unsigned: where char is signed, 134 would be negative and trimmed as a
  // blank.
  size_t length = text.size();
  while (length > 0 && static_cast<unsigned char>(text[length - 1]) <= 32) --length;
  return std::string(text.substr(0, length));
}

std::string UpperCaseText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') byte = static_cast<unsigned char>(byte - 32);
    else if (byte == 134) byte = 143;
    else if (byte == 132) byte = 142;
    else if (byte == 148) byte = 153;
    c = static_cast<char>(byte);
  }
  return upper;
}

int SmallestPositive(int a, int b, int c) {
  int smallest = 0;
  for (int value : {a, b, c}) {
    // A smallest of 0 means none found yet: (0, 7, 3) gives 7, then 3.
    if (value > 0 && (smallest == 0 || value < smallest)) smallest = value;
  }
  return smallest;
}

int LargerOf(int a, int b) { return a > b ? a : b; }

}  // namespace vorantik
