// The directory listing offered when an input file is not found: a mask question,
// the matching entries five to a line with their marks, a pause after a fixed number
// of entries, and a count line with the drive space, until the user types 0.
#ifndef VORANTIK_DIALOG_DIRECTORY_LISTING_H_
#define VORANTIK_DIALOG_DIRECTORY_LISTING_H_

#include <string>
#include <string_view>

#include "system/console.h"
#include "system/dos_files.h"

namespace vorantik {

struct ColourPair {
  int text;
  int background;
};

struct DirectoryListingSettings {
  int pause_interval;       // wait for a line after every so many entries
  ColourPair normal;        // after the key hint, and for everything after it
  ColourPair highlight;     // the key hint "Enter 0 "
  int last_column;          // of the mask question
  std::string mask_recall;  // Cursor Up at the mask question; every mask typed but 0
};

// Asks for masks and lists what they match until the answer is 0. settings.mask_recall
// is updated with every mask other than 0. Ctrl-C at a prompt asks whether to abort.
void ListDirectory(Console& console, const DosFileSystem& files,
                   DirectoryListingSettings& settings);

// Writes the explanation line with its key hint and reads a mask. Returns it without
// characters of code 32 or below and with a-z in capitals ("0" ends the listing).
std::string AskDirectoryMask(Console& console, DirectoryListingSettings& settings);

struct DirectoryMask {
  std::string directory;  // full DOS path ending in "\"
  std::string pattern;    // name and extension; "*.*" when the mask named none
};

// Expands a cleaned mask to a full path and splits it into directory and pattern.
DirectoryMask SplitDirectoryMask(const DosFileSystem& files, std::string_view cleaned_mask);

// Lists the entries of mask.directory that match mask.pattern, five 15-character fields
// to a line, each name followed by its marks d (directory), h (hidden), r (read-only);
// a longer name takes as many fields as it needs with at least one blank after it.
// Waits for a line after every pause_interval entries; ends with the count of files and
// directories and, when known, the drive's free and total bytes.
void ListEntries(Console& console, const DosFileSystem& files, const DirectoryMask& mask,
                 int pause_interval);

}  // namespace vorantik

#endif  // VORANTIK_DIALOG_DIRECTORY_LISTING_H_
