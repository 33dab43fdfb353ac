#include "ui/dialogs/help_opener.h"
#include "ui/dialogs/product_info.h"

#include "platform/shell_open.h"
#include "textures/resource_extraction.h"

namespace velquor {

namespace {

// Only the copy that extraction placed is opened: another file of the same name in the other folder may be an old
// manual, or not a manual at all.
bool OpenExtracted(bool placed, OwnerWindow owner) {
    if (!placed) return false;
    const std::string& path = LastExtractedResourcePath();
    return !path.empty() && SystemShellOpener().open(owner, path.c_str());
}

}  // namespace

std::string MakerPageAddress() { return std::string("http://") + kMakerWebAddress + "/"; }

bool OpenHelp(OwnerWindow owner) { return OpenExtracted(ExtractResources(kHelpResourceType), owner); }

bool OpenHelpFrom(const std::string& moduleFolder, const std::string& dataFolder, OwnerWindow owner) {
    return OpenExtracted(ExtractResourcesTo(kHelpResourceType, moduleFolder, dataFolder), owner);
}

bool OpenMakerPage(OwnerWindow owner) { return SystemShellOpener().open(owner, MakerPageAddress().c_str()); }

}  // namespace velquor
