// The help texts shown for "?" at each question, and the information box at start-up.
// Each is written in light cyan (11), and the text colour is yellow (14) afterwards.
#ifndef VORANTIK_DIALOG_HELP_SCREENS_H_
#define VORANTIK_DIALOG_HELP_SCREENS_H_

#include "system/console.h"

namespace vorantik {

using HelpScreen = void (*)(Console&);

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
