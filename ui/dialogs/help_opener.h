#pragma once
// Help for the artist: the manual the module carries (written out as Velquor.chm and opened with its viewer) and the
// maker's web page. The main dialog's "Help/Tutorial" button and F1 call OpenHelp, its link label OpenMakerPage.
#include <string>

#include "platform/message_box.h"

namespace velquor {

constexpr int kHelpResourceType = 3000;  // the manual, "VELQUOR.CHM"

// The maker's site (kMakerWebAddress, which the link label shows) as the http address the browser opens.
std::string MakerPageAddress();

// Writes the manual out (next to the module, else in the data folder) and opens exactly the copy just written or
// found there, in a maximised window owned by owner. False when it could be placed nowhere or the shell refused.
bool OpenHelp(OwnerWindow owner);
// The same with the two folders given (empty: that folder is not used).
bool OpenHelpFrom(const std::string& moduleFolder, const std::string& dataFolder, OwnerWindow owner);

// Opens the maker's web page in a maximised browser window.
bool OpenMakerPage(OwnerWindow owner);

}  // namespace velquor
