#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

/// One e-mail as the hall sends it: an HTML body in UTF-8, optionally one attached file.
struct MailMessage
{
    QString fromAddress; // the sender address (Edit_PNEmail)
    QString fromName;    // the establishment name
    QString to;          // one recipient address
    QString subject;
    QString htmlBody;
    QString attachmentPath; // empty: no attachment
};

namespace mailtext {

// An address usable in an envelope and a header: an "@" with text on both sides,
// no spaces, no control characters and none of <>,;:"()[]\ (nothing that could end the
// header or name a second recipient).
bool isPlainAddress(const QString &address);

// A header value as RFC 2047 encoded words (Q encoding, UTF-8), each at most 75
// characters, joined by folding; plain printable ASCII without "=?" stays as it is.
QByteArray encodeHeaderText(const QString &text);

// The whole message (RFC 5322 with MIME): headers, the HTML part in base64 and, when
// there is one, the attachment's bytes in base64 under the file's name.
QByteArray compose(const MailMessage &message, const QByteArray &attachment, const QDateTime &date,
                   const QByteArray &boundary);

} // namespace mailtext
