#include "Skins.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {

constexpr Skin kSkins[] = {
    {80, "Светлая", "#f3f4f6", "#ffffff", "#1f2933", "#2563eb", "#ffffff", "#c5cbd3"},
    {81, "Тёмная", "#1e2127", "#2a2e36", "#e6e6e6", "#3b82f6", "#ffffff", "#444a55"},
    {82, "Контрастная", "#000000", "#000000", "#ffffff", "#ffd400", "#000000", "#ffffff"},
    {83, "Морская", "#e8f1f8", "#f7fbfe", "#0b2a40", "#0e7490", "#ffffff", "#9ec3da"},
    {84, "Изумрудная", "#eef6f0", "#fbfefb", "#123524", "#15803d", "#ffffff", "#a8cdb4"},
    {85, "Вечерняя", "#221b2e", "#2e2540", "#eee8f8", "#c026d3", "#ffffff", "#4b3f63"},
};

} // namespace

std::span<const Skin> skins()
{
    return kSkins;
}

const Skin &skinFor(int index)
{
    for (const Skin &s : kSkins)
        if (s.index == index)
            return s;
    return kSkins[0];
}

QString skinStyleSheet(const Skin &s)
{
    // Sizes are for fingers: 44 px targets on a 1280x1024 or 1920x1080 touch screen.
    return QStringLiteral(R"(
QWidget { color: %3; font-size: 11pt; }
QMainWindow, QDialog, QStackedWidget > QWidget { background: %1; }
QGroupBox { background: %2; border: 1px solid %6; border-radius: 6px; margin-top: 16px; padding: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; font-weight: bold; }
QPushButton, QToolButton { min-height: 40px; padding: 4px 14px; border: 1px solid %6; border-radius: 6px; background: %2; }
QPushButton:default { border: 2px solid %4; }
QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background: %4; color: %5; }
QPushButton:disabled, QToolButton:disabled { color: %6; }
QLineEdit, QSpinBox, QComboBox, QFontComboBox, QDateEdit { min-height: 36px; padding: 2px 6px; border: 1px solid %6; border-radius: 4px; background: %2; }
QSpinBox::up-button, QSpinBox::down-button { width: 28px; }
QCheckBox, QRadioButton { min-height: 34px; spacing: 10px; }
QCheckBox::indicator, QRadioButton::indicator { width: 24px; height: 24px; }
QTabBar::tab { min-height: 40px; padding: 4px 16px; }
QTabBar::tab:selected { background: %4; color: %5; }
QTreeView, QListView, QTableView { background: %2; alternate-background-color: %1; selection-background-color: %4; selection-color: %5; }
QHeaderView::section { min-height: 30px; padding: 2px 6px; }
QScrollBar:vertical { width: 22px; }
QScrollBar:horizontal { height: 22px; }
QToolBar { background: %2; border: 1px solid %6; spacing: 6px; padding: 4px; }
QStatusBar { background: %2; }
QStatusBar QLabel { padding: 2px 8px; }
QMessageBox QPushButton { min-width: 110px; }
)")
        .arg(QLatin1String(s.window), QLatin1String(s.panel), QLatin1String(s.text), QLatin1String(s.accent),
             QLatin1String(s.accentText), QLatin1String(s.border));
}

void applySkin(QApplication &app, int index)
{
    const Skin &s = skinFor(index);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    p.setColor(QPalette::Window, QColor(QLatin1String(s.window)));
    p.setColor(QPalette::Base, QColor(QLatin1String(s.panel)));
    p.setColor(QPalette::AlternateBase, QColor(QLatin1String(s.window)));
    p.setColor(QPalette::Button, QColor(QLatin1String(s.panel)));
    p.setColor(QPalette::WindowText, QColor(QLatin1String(s.text)));
    p.setColor(QPalette::Text, QColor(QLatin1String(s.text)));
    p.setColor(QPalette::ButtonText, QColor(QLatin1String(s.text)));
    p.setColor(QPalette::Highlight, QColor(QLatin1String(s.accent)));
    p.setColor(QPalette::HighlightedText, QColor(QLatin1String(s.accentText)));
    p.setColor(QPalette::ToolTipBase, QColor(QLatin1String(s.panel)));
    p.setColor(QPalette::ToolTipText, QColor(QLatin1String(s.text)));
    app.setPalette(p);
    app.setStyleSheet(skinStyleSheet(s));
}
