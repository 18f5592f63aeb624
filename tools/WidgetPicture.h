// The picture tools' one way to draw a widget into a PNG file, saying what it wrote.
#pragma once

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdio>

inline bool saveWidgetPicture(QWidget &w, const QString &path)
{
    w.show();
    QApplication::processEvents();
    const bool saved = w.grab().save(path, "PNG");
    std::printf("%s %s\n", saved ? "written" : "FAILED", qPrintable(path));
    return saved;
}
