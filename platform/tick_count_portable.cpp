#include <chrono>

#include "platform/tick_count.h"

namespace velquor {

uint32_t TickCount() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace velquor
