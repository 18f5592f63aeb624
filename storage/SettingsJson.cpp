#include "SettingsJson.h"

#include "SettingsFields.h"

#include <QJsonArray>

namespace {

/// Collects the visited fields into a JSON object.
class JsonArchive
{
public:
    QJsonObject object;

    void flag(const char *name, const bool &v) { object.insert(key(name), v); }
    void byte(const char *name, const uint8_t &v) { object.insert(key(name), int(v)); }
    void int32(const char *name, const int32_t &v) { object.insert(key(name), int(v)); }
    void dbl(const char *name, const double &v) { object.insert(key(name), v); }
    void text(const char *name, const QString &v, int) { object.insert(key(name), v); }

    template <std::size_t N> void ints(const char *name, const std::array<int32_t, N> &values)
    {
        QJsonArray array;
        for (int32_t v : values)
            array.append(int(v));
        object.insert(key(name), array);
    }

    template <class T, class Visit> void record(const char *name, const T &value, Visit visit)
    {
        JsonArchive sub;
        visit(sub, value);
        object.insert(key(name), sub.object);
    }

    template <class T, class Visit> void list(const char *name, const QList<T> &items, int, Visit visit)
    {
        QJsonArray array;
        for (const T &item : items) {
            JsonArchive sub;
            visit(sub, item);
            array.append(sub.object);
        }
        object.insert(key(name), array);
    }

    void reservedText(int) {}
    void reservedBlock() {}

private:
    static QString key(const char *name) { return QString::fromLatin1(name); }
};

} // namespace

QJsonObject settingsToJson(const SettingsData &data)
{
    JsonArchive archive;
    settingsfile::visitSettingsFields(archive, data);
    return archive.object;
}
