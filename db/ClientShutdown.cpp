#include "db/ClientShutdown.h"

#include <ibase.h>

namespace {

// Asked before the client shuts down: a non-zero answer refuses a shutdown a signal
// caused; the program's own stop order runs instead and calls finish().
int refuseSignalShutdown(const int reason, const int mask, void *)
{
    return (mask & fb_shut_confirmation) && reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void clientshutdown::keepSignalsForTheProgram()
{
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
}

void clientshutdown::finish()
{
    fb_shutdown(5000, fb_shutrsn_app_stopped);
}
