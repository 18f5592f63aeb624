#include "db/LogReport.h"

#include "core/DateTime.h"
#include "core/Messages.h"
#include "db/Cp1251.h"
#include "db/LocalLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct CodeRange
{
    int first;
    int last;
    int offset; // line = code + offset
};

// Fixed lines are written as a range of one code with offset = line - code.
constexpr CodeRange kRanges[] = {
    {1, 52, 540},        {53, 55, 917},       {56, 64, 905},          {65, 65, 130 - 65},
    {66, 66, 1135 - 66}, {67, 67, 1027 - 67}, {68, 70, 983},          {71, 71, 1059 - 71},
    {72, 72, 1109 - 72}, {73, 76, 1058},      {77, 82, 1088},         {83, 84, 1091},
    {85, 85, 1182 - 85}, {86, 86, 1190 - 86}, {87, 87, 1209 - 87},    {88, 88, 1221 - 88},
    {89, 89, 1239 - 89}, {90, 90, 1240 - 90}, {92, 92, 1061 - 92},    {93, 93, 1261 - 93},
    {94, 94, 1262 - 94}, {95, 95, 1265 - 95}, {96, 96, 1268 - 96},    {97, 97, 1273 - 97},
    {98, 98, 1274 - 98}, {99, 99, 1275 - 99}, {100, 100, 1283 - 100}, {101, 105, 1205},
};

} // namespace

int logDescriptionLine(int code)
{
    for (const CodeRange &r : kRanges) {
        if (code >= r.first && code <= r.last)
            return code + r.offset;
    }
    return -1;
}

QString logDescription(int code)
{
    const int line = logDescriptionLine(code);
    return line < 0 ? QString() : Msg(line);
}

QString photoFileName(double time)
{
    return datetime::toQDateTime(time).toString(QStringLiteral("yyyy_MM_dd__hh_mm_ss")) +
           QStringLiteral(".jpg");
}

LogReportRows logReportRows(const QString &logPath, double start, double end, const QString &photoFolder)
{
    LogReportRows out;
    const QList<LocalLogRecord> records = LocalLog(logPath).read();
    const QString folder = photoFolder.isEmpty() ? QString() : QDir(photoFolder).path() + QLatin1Char('/');
    const LocalLogRecord *previous = nullptr;
    for (const LocalLogRecord &r : records) {
        const bool skip = r.time < start || r.time > end || LocalLog::isRepeat(r, previous);
        previous = &r;
        if (skip)
            continue;
        LogReportRow row;
        row.PokV[0] = datetime::toQDateTime(r.time).toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss"));
        row.PokV[1] = QStringLiteral("-");
        row.PokV[2] = logDescription(r.code);
        if (!r.text.isEmpty())
            row.PokV[2] += QStringLiteral(" - ") + cp1251::toUnicode(r.text);
        const QString photo = folder + photoFileName(r.time);
        if (!folder.isEmpty() && QFileInfo::exists(photo)) {
            row.PokV[3] = photo;
            ++out.photoCount;
        }
        out.rows.append(row);
    }
    return out;
}
