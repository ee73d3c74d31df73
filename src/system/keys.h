// Key codes as the PC keyboard delivers them: a plain key is its CP437 code, an
// extended key is code 0 followed by its scan code.
#ifndef VORANTIK_SYSTEM_KEYS_H_
#define VORANTIK_SYSTEM_KEYS_H_

namespace vorantik {
namespace key {

constexpr int kCtrlC = 3;
constexpr int kBackSpace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;

// A back end hands over an extended key as kExtended | scan code.
constexpr int kExtended = 0x100;
constexpr int Extended(int scan_code) { return kExtended | scan_code; }

// Scan codes of the extended keys.
constexpr int kF1 = 59;  // F1 to F10 are 59 to 68
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
constexpr int kF11 = 133;
constexpr int kF12 = 134;
// A key that the program has no code for (a character outside code page 437, an
// unknown escape sequence): an extended key that no operation gives a meaning.
constexpr int kWithoutMeaning = 0;

}  // namespace key
}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_KEYS_H_
