// The program-wide records of one run, owned by the driver and passed by reference.
#ifndef VORANTIK_DATA_PROGRAM_STATE_H_
#define VORANTIK_DATA_PROGRAM_STATE_H_

#include <memory>
#include <optional>
#include <string>

#include "data/working_storage.h"
#include "system/platform.h"

namespace vorantik {

// Table cells on one report line: the default, and the most the "/c" switch may set.
constexpr int kDefaultColumnsPerRow = 6;
constexpr int kMostColumnsPerRow = 15;

// The file names that the two file-name questions recall and offer ready-typed.
struct FileNames {
  std::string lastInputName;       // "/i" name, then the last non-empty input answer
  std::string pretypedInputName;   // "/i" name, offered once
  std::string lastOutputName;      // "/o" name, then the last non-empty output answer
  std::string pretypedOutputName;  // "/o" name, offered once
};

// What the driver remembers between the steps and passes of a run.
struct DriverState {
  bool fromFile = true;      // remembered answer to "INPUT FROM FILE"
  bool namesInFile = true;   // remembered answer to "VARIABLE NAMES ALREADY IN INPUT FILE"
  bool echoInput = false;    // remembered answer to "ECHO INPUT ON SCREEN"
  std::string inputName;     // the data file: expanded, lower-case full path
  // The data file, opened by the input question that found it and read by the pass.
  std::unique_ptr<TextFileReader> inputFile;
  std::string headerText;    // title from the data file's "!!" line
  std::string dateTimeText;  // second line of every page header
  int numberOfVariables = 0;
  int numberOfObservations = 0;
};

// Where the reports of a pass go.
struct OutputSettings {
  bool toFile = false;     // a file or printer device; false: the screen
  std::string outputName;  // full lower-case path of a file, or a device name as typed
  int leftMargin = 0;      // 0..20 blanks before every report line
  bool formfeed = false;   // page separator: a form feed, else four margin-only lines
  // Where the host had outputName when the name was accepted (none: nowhere it can be
  // made). The report file is made there: its directory is not searched a second time.
  std::optional<std::string> outputHostPath;
};

struct ProgramState {
  explicit ProgramState(const Platform& host) : platform(host) {}

  Platform platform;
  double startTime = 0;    // seconds since midnight when the run began
  int columnsPerRow = kDefaultColumnsPerRow;  // table cells on one report line
  FileNames fileNames;
  std::string lastAnswer;  // recall text of the free-text questions
  DriverState driver;
  OutputSettings output;
  WorkingStorage storage;
  // The system's error number when a finished report file has gone (0: none has); an
  // orderly end of the run then ends with it.
  int lostReportError = 0;
};

}  // namespace vorantik

#endif  // VORANTIK_DATA_PROGRAM_STATE_H_
