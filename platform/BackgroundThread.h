#pragma once

namespace platform {

// Lets the calling thread run only when the user-interface thread and the games leave
// the processor free (the lowest scheduling priority for this one thread).
void yieldToForeground();

} // namespace platform
