#pragma once

namespace platform::xerrors {

/// The one Xlib error handler of the process. Xlib's own ends the program on any error
/// (a key another program holds, a window that went away meanwhile), and the handler is
/// process-wide, so every part of the kiosk that talks to X through Xlib installs this
/// one rather than its own: it remembers each error for the thread whose call caused it
/// (every connection here is used by one thread), and never ends the program.
void install();
// Forgets the calling thread's last error.
void clear();
// The calling thread's last X error code since clear(); 0 for none.
int last();

} // namespace platform::xerrors
