// Small text operations shared by the readers and the questions.
#ifndef VORANTIK_INPUT_TEXT_UTILITIES_H_
#define VORANTIK_INPUT_TEXT_UTILITIES_H_

#include <string>
#include <string_view>

namespace vorantik {

// The text without its trailing characters of code 32 or less.
std::string TrimRight(std::string_view text);

// a-z to A-Z and the national letters of code page 437: å (134) to Å (143),
// ä (132) to Ä (142), ö (148) to Ö (153). Every other byte is unchanged.
std::string UpperCaseText(std::string_view text);

// The smallest of the values that are above 0; 0 when none is.
int SmallestPositive(int a, int b, int c);

// The greater of two values.
int LargerOf(int a, int b);

}  // namespace vorantik

#endif  // VORANTIK_INPUT_TEXT_UTILITIES_H_
