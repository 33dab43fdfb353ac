// The portable build's system registry: a file in the user's configuration folder.
#include "platform/file_registry.h"

namespace velquor {

Registry& DefaultSystemRegistry() {
    static FileRegistry registry(DefaultRegistryFile());
    return registry;
}

}  // namespace velquor
