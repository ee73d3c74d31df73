#include "dialog/directory_listing.h"

#include <algorithm>
#include <string_view>

#include "dialog/line_editor.h"
#include "dialog/questions.h"
#include "system/dos_directory.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kMaskExplanation[] = "Enter a directory mask, e.g. *.* (";
constexpr char kExitKeyHint[] = "Enter 0 ";
constexpr char kExitExplanation[] = "to exit directory)";
constexpr char kMaskPrompt[] = "? ";
constexpr char kEndOfListing[] = "0";
constexpr char kEveryName[] = "*.*";
constexpr char kDirectoryUsingMask[] = "Directory using mask ";
constexpr char kReturnToContinue[] = "Return to continue ";
constexpr char kFiles[] = " files, ";
constexpr char kDirectories[] = " directories";
constexpr char kBytesFreeOf[] = " bytes free of ";
constexpr char kOnDrive[] = " on ";

constexpr int kEntriesPerLine = 5;
constexpr int kEntryField = 15;
constexpr int kFileCountField = 4;

void SetColours(Console& console, ColourPair colours) {
  console.SetTextColour(colours.text);
  console.SetBackground(colours.background);
}

void WriteMaskExplanation(Console& console, const DirectoryListingSettings& settings) {
  console.Write(kMaskExplanation);
  SetColours(console, settings.highlight);
  console.Write(kExitKeyHint);
  SetColours(console, settings.normal);
  console.Write(kExitExplanation);
  console.WriteLine();
}

std::string ReadMask(Console& console, const DirectoryListingSettings& settings) {
  while (true) {
    const EditedLine line =
        EDREABLN(console, kMaskPrompt, settings.mask_recall, settings.last_column);
    if (!line.aborted) return line.answer;
    ConfirmAbort(console);
  }
}

std::string CleanMask(std::string_view answer) {
  std::string cleaned;
  for (char c : answer) {
    if (static_cast<unsigned char>(c) <= 32) continue;
    cleaned += UpperCaseAscii(c);
  }
  return cleaned;
}

std::string Marks(const DirectoryEntry& entry) {
  std::string marks;
  if (entry.directory) marks += 'd';
  if (entry.hidden) marks += 'h';
  if (entry.read_only) marks += 'r';
  return marks;
}

// The entries already on the current line, in fields of 15 columns.
struct EntryLine {
  int fields_used = 0;
};

// Ends the line of entries, unless a text that filled the last screen column has
// already moved the cursor to the next line.
void EndEntryLine(Console& console, EntryLine& line) {
  if (console.WhereX() > 1) console.WriteLine();
  line.fields_used = 0;
}

// Writes the entry's text in as many 15-column fields as it needs with at least one blank
// after it (one field for a DOS name), on a new line when the fields left on this one are
// too few. A line holds five fields; a text longer than a line stands on lines of its own.
void WriteEntry(Console& console, std::string_view text, EntryLine& line) {
  const int fields = static_cast<int>(text.size()) / kEntryField + 1;
  if (line.fields_used > 0 && line.fields_used + fields > kEntriesPerLine) {
    EndEntryLine(console, line);
  }
  console.Write(PadRight(text, std::min(fields, kEntriesPerLine) * kEntryField));
  line.fields_used += fields;
  if (line.fields_used >= kEntriesPerLine) EndEntryLine(console, line);
}

void WriteCountLine(Console& console, long long file_count, long long directory_count, char drive,
                    DriveSpace space) {
  console.Write(PadLeft(std::to_string(file_count), kFileCountField) + kFiles +
                std::to_string(directory_count) + kDirectories);
  if (space.free_bytes != -1 && space.total_bytes != -1) {
    console.Write(", " + std::to_string(space.free_bytes) + kBytesFreeOf +
                  std::to_string(space.total_bytes) + kOnDrive + drive + ":");
  }
  console.WriteLine();
}

}  // namespace

void ListDirectory(Console& console, const DosFileSystem& files,
                   DirectoryListingSettings& settings) {
  while (true) {
    const std::string cleaned = AskDirectoryMask(console, settings);
    if (cleaned == kEndOfListing) return;
    const DirectoryMask mask = SplitDirectoryMask(files, cleaned);
    console.WriteLine(kDirectoryUsingMask + mask.directory + mask.pattern);
    ListEntries(console, files, mask, settings.pause_interval);
  }
}

std::string AskDirectoryMask(Console& console, DirectoryListingSettings& settings) {
  WriteMaskExplanation(console, settings);
  const std::string answer = ReadMask(console, settings);
  if (!answer.empty() && answer != kEndOfListing) settings.mask_recall = answer;
  return CleanMask(answer);
}

DirectoryMask SplitDirectoryMask(const DosFileSystem& files, std::string_view cleaned_mask) {
  // A full path always has a directory part ending in "\".
  const PathParts parts = SplitPath(files.FullPath(cleaned_mask));
  std::string pattern = parts.name + parts.extension;
  if (pattern.empty()) pattern = kEveryName;
  return DirectoryMask{parts.directory, pattern};
}

void ListEntries(Console& console, const DosFileSystem& files, const DirectoryMask& mask,
                 int pause_interval) {
  long long file_count = 0;
  long long directory_count = 0;
  long long shown = 0;
  EntryLine line;
  for (const DirectoryEntry& entry : SearchDirectory(files, mask.directory, mask.pattern)) {
    ++(entry.directory ? directory_count : file_count);
    WriteEntry(console, entry.name + Marks(entry), line);
    ++shown;
    if (pause_interval > 0 && shown % pause_interval == 0) {
      if (line.fields_used > 0) EndEntryLine(console, line);
      ReadAnswer(console, kReturnToContinue, "");
    }
  }
  if (line.fields_used > 0) EndEntryLine(console, line);
  WriteCountLine(console, file_count, directory_count, mask.directory[0],
                 DriveSpaceOf(files, mask.directory));
}

}  // namespace vorantik
