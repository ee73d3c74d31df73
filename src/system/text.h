// Small text operations on CP437 text: letter case, trimming and padding.
#ifndef VORANTIK_SYSTEM_TEXT_H_
#define VORANTIK_SYSTEM_TEXT_H_

#include <string>
#include <string_view>

namespace vorantik {

// a-z to A-Z; every other byte unchanged.
char UpperCaseAscii(char c);
std::string UpperCaseAscii(std::string_view text);

// A-Z to a-z; every other byte unchanged.
char LowerCaseAscii(char c);
std::string LowerCaseAscii(std::string_view text);

// True when the texts differ at most in the letter case of A-Z.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// A host file name in lower case: A-Z, and the national letters of code page 437 that
// have both cases (Å Ä Ö Ü É Æ Ç Ñ). Every other byte is unchanged.
std::string LowerCaseFileName(std::string_view name);

// True when the file names differ at most in the letter case that LowerCaseFileName
// removes.
bool EqualFileNames(std::string_view a, std::string_view b);

// a-z to A-Z and the national letters of code page 437: å (134) to Å (143),
// ä (132) to Ä (142), ö (148) to Ö (153). Every other byte is unchanged.
std::string UpperCaseText(std::string_view text);
// The same in place, on the length characters from text on.
void UpperCaseText(char* text, size_t length);

// The text without its trailing characters of code 32 or less.
std::string TrimRight(std::string_view text);
// The same as a view of the text.
std::string_view TrimmedRight(std::string_view text);

// Appends the text preceded by (width - length) blanks; a longer text is appended whole.
void AppendPadded(std::string& line, std::string_view text, int width);

// The text preceded by (width - length) blanks; a longer text is returned unchanged.
std::string PadLeft(std::string_view text, int width);

// The text followed by (width - length) blanks; a longer text is returned unchanged.
std::string PadRight(std::string_view text, int width);

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TEXT_H_
