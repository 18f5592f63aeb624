// recordtool: a support tool for the people who look after a hall's files.
//
//   recordtool dump [--show-secrets] FILE  print Posl.v17, Igri.v17, Istr.v17 or log.v17 as JSON
//                                        (passwords as stars unless asked)
//   recordtool compress LEVEL IN OUT     compress a raw file (exit 1: not worth compressing)
//   recordtool decompress IN OUT         decompress a raw stream (exit 2: damaged stream)
#include "cashdesk/HistoryFile.h"
#include "cashdesk/HistoryJson.h"
#include "db/LocalLog.h"
#include "games/CatalogueFile.h"
#include "games/CatalogueJson.h"
#include "storage/Lzss.h"
#include "storage/RecordFile.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsJson.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cstdio>

namespace {

enum Exit
{
    kOk = 0,
    kNotWorth = 1,
    kDamaged = 2,
    kUsage = 3,
    kIoError = 4
};

// The fields that hold passwords: shown as stars unless --show-secrets is given.
const char *const kSecretFields[] = {"PasEdit_ParolN",
                                     "PasEdit_ParolZ",
                                     "Password_ParolZapIgr",
                                     "Password_ParolZakProg",
                                     "Password_ParolZakDen",
                                     "PasswordEdit_PNParol",
                                     "Parol"};

bool isSecret(const QString &key)
{
    for (const char *field : kSecretFields)
        if (key == QLatin1String(field) || key.endsWith(QLatin1Char('_') + QLatin1String(field)) ||
            key.endsWith(QLatin1Char(' ') + QLatin1String(field)))
            return true;
    return false;
}

QJsonValue hideSecrets(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(hideSecrets(v));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out;
    const QJsonObject in = value.toObject();
    for (auto it = in.begin(); it != in.end(); ++it) {
        const bool hidden = isSecret(it.key()) && it.value().isString() && !it.value().toString().isEmpty();
        out.insert(it.key(), hidden ? QJsonValue(QStringLiteral("********")) : hideSecrets(it.value()));
    }
    return out;
}

int usage()
{
    std::fputs("usage: recordtool dump [--show-secrets] FILE\n"
               "       recordtool compress LEVEL IN OUT\n"
               "       recordtool decompress IN OUT\n",
               stderr);
    return kUsage;
}

void fail(const QString &text)
{
    std::fprintf(stderr, "recordtool: %s\n", qPrintable(text));
}

bool readAll(const QString &path, QByteArray &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot open %1: %2").arg(path, f.errorString()));
        return false;
    }
    out = f.readAll();
    return true;
}

// Written for the owner only: a decompressed settings image holds the passwords.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || f.write(data) != data.size()) {
        fail(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
        return false;
    }
    return true;
}

int print(const QJsonDocument &doc)
{
    const QByteArray text = doc.toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return kOk;
}

int dump(const QString &path, bool showSecrets)
{
    const QString name = QFileInfo(path).fileName().toLower();
    if (name == QLatin1String("log.v17")) {
        if (!QFileInfo::exists(path)) {
            fail(QStringLiteral("cannot open %1").arg(path));
            return kIoError;
        }
        return print(QJsonDocument(logToJson(path)));
    }
    const bool known = name == QLatin1String("posl.v17") || name == QLatin1String("igri.v17") ||
                       name == QLatin1String("istr.v17");
    if (!known) {
        fail(QStringLiteral("%1: not a record file this tool knows (Posl.v17, Igri.v17, Istr.v17, log.v17)")
                 .arg(path));
        return kUsage;
    }
    QByteArray stream;
    if (!readAll(path, stream))
        return kIoError;
    if (stream.isEmpty() && name == QLatin1String("istr.v17"))
        return print(QJsonDocument(historyToJson(History()))); // an emptied history
    const auto plain = lzss::decompress(stream);
    if (!plain) {
        fail(QStringLiteral("%1: damaged stream").arg(path));
        return kDamaged;
    }
    if (!recordfile::hasCurrentTag(*plain)) {
        fail(QStringLiteral("%1: not version 2.17a").arg(path));
        return kDamaged;
    }
    bool ok = false;
    QJsonObject json;
    if (name == QLatin1String("posl.v17")) {
        SettingsData data;
        ok = parseSettingsImage(*plain, data);
        json = settingsToJson(data);
        if (!showSecrets)
            json = hideSecrets(json).toObject();
    } else if (name == QLatin1String("igri.v17")) {
        CatalogueImage image;
        ok = parseCatalogueImage(*plain, image);
        json = catalogueToJson(image);
    } else {
        History history;
        ok = parseHistoryImage(*plain, history);
        json = historyToJson(history);
    }
    if (!ok) {
        fail(QStringLiteral("%1: damaged content").arg(path));
        return kDamaged;
    }
    return print(QJsonDocument(json));
}

int compress(const QString &levelText, const QString &in, const QString &out)
{
    bool isNumber = false;
    const int level = levelText.toInt(&isNumber);
    if (!isNumber)
        return usage();
    QByteArray plain;
    if (!readAll(in, plain))
        return kIoError;
    const auto stream = lzss::compress(plain, level);
    if (!stream) {
        fail(QStringLiteral("%1: not worth compressing (result 1)").arg(in));
        return kNotWorth;
    }
    return writeAll(out, *stream) ? kOk : kIoError;
}

int decompress(const QString &in, const QString &out)
{
    QByteArray stream;
    if (!readAll(in, stream))
        return kIoError;
    const auto plain = lzss::decompress(stream);
    if (!plain) {
        fail(QStringLiteral("%1: damaged stream").arg(in));
        return kDamaged;
    }
    return writeAll(out, *plain) ? kOk : kIoError;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("dump"))
        return dump(args[1], false);
    if (args.size() == 3 && args[0] == QLatin1String("dump") && args[1] == QLatin1String("--show-secrets"))
        return dump(args[2], true);
    if (args.size() == 4 && args[0] == QLatin1String("compress"))
        return compress(args[1], args[2], args[3]);
    if (args.size() == 3 && args[0] == QLatin1String("decompress"))
        return decompress(args[1], args[2]);
    return usage();
}
