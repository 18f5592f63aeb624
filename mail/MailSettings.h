#pragma once

#include "mail/MailServer.h"

#include <QString>

struct SettingsData;

/// The mail rules of the settings: when they are complete, the hall's recipient, the
/// port, and the server the hall sends with.
namespace mailsettings {

// Installation settings (kiosk.ini) of mail; none has a built-in value.
inline constexpr char kReservedAddressKey[] = "mail/reserved_address"; // never a hall recipient
inline constexpr char kCaFileKey[] = "mail/ca_file"; // the CAs to trust; empty: the system's

inline constexpr int kMinRecipientLength = 5;     // the send routine refuses anything shorter
inline constexpr int kMinHallRecipientLength = 7; // the settings page empties anything shorter

// The login, the password, the sender address and the host are all set.
bool complete(const SettingsData &s);
// `address` equals the reserved address, letter case ignored (an empty reserved
// address reserves nothing).
bool isReserved(const QString &address, const QString &reserved);
// Applying the settings page: a hall recipient of 6 characters or fewer, or the
// reserved address, is emptied and the start, game-start and close-of-cash notices are
// switched off. True when it changed anything.
bool applyRecipientRule(SettingsData &s, const QString &reserved);
// The port field: 1..65535, the range of a TCP port.
bool portAcceptable(int port);
// The server and account of the settings; the security follows the port.
MailServer serverOf(const SettingsData &s, const QString &caFile);

} // namespace mailsettings
