#include "AtomicFile.h"
#include "KeyStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <chrono>
#include <variant>
#include <vector>

namespace platform {
namespace {

using ValueData = std::variant<QString, quint32>;

struct Value
{
    QString name;
    ValueData data;
};

struct Key
{
    QString path;
    std::vector<Value> values;
};

using Hive = std::vector<Key>;

constexpr auto kLockWait = std::chrono::seconds(3);
constexpr char kDwordPrefix[] = "dword:";

// "Software\\A\\" and "Software\A" name the same key.
QString normalisedPath(const QString &key)
{
    const QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

bool samePath(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isUnder(const QString &path, const QString &ancestor)
{
    return path.size() > ancestor.size() && path.at(ancestor.size()) == QLatin1Char('\\') &&
           path.startsWith(ancestor, Qt::CaseInsensitive);
}

QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
std::optional<QString> unquoted(const QString &line, qsizetype &pos)
{
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (c == QLatin1Char('"')) {
            ++pos;
            return text;
        }
        if (c == QLatin1Char('\\') && pos + 1 < line.size()) {
            const QChar next = line.at(++pos);
            text += next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('r') ? QChar('\r') : next;
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

std::optional<Value> parseValueLine(const QString &line)
{
    qsizetype pos = 0;
    Value value;
    if (line.startsWith(QLatin1Char('@'))) {
        pos = 1; // the key's default value
    } else if (line.startsWith(QLatin1Char('"'))) {
        const auto name = unquoted(line, pos);
        if (!name)
            return std::nullopt;
        value.name = *name;
    } else {
        return std::nullopt;
    }
    if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return std::nullopt;
    ++pos;
    if (pos < line.size() && line.at(pos) == QLatin1Char('"')) {
        const auto text = unquoted(line, pos);
        if (!text)
            return std::nullopt;
        value.data = *text;
        return value;
    }
    const QString rest = line.mid(pos).trimmed();
    if (!rest.startsWith(QLatin1String(kDwordPrefix), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const quint32 number = rest.mid(int(sizeof kDwordPrefix) - 1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    value.data = number;
    return value;
}

Hive parse(const QString &text)
{
    Hive hive;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            hive.push_back({normalisedPath(line.mid(1, line.size() - 2)), {}});
            continue;
        }
        if (hive.empty())
            continue;
        if (auto value = parseValueLine(line))
            hive.back().values.push_back(std::move(*value));
    }
    return hive;
}

QByteArray serialised(const Hive &hive)
{
    QString text = QStringLiteral("; Per-user keys of the kiosk (registry paths as sections)\n");
    for (const Key &key : hive) {
        text += QLatin1String("\n[") + key.path + QLatin1String("]\n");
        for (const Value &value : key.values) {
            text += value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
            text += QLatin1Char('=');
            if (const auto *string = std::get_if<QString>(&value.data))
                text += quoted(*string);
            else
                text += QLatin1String(kDwordPrefix) +
                        QStringLiteral("%1").arg(std::get<quint32>(value.data), 8, 16, QLatin1Char('0'));
            text += QLatin1Char('\n');
        }
    }
    return text.toUtf8();
}

Hive load(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(file.readAll()));
}

Key *findKey(Hive &hive, const QString &path)
{
    for (Key &key : hive)
        if (samePath(key.path, path))
            return &key;
    return nullptr;
}

const Value *findValue(const Hive &hive, const QString &key, const QString &name)
{
    const QString path = normalisedPath(key);
    for (const Key &k : hive) {
        if (!samePath(k.path, path))
            continue;
        for (const Value &value : k.values)
            if (value.name.compare(name, Qt::CaseInsensitive) == 0)
                return &value;
    }
    return nullptr;
}

Key &keyCreated(Hive &hive, const QString &path)
{
    if (Key *key = findKey(hive, path))
        return *key;
    hive.push_back({path, {}});
    return hive.back();
}

// Rereads the file, lets change edit it and writes it back when change returns true.
template <typename Change> bool modify(const QString &filePath, Change change)
{
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
        return false;
    QLockFile lock(filePath + QLatin1String(".lock"));
    if (!lock.tryLock(std::chrono::duration_cast<std::chrono::milliseconds>(kLockWait).count()))
        return false;
    Hive hive = load(filePath);
    if (!change(hive))
        return false;
    return replaceFileAtomically(filePath, serialised(hive), FileAccess::OwnerOnly);
}

bool writeValue(const QString &filePath, const QString &key, const QString &name, ValueData data)
{
    const QString path = normalisedPath(key);
    if (path.isEmpty())
        return false;
    return modify(filePath, [&](Hive &hive) {
        Key &target = keyCreated(hive, path);
        for (Value &value : target.values) {
            if (value.name.compare(name, Qt::CaseInsensitive) == 0) {
                value.data = data;
                return true;
            }
        }
        target.values.push_back({name, data});
        return true;
    });
}

} // namespace

KeyStore::KeyStore(QString filePath) : m_filePath(std::move(filePath)) {}

QString KeyStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/kiosk/keys.ini");
}

bool KeyStore::keyExists(const QString &key) const
{
    const QString path = normalisedPath(key);
    if (path.isEmpty())
        return true; // the hive's root
    for (const Key &k : load(m_filePath))
        if (samePath(k.path, path) || isUnder(k.path, path))
            return true;
    return false;
}

bool KeyStore::openKey(const QString &key, KeyOpening opening)
{
    if (keyExists(key))
        return true;
    if (opening == KeyOpening::ExistingOnly)
        return false;
    const QString path = normalisedPath(key);
    return modify(m_filePath, [&](Hive &hive) {
        keyCreated(hive, path);
        return true;
    });
}

QString KeyStore::readString(const QString &key, const QString &name) const
{
    const Hive hive = load(m_filePath);
    const Value *value = findValue(hive, key, name);
    const QString *text = value ? std::get_if<QString>(&value->data) : nullptr;
    return text ? *text : QString();
}

std::optional<quint32> KeyStore::readInteger(const QString &key, const QString &name) const
{
    const Hive hive = load(m_filePath);
    const Value *value = findValue(hive, key, name);
    const quint32 *number = value ? std::get_if<quint32>(&value->data) : nullptr;
    return number ? std::optional<quint32>(*number) : std::nullopt;
}

bool KeyStore::writeString(const QString &key, const QString &name, const QString &value)
{
    return writeValue(m_filePath, key, name, value);
}

bool KeyStore::writeInteger(const QString &key, const QString &name, quint32 value)
{
    return writeValue(m_filePath, key, name, value);
}

bool KeyStore::deleteValue(const QString &key, const QString &name)
{
    const QString path = normalisedPath(key);
    return modify(m_filePath, [&](Hive &hive) {
        Key *target = findKey(hive, path);
        if (!target)
            return false;
        const auto before = target->values.size();
        std::erase_if(target->values,
                      [&](const Value &v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
        return target->values.size() != before;
    });
}

bool KeyStore::deleteKey(const QString &key)
{
    const QString path = normalisedPath(key);
    if (path.isEmpty())
        return false; // the hive's root is never deleted
    return modify(m_filePath, [&](Hive &hive) {
        const auto before = hive.size();
        std::erase_if(hive, [&](const Key &k) { return samePath(k.path, path) || isUnder(k.path, path); });
        return hive.size() != before;
    });
}

} // namespace platform
