#pragma once

#include <QWidget>
#include <functional>

class Catalogue;
class Money;
class Prompter;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
struct GameForm;
struct SettingsData;
struct SortState;
enum class GameField;

/// The games page " Игры " of the settings (the content of TabSheet_Igri): the list
/// ListView_Igri of all games and the editing fields and buttons of one game. It only
/// moves values between the controls and the Catalogue; the report, the enlarged
/// video and the test start are asked for by signals.
class GamesPage : public QWidget
{
    Q_OBJECT
public:
    // Shows the file dialog: title, start folder, proposed file name, filter; returns the
    // chosen path or an empty text on Cancel. Tests replace it.
    using FileDialog =
        std::function<QString(const QString &, const QString &, const QString &, const QString &)>;
    using FolderDialog = std::function<QString(const QString &, const QString &)>;

    GamesPage(Catalogue &catalogue, SettingsData &settings, const Money &money, Prompter &prompter,
              SortState &sortState, QString dataFolder, QWidget *parent = nullptr);

    void refreshList();      // all rows from the catalogue
    void selectRow(int row); // clamp, scroll, select, copy the game into the fields
    int selectedRow() const; // -1 = none
    GameForm form() const;   // the editing fields as typed
    void loadColumnWidths(); // from the settings
    void saveColumnWidths(); // into the settings
    void setFileDialog(FileDialog dialog) { m_fileDialog = std::move(dialog); }
    void setFolderDialog(FolderDialog dialog) { m_folderDialog = std::move(dialog); }
    QString lastFolder() const { return m_lastFolder; }

    // handlers of the page's controls
    void Button_Igri_DobavClick();
    void Button_Igri_KorrkClick();
    void Button_Igri_UdalClick();
    void Button_Igri_PoiskClick();
    void Button_PutEXEClick();
    void Button_PutVideoClick();
    void Button_PokVideoIgruClick();
    void Button_ZapIgruClick();
    void ListView_IgriColumnClick(int column);

    QTreeWidget *list() const { return m_list; }

Q_SIGNALS:
    void listReportRequested();             // Button_Igri_Spisok: the game list report
    void showVideoRequested(int gameIndex); // the enlarged video of the game
    void testStartRequested(int gameIndex); // test start, no payment, no statistics
    void settingsChanged();                 // the catalogue changed in memory

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void focusField(GameField field);
    void pickFile(QLineEdit *edit, int titleLine, const QString &filter);
    void onItemChanged(int row, bool checked);

    Catalogue &m_catalogue;
    SettingsData &m_settings;
    const Money &m_money;
    Prompter &m_prompter;
    SortState &m_sortState;
    QString m_dataFolder;
    QString m_lastFolder; // shared by the two file pickers and the folder search; not saved
    FileDialog m_fileDialog;
    FolderDialog m_folderDialog;
    bool m_filling = false;

    QTreeWidget *m_list = nullptr;         // ListView_Igri
    QLineEdit *m_name = nullptr;           // Edit_NameIgri
    QLineEdit *m_exe = nullptr;            // Edit_PutEXE
    QLineEdit *m_video = nullptr;          // Edit_PutVideo
    QSpinBox *m_time = nullptr;            // SpinEdit_VremIgr
    QSpinBox *m_delay = nullptr;           // SpinEdit_VremZad
    QDoubleSpinBox *m_timePrice = nullptr; // Calc_CenaVrem
    QDoubleSpinBox *m_gamePrice = nullptr; // Calc_CenaIgri
    QLineEdit *m_note = nullptr;           // Edit_PrimIgri
    QComboBox *m_hotKey = nullptr;         // Combo_GKIgri
};
