#include "mail/MailMessage.h"

#include <QFileInfo>
#include <QUuid>

namespace {

constexpr int kEncodedWordLength = 75; // RFC 2047, 2
constexpr int kWordOverhead = 12;      // "=?UTF-8?Q?" and "?=" around each word
constexpr int kBase64LineLength = 76;  // RFC 2045, 6.8
const QByteArray kCrlf = QByteArrayLiteral("\r\n");

// RFC 2047, 5 (3): the characters a Q-encoded word may carry as they are.
bool isQPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '!' ||
           c == '*' || c == '+' || c == '-' || c == '/';
}

QByteArray qEncode(const QByteArray &utf8)
{
    QByteArray out;
    for (char c : utf8) {
        if (c == ' ')
            out += '_';
        else if (isQPlain(c))
            out += c;
        else
            out += '=' + QByteArray(1, c).toHex().toUpper();
    }
    return out;
}

bool isPlainAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return !text.contains(QLatin1String("=?"));
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / kBase64LineLength * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += kBase64LineLength)
        out += encoded.mid(i, kBase64LineLength) + kCrlf;
    return out;
}

// RFC 2231: a parameter value in UTF-8 with percent escapes, for the attachment's name.
QByteArray extendedParameter(const QString &value)
{
    return "UTF-8''" + value.toUtf8().toPercentEncoding();
}

QByteArray domainOf(const QString &address)
{
    const QString domain = address.section(QLatin1Char('@'), -1);
    return mailtext::isPlainAddress(address) ? domain.toLatin1() : QByteArrayLiteral("kiosk.invalid");
}

} // namespace

bool mailtext::isPlainAddress(const QString &address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0 || at == address.size() - 1)
        return false;
    for (QChar c : address) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f)
            return false;
        if (QStringLiteral("<>,;:\"()[]\\").contains(c))
            return false;
    }
    return true;
}

QByteArray mailtext::encodeHeaderText(const QString &text)
{
    if (isPlainAscii(text))
        return text.toLatin1();
    QList<QByteArray> words;
    QByteArray word;
    // Whole characters only: a word never ends inside a UTF-8 sequence.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray piece = qEncode(text.mid(i, len).toUtf8());
        i += len - 1;
        if (!word.isEmpty() && word.size() + piece.size() + kWordOverhead > kEncodedWordLength) {
            words.append(word);
            word.clear();
        }
        word += piece;
    }
    if (!word.isEmpty())
        words.append(word);
    QByteArray out;
    for (const QByteArray &w : words) {
        if (!out.isEmpty())
            out += "\r\n "; // folding; the space between two encoded words is not text
        out += "=?UTF-8?Q?" + w + "?=";
    }
    return out;
}

QByteArray mailtext::compose(const MailMessage &message, const QByteArray &attachment, const QDateTime &date,
                             const QByteArray &boundary)
{
    QByteArray out;
    QByteArray from = message.fromAddress.toLatin1();
    if (!message.fromName.trimmed().isEmpty())
        from = encodeHeaderText(message.fromName.trimmed()) + " <" + from + '>';
    out += "From: " + from + kCrlf;
    out += "To: <" + message.to.toLatin1() + '>' + kCrlf;
    out += "Subject: " + encodeHeaderText(message.subject) + kCrlf;
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + kCrlf;
    out += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
           domainOf(message.fromAddress) + '>' + kCrlf;
    out += "MIME-Version: 1.0" + kCrlf;

    const QByteArray htmlPart = "Content-Type: text/html; charset=UTF-8" + kCrlf +
                                "Content-Transfer-Encoding: base64" + kCrlf + kCrlf +
                                base64Lines(message.htmlBody.toUtf8());
    if (message.attachmentPath.isEmpty())
        return out + htmlPart;

    const QString name = QFileInfo(message.attachmentPath).fileName();
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + kCrlf + kCrlf;
    out += "--" + boundary + kCrlf + htmlPart;
    out += "--" + boundary + kCrlf;
    const QByteArray type =
        name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)
            ? QByteArrayLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
            : QByteArrayLiteral("application/octet-stream");
    out += "Content-Type: " + type + "; name*=" + extendedParameter(name) + kCrlf;
    out += "Content-Transfer-Encoding: base64" + kCrlf;
    out += "Content-Disposition: attachment; filename*=" + extendedParameter(name) + kCrlf + kCrlf;
    out += base64Lines(attachment);
    out += "--" + boundary + "--" + kCrlf;
    return out;
}
