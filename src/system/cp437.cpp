#include "system/cp437.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "system/byte_words.h"

namespace vorantik {
namespace {

// The forms of a UTF-8 sequence of more than one byte: the lead byte's marker bits, how
// many continuation bytes follow, and the smallest character that needs this form.
struct Utf8Form {
  uint8_t lead_mask;
  uint8_t lead_bits;
  size_t continuation_bytes;
  char32_t smallest;
};
constexpr Utf8Form kUtf8Forms[] = {
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kInvalidUtf8 = static_cast<char32_t>(-1);
constexpr char32_t kReplacementCharacter = 0xFFFD;

const char32_t kCp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,};

// The form that a lead byte starts, or null for any other byte.
const Utf8Form* FormOfLead(uint8_t lead) {
  for (const Utf8Form& form : kUtf8Forms) {
    if ((lead & form.lead_mask) == form.lead_bits) return &form;
  }
  return nullptr;
}

bool IsContinuationByte(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// True when UTF-8 may carry the character in a form whose smallest character is given:
// not an overlong form, not a surrogate, not beyond U+10FFFF.
bool IsValidCharacter(char32_t character, char32_t smallest) {
  return character >= smallest && character <= kLastCharacter &&
         !(character >= kFirstSurrogate && character <= kLastSurrogate);
}

// The character whose UTF-8 sequence starts at text[*position], with *position moved past
// it; kInvalidUtf8, with *position moved one byte on, where no valid sequence starts
// (a stray or missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
char32_t DecodeUtf8(std::string_view text, size_t* position) {
  const uint8_t lead = static_cast<uint8_t>(text[(*position)++]);
  if (lead < 0x80) return lead;
  const Utf8Form* form = FormOfLead(lead);
  if (form == nullptr || text.size() - *position < form->continuation_bytes) return kInvalidUtf8;
  char32_t character = lead & ~form->lead_mask;
  for (size_t i = 0; i < form->continuation_bytes; ++i) {
    const uint8_t next = static_cast<uint8_t>(text[*position + i]);
    if (!IsContinuationByte(next)) return kInvalidUtf8;
    character = (character << 6) | (next & 0x3F);
  }
  if (!IsValidCharacter(character, form->smallest)) return kInvalidUtf8;
  *position += form->continuation_bytes;
  return character;
}

// True when no byte of the text is above 127: its bytes are gathered eight at a time,
// which suits the short lines of a data file.
bool IsAscii(std::string_view text) {
  uint64_t bits = 0;
  size_t i = 0;
  for (; i + sizeof bits <= text.size(); i += sizeof bits) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    bits |= word;
  }
  for (; i < text.size(); ++i) bits |= static_cast<unsigned char>(text[i]);
  return (bits & kHighBits) == 0;
}

// Copies the text into out and returns IsAscii(text), in one pass of eight bytes at a
// time; the last eight bytes overlap those before them where the size is no multiple of
// eight. REQUIRES: out holds text.size() bytes.
bool CopyIsAscii(std::string_view text, char* out) {
  uint64_t bits = 0;
  uint64_t word;
  const size_t size = text.size();
  if (size < sizeof word) {
    for (size_t i = 0; i < size; ++i) bits |= static_cast<unsigned char>(out[i] = text[i]);
    return (bits & kHighBits) == 0;
  }
  for (size_t i = 0; i + sizeof word <= size; i += sizeof word) {
    std::memcpy(&word, text.data() + i, sizeof word);
    std::memcpy(out + i, &word, sizeof word);
    bits |= word;
  }
  std::memcpy(&word, text.data() + size - sizeof word, sizeof word);
  std::memcpy(out + size - sizeof word, &word, sizeof word);
  return ((bits | word) & kHighBits) == 0;
}

constexpr size_t kNotUtf8 = static_cast<size_t>(-1);

// Decodes a line of UTF-8 into out (its first capacity characters at most) and returns
// the number of characters written, or kNotUtf8 when the line is not valid UTF-8.
// *foreign receives the first character written that code page 437 lacks.
size_t DecodeUtf8Line(std::string_view line, char* out, size_t capacity,
                      ForeignCharacter* foreign) {
  size_t length = 0;
  for (size_t position = 0; position < line.size();) {
    const char32_t character = DecodeUtf8(line, &position);
    if (character == kInvalidUtf8) return kNotUtf8;
    if (length == capacity) continue;  // past the room: only checked
    const int code = UnicodeToCp437(character);
    if (code < 0 && foreign->position == ForeignCharacter::kNone) {
      *foreign = ForeignCharacter{length, character};
    }
    out[length++] = code < 0 ? kForeignMark : static_cast<char>(code);
  }
  return length;
}

// DecodeTextLine for a line that is not ASCII: UTF-8 decoded, anything else copied.
// Out of line, so that the ASCII lines of a file are decoded without its cost.
[[gnu::noinline]] size_t DecodeOtherLine(std::string_view line, char* out, size_t capacity,
                                         ForeignCharacter* foreign) {
  const size_t decoded = DecodeUtf8Line(line, out, capacity, foreign);
  if (decoded != kNotUtf8) return decoded;
  *foreign = ForeignCharacter();
  const size_t length = std::min(line.size(), capacity);
  std::memcpy(out, line.data(), length);
  return length;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) { return kCp437[byte]; }

int UnicodeToCp437(char32_t character) {
  if (character < 128) return static_cast<int>(character);
  for (int byte = 1; byte < 256; ++byte) {
    if (kCp437[byte] == character) return byte;
  }
  return -1;
}

char* PutUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  char bytes[kLongestUtf8];
  out.append(bytes, static_cast<size_t>(PutUtf8(c, bytes) - bytes));
}

// Printable ASCII, as most texts are, is its own UTF-8.
std::string Cp437ToUtf8(std::string_view text) {
  if (IsPrintableAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (unsigned char byte : text) AppendUtf8(out, Cp437ToUnicode(byte));
  return out;
}

// Sixteen bytes at a time, the last sixteen ending at the text's end (bytes that two
// of them share are looked at twice), without an early exit: a byte is outside when,
// less 32, it is above 94. A text shorter than sixteen goes byte by byte.
bool IsPrintableAscii(std::string_view text) {
  using Bytes = uint8_t __attribute__((vector_size(16)));
  constexpr size_t kBytes = sizeof(Bytes);
  constexpr uint8_t kFirst = ' ';
  constexpr uint8_t kRange = '~' - ' ';
  if (text.size() < kBytes) {
    return std::all_of(text.begin(), text.end(), [](unsigned char byte) {
      return static_cast<uint8_t>(byte - kFirst) <= kRange;
    });
  }
  Bytes outside{};
  for (size_t at = 0; at < text.size(); at += kBytes) {
    Bytes bytes;
    std::memcpy(&bytes, text.data() + std::min(at, text.size() - kBytes), kBytes);
    outside |= (Bytes)(bytes - kFirst > kRange);
  }
  uint64_t halves[2];
  std::memcpy(halves, &outside, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// ASCII, control codes included, stands for itself in both, as most names do.
std::string Cp437FromUtf8(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string text;
  for (size_t position = 0; position < utf8.size();) {
    const char32_t character = DecodeUtf8(utf8, &position);
    const int code = character == kInvalidUtf8 ? -1 : UnicodeToCp437(character);
    text += code < 0 ? kForeignMark : static_cast<char>(code);
  }
  return text;
}

size_t DecodeTextLine(std::string_view line, char* out, size_t capacity,
                      ForeignCharacter* foreign) {
  *foreign = ForeignCharacter();
  const size_t length = std::min(line.size(), capacity);
  // A line of ASCII is copied as it stands; the bytes past capacity, if any, count as well.
  if (CopyIsAscii(line.substr(0, length), out) &&
      (line.size() == length || IsAscii(line.substr(length)))) {
    return length;
  }
  return DecodeOtherLine(line, out, capacity, foreign);
}

std::string UnicodeName(char32_t character) {
  char name[sizeof "U+10FFFF"];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

bool Utf8Decoder::Feed(uint8_t byte) {
  if (remaining_ > 0) {
    if (IsContinuationByte(byte)) {
      character_ = (character_ << 6) | (byte & 0x3F);
      if (--remaining_ > 0) return false;
      if (!IsValidCharacter(character_, smallest_)) character_ = kReplacementCharacter;
      return true;
    }
    remaining_ = 0;  // a broken sequence; this byte starts afresh below
  }
  if (byte < 0x80) {
    character_ = byte;
    return true;
  }
  const Utf8Form* form = FormOfLead(byte);
  if (form == nullptr) {
    character_ = kReplacementCharacter;
    return true;
  }
  character_ = byte & ~form->lead_mask;
  remaining_ = static_cast<int>(form->continuation_bytes);
  smallest_ = form->smallest;
  return false;
}

}  // namespace vorantik
