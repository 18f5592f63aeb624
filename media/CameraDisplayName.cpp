#include "media/CameraDisplayName.h"

#include <QRegularExpression>

namespace {

// Where the authority of a URL ends (RFC 3986, 3.2): at the path, query or fragment;
// in a pipeline also at white space, a quote or the next element.
bool endsAuthority(QChar c)
{
    return c == u'/' || c == u'?' || c == u'#' || c.isSpace() || c == u'"' || c == u'\'' || c == u'!';
}

} // namespace

QString cameraDisplayName(const QString &text)
{
    QString shown = text;
    // scheme "://" [userinfo "@"] host: a password may itself hold '@', so the
    // user-info runs to the last '@' of the authority.
    qsizetype from = 0;
    while ((from = shown.indexOf(QStringLiteral("://"), from)) >= 0) {
        const qsizetype start = from + 3;
        qsizetype end = start;
        while (end < shown.size() && !endsAuthority(shown.at(end)))
            ++end;
        const qsizetype at = shown.lastIndexOf(u'@', end - 1);
        if (at >= start)
            shown.remove(start, at - start + 1);
        from = start;
    }
    static const QRegularExpression password(
        QStringLiteral(R"((\b(?:user-pw|password|passwd|pwd)\s*=\s*)("[^"]*"|'[^']*'|[^\s!]+))"),
        QRegularExpression::CaseInsensitiveOption);
    shown.replace(password, QStringLiteral("\\1***"));
    return shown;
}
