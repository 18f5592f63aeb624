#pragma once

#include "core/CashDay.h"
#include "core/Order.h"
#include "storage/RecordFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

/// Everything Istr.v17 holds: the cash-desk totals, the orders with their game
/// lines and the closed cash days.
struct History
{
    double cashTotal = 0;       // cash-desk total
    double cashInDrawer = 0;    // cash in the drawer
    int32_t invoiceCounter = 0; // last invoice number handed out
    QList<Order> orders;        // oldest first
    QList<CashDay> cashDays;    // oldest first
};

namespace history {

inline constexpr char kFileName[] = "Istr.v17";
inline constexpr qint64 kMinFileBytes = 100; // smaller files are not read

// Widths the file keeps; longer texts are cut, in memory too.
inline constexpr int kMaxKod = 29;
inline constexpr int kMaxFIO = 149;
inline constexpr int kMaxTel = 49;
inline constexpr int kMaxNaimAdm = 149;
inline constexpr int kMaxPrim = 249;
inline constexpr int kMaxNameIgri = 149;
inline constexpr int kMaxZakril = 149;

inline constexpr qsizetype kCashDayFixedBytes = 140; // a cash day before its Zakril text

enum class ReadStatus
{
    Ok,        // history read
    Missing,   // the file cannot be opened
    TooSmall,  // under 100 bytes (an emptied history is a zero-length file)
    Damaged,   // corrupt stream or image: nothing applied
    ForeignTag // another version text: nothing applied
};

// Cuts the texts of an order (and its game lines) or of a cash day to the file's widths.
void cutTexts(Order &order);
void cutTexts(CashDay &day);

} // namespace history

// Reads a plain image, all or nothing: on a foreign tag or a damaged image (a field
// past the end, an impossible count) returns false and leaves `history` untouched.
// Email reads back empty and a cash day's ID as 0; the trailer is ignored.
bool parseHistoryImage(const QByteArray &plain, History &history);

// Cuts every text in place, then builds the plain image with its trailer tag.
QByteArray buildHistoryImage(History &history);
// The same image, the texts cut only in the image (for a snapshot shared with others).
QByteArray buildHistoryImage(const History &history);

// The bytes writeHistoryFile() stores: the compressed image, an empty file for an
// emptied history the compressor declines, the literal stream for any other.
QByteArray historyFileBytes(const History &history);

// Reads Istr.v17 at path; `history` changes only when the status is Ok.
history::ReadStatus readHistoryFile(const QString &path, History &history);

// Writes Istr.v17 atomically. When the compressor declines (a tiny history) the file
// is left empty, which reads back as no history.
recordfile::WriteStatus writeHistoryFile(const QString &path, History &history);
