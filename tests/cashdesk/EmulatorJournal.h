#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

/// The blocks of a device emulator's journal, read back as an operator would.
struct JournalBlock
{
    QString title;     // "SALE RECEIPT 1", "Z REPORT (day 1 closed)", ...
    QStringList lines; // the printed lines and totals
    QStringList calls; // the calls that made the block, in order
};

inline QList<JournalBlock> readJournal(const QString &path)
{
    QList<JournalBlock> blocks;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return blocks;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("==== end ====")))
            continue;
        if (line.startsWith(QLatin1String("==== "))) {
            // "==== <date> <time>  <identifier>  <title> ===="
            const QStringList parts = line.mid(5, line.size() - 10).split(QStringLiteral("  "));
            blocks.append({parts.size() >= 3 ? parts.mid(2).join(QStringLiteral("  ")) : QString(), {}, {}});
        } else if (!blocks.isEmpty() && line.startsWith(QLatin1String("  calls: "))) {
            blocks.last().calls = line.mid(9).split(QStringLiteral(", "));
        } else if (!blocks.isEmpty() && line.startsWith(QLatin1String("  "))) {
            blocks.last().lines.append(line.mid(2));
        }
    }
    return blocks;
}

// The calls of a block from the first one named `first` on.
inline QStringList callsFrom(const JournalBlock &block, const QString &first)
{
    const qsizetype at = block.calls.indexOf(first);
    return at < 0 ? QStringList() : block.calls.mid(at);
}
