// Keys as the dialogue tests write them: texts to type mixed with single key codes.
#ifndef VORANTIK_TESTS_DIALOG_KEY_SEQUENCE_H_
#define VORANTIK_TESTS_DIALOG_KEY_SEQUENCE_H_

#include <initializer_list>
#include <string>
#include <vector>

#include "support/test_platform.h"
#include "system/keys.h"

namespace vorantik {

const int kHomeKey = key::Extended(key::kHome);
const int kUpKey = key::Extended(key::kUp);
const int kLeftKey = key::Extended(key::kLeft);
const int kRightKey = key::Extended(key::kRight);
const int kEndKey = key::Extended(key::kEnd);
const int kInsertKey = key::Extended(key::kInsert);
const int kDeleteKey = key::Extended(key::kDelete);
const int kF1Key = key::Extended(key::kF1);

// {"abc", kEndKey, "x\r"} types abc, presses End, types x and Enter.
struct Keys {
  Keys(const char* text) : Keys(std::string(text)) {}
  Keys(const std::string& text) {
    for (unsigned char c : text) codes.push_back(c);
  }
  Keys(int code) : codes{code} {}
  Keys(std::initializer_list<Keys> parts) {
    for (const Keys& part : parts) codes.insert(codes.end(), part.codes.begin(), part.codes.end());
  }

  std::vector<int> codes;
};

inline Keys Repeated(int code, int times) {
  Keys keys{};
  keys.codes.assign(static_cast<size_t>(times), code);
  return keys;
}

inline void Queue(TestProgram& program, const Keys& keys) {
  for (int code : keys.codes) program.keys.Press(code);
}

}  // namespace vorantik

#endif  // VORANTIK_TESTS_DIALOG_KEY_SEQUENCE_H_
