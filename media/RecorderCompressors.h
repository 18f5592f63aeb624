#pragma once

#include <QList>
#include <QString>

/// One video encoder the recorder can put into an AVI file.
struct RecorderCompressor
{
    QString name;        // FFmpeg's encoder name, e.g. "msvideo1"
    QString description; // its long name, as listed to the operator
};

/// The compressor list: the installed video encoders that the AVI muxer accepts and
/// that open for a small 88 × 72 frame, sorted by encoder name so an index stored in
/// the settings keeps pointing at the same encoder. Built once per run.
class RecorderCompressors
{
public:
    static const QList<RecorderCompressor> &list();
    static int indexOf(const QString &name); // -1 when not listed
    // The default compressor, Microsoft Video-1 (four-character code MSVC).
    static QString defaultName();
};
