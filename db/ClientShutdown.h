#pragma once

/// The database client library's shutdown. On SIGTERM or SIGINT the Firebird client
/// would shut itself down in a thread of its own while the program's stop order still
/// writes through it (event 2, the last history), and crash the program. The client is
/// told to refuse a shutdown a signal causes; the stop order ends with finish().
namespace clientshutdown {

// Registers the refusal; call once at start, before the first connection.
void keepSignalsForTheProgram();
// Shuts the client down once the program's connections are closed.
void finish();

} // namespace clientshutdown
