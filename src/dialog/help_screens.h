// The help texts shown for "?" at each question, and the information box at start-up.
// Each is written in light cyan, and the text colour is yellow afterwards.
#ifndef VORANTIK_DIALOG_HELP_SCREENS_H_
#define VORANTIK_DIALOG_HELP_SCREENS_H_

#include <initializer_list>
#include <string_view>

#include "system/console.h"

namespace vorantik {

constexpr int kHelpColour = kLightCyan;
constexpr int kNormalTextColour = kYellow;

using HelpScreen = void (*)(Console&);

// Writes each line and ends it, in the help colour; the text colour is the normal
// colour afterwards. The background is not touched.
void ShowHelpLines(Console& console, std::initializer_list<std::string_view> lines);

void InformationBox(Console& console);
void HelpRanks(Console& console);
void HelpPearson(Console& console);
void HelpTValues(Console& console);
void HelpSpearman(Console& console);
void HelpInputSource(Console& console);
void HelpDataFileFormat(Console& console);
void HelpNamesRow(Console& console);
void HelpObservationRow(Console& console);
void HelpEcho(Console& console);
void HelpInputFileName(Console& console);
void HelpOutputFileName(Console& console);
void HelpObservationListing(Console& console);
void HelpLeftMargin(Console& console);
void HelpFormfeed(Console& console);

}  // namespace vorantik

#endif  // VORANTIK_DIALOG_HELP_SCREENS_H_
