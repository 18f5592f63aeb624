#pragma once

#include "SettingsControls.h"

#include <QHash>
#include <QWidget>

class Prompter;
class QTabWidget;
class QComboBox;
class QFontComboBox;
class QPushButton;
class QTreeWidget;
class QListWidget;

/// What applying the settings pages changed, for the side effects the main window runs.
struct AppliedChanges
{
    bool languageChanged = false;
    bool logSwitchedOn = false;
    bool logSwitchedOff = false;
    bool establishmentChanged = false;
    bool databaseChanged = false;
};

/// The settings page of the main window: the link bar and the seven pages with a
/// control for every stored setting. It only moves values between the controls and
/// the settings; the main window runs the side effects.
class SettingsPages : public QWidget
{
    Q_OBJECT
public:
    SettingsPages(const QString &dataFolder, QWidget *parent = nullptr);

    void FillSettingsPage(const SettingsData &s);
    // Copies the controls into s after the checks; false (nothing applied) when a check
    // fails, after its warning.
    bool ApplySettingsPage(SettingsData &s, Prompter &prompter, AppliedChanges &changes);

    QTabWidget *pages() const { return m_pages; }
    QWidget *page(SettingsPageId id) const;
    QWidget *control(const char *objectName) const;
    void setGamesPage(QWidget *games); // the games page content, with the game list
    void setCardsPage(
        QWidget *cards); // the client list and ladder editor of the cards page (replaces the plain lists)
    QWidget *group(const char *objectName) const { return m_groups.value(QLatin1String(objectName)); }
    void registerControl(QWidget *w) { m_controls.insert(w->objectName(), w); }
    // Column widths of the client list (the game list keeps its own).
    void readColumnWidths(SettingsData &s) const;

Q_SIGNALS:
    void applyRequested();      // "Применить"
    void chooseSkinRequested(); // "Выбор Скина"
    void saveLanguageFileRequested();
    void settingsChanged(); // a control was edited (the Apply link lights)

private:
    void build();
    QWidget *makeControl(const SettingsControl &c);
    void addSpecialControls();
    void connectDependentHandlers();
    void updateDependentControls();
    QString pickFile(QWidget *edit, const QString &filter, int titleLine, bool bareInDataFolder);
    QString pickFolder(QWidget *edit);

    QString m_dataFolder;
    QTabWidget *m_pages = nullptr;
    QListWidget *m_linkBar = nullptr;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QWidget *> m_groups;
    QComboBox *m_language = nullptr;
    QComboBox *m_receiptPrinter = nullptr;
    QComboBox *m_reportPrinter = nullptr;
    QComboBox *m_camera = nullptr;
    QFontComboBox *m_reportFont = nullptr;
    QPushButton *m_topColour = nullptr;
    QPushButton *m_bottomColour = nullptr;
    QTreeWidget *m_clients = nullptr;
    QTreeWidget *m_ladder = nullptr;
    int32_t m_topColourValue = 0;
    int32_t m_bottomColourValue = 0;
    FontRecord m_font1;
    FontRecord m_font2;
    int m_filledLanguage = 0;
    QString m_filledLanguageFile;
};

// Colour values keep red in the low byte.
QColor colourFromStored(int32_t value);
int32_t colourToStored(const QColor &c);
