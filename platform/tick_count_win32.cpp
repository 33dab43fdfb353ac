#include <windows.h>

#include "platform/tick_count.h"

namespace velquor {

uint32_t TickCount() { return GetTickCount(); }

}  // namespace velquor
