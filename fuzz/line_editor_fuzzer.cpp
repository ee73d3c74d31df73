// EDREABLN on arbitrary prompts, recall and pre-typed texts and key sequences, called
// again and again on the same console until the keys run out. Whatever the keys, the
// answer stays within the room of the line, the row shows what Enter returned, and the
// cursor shape found at the start is back after every call. An aborted line goes to
// the abort confirmation, as in the program.
//
// The input: a byte whose top bit says whether a pre-typed text is given and whose
// other bits give the line's last column (1 + their value modulo 79); the prompt, the
// recall text and the pre-typed text if given, each ended by the byte 30; the keys.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialog/line_editor.h"
#include "dialog/questions.h"
#include "fuzz_check.h"
#include "system/console.h"
#include "system/keys.h"
#include "system/program_end.h"
#include "system/test_console.h"

namespace {

using namespace vorantik;

constexpr CursorShape kStartShape{6, 7};
constexpr char kTextEnd = 30;
constexpr uint8_t kWithPretyped = 0x80;

// True when writing the text puts each byte in the next cell (no bell, back space,
// line feed or carriage return), so that the row can be compared with it.
bool WritesPlainly(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    return c == 7 || c == 8 || c == 10 || c == 13;
  });
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Takes the next text of the input, up to the byte 30 that ends it (or the input's end).
std::string TakeText(std::string_view& input) {
  const size_t end = std::min(input.find(kTextEnd), input.size());
  std::string text(input.substr(0, end));
  input.remove_prefix(std::min(end + 1, input.size()));
  return text;
}

// Keys from the rest of the input: a byte is a key, and a 0 byte makes the byte after
// it an extended key's scan code.
void QueueKeys(std::string_view bytes, TestConsole& keys) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t byte = bytes[i];
    if (byte == 0 && i + 1 < bytes.size()) {
      keys.Press(key::Extended(static_cast<uint8_t>(bytes[++i])));
    } else {
      keys.Press(byte);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool with_pretyped = (data[0] & kWithPretyped) != 0;
  const int last_column = 1 + (data[0] & ~kWithPretyped) % kLastColumn;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string prompt = TakeText(input);
  const std::string recall = TakeText(input);
  const std::string pretyped = with_pretyped ? TakeText(input) : "";

  TestConsole keys;
  Console console(keys);
  console.StartTextMode();
  console.SetWindow(4, 24);
  console.set_cursor_shape(kStartShape);
  QueueKeys(input, keys);

  const std::string shown_prompt = prompt.substr(0, 255);
  const bool plain = WritesPlainly(prompt) && WritesPlainly(recall) && WritesPlainly(pretyped);
  try {
    for (;;) {
      const int row = console.screen().row();
      const EditedLine line =
          with_pretyped ? EDREABLN(console, prompt, recall, pretyped, last_column)
                        : EDREABLN(console, prompt, recall, last_column);
      Check(console.cursor_shape() == kStartShape, "the cursor shape is restored");
      if (line.aborted) {
        Check(line.answer.empty(), "an aborted line has no answer");
        Check(!plain || console.screen().row() == row, "an aborted line stays on its row");
        ConfirmAbort(console);  // as every caller does; Tab ends the program
        continue;
      }
      Check(shown_prompt.size() + line.answer.size() <= static_cast<size_t>(last_column),
            "the answer fits the line");
      Check(console.WhereX() == 1, "Enter ends the line");
      if (plain) {
        const int edited_row = console.screen().row() - 1;
        Check(console.screen().RowText(edited_row) == TrimRight(shown_prompt + line.answer),
              "the row shows the answer");
      }
    }
  } catch (const ProgramEnd&) {
    // The keys ran out, the prompt left no room or the abort was confirmed: each
    // ends the program.
  }
  return 0;
}
