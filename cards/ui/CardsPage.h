#pragma once

#include "cards/CardRegistry.h"

#include <QImage>
#include <QWidget>
#include <functional>

class CardRegistry;
class Money;
class Prompter;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QPushButton;
class QSpinBox;
class QTimer;
class QTreeWidget;
struct SettingsData;

/// The registry and ladder part of the settings page "Дисконтные Карты": the holder
/// editor with its photo, the client list ListView_DK with sorting and search, the
/// ladder ListView_DKS and the counter reset. The rules are CardRegistry's.
class CardsPage : public QWidget
{
    Q_OBJECT
public:
    // sortColumn, sortDescending: the sort state the main window's sortable lists share.
    CardsPage(CardRegistry &registry, SettingsData &settings, const Money &money, Prompter &prompter,
              int &sortColumn, bool &sortDescending, QWidget *parent = nullptr);

    void refreshList(int selectRow = -1);
    void refreshLadder(int selectRow = -1);
    void loadColumnWidths();
    void saveColumnWidths();
    // The enabling rules: cards on, the growing scheme.
    void updateEnabled(bool cardsOn, bool growing);
    // A card laid on the reader: its code goes into the holder's code field.
    void setCodeFromReader(const QString &code);

    /// The photo-log camera as the page uses it for snapshots of holders.
    struct Camera
    {
        std::function<bool()> open;    // false: no camera found
        std::function<QImage()> frame; // the current frame; null when none
        std::function<void()> close;
        QString snapshotFolder; // the photo-log folder
    };
    void setCamera(Camera camera) { m_camera = std::move(camera); }

Q_SIGNALS:
    void listReportRequested();
    void holderReportRequested(int row);
    void testEmailRequested(const QString &address); // Button_TestEmailDK

private:
    void buildHolderEditor();
    void buildLadder();
    void fillEditor(int row);
    void clearEditor();
    void showPhotoFile(const QString &path);
    void choosePhoto();
    void search();
    void switchCamera(bool on);
    void takeSnapshot();
    int selectedRow() const;
    int selectedStep() const;
    HolderInput input() const;

    CardRegistry &m_registry;
    SettingsData &m_settings;
    const Money &m_money;
    Prompter &m_prompter;
    int &m_sortColumn;
    bool &m_sortDescending;
    QTreeWidget *m_list = nullptr;
    QTreeWidget *m_ladder = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_code = nullptr;
    QDateEdit *m_birthday = nullptr;
    QSpinBox *m_discount = nullptr;
    QLineEdit *m_advance = nullptr;
    QLineEdit *m_photoPath = nullptr;
    QLabel *m_photo = nullptr;
    QLineEdit *m_threshold = nullptr;
    QSpinBox *m_stepPercent = nullptr;
    QCheckBox *m_cameraOn = nullptr;
    QPushButton *m_snapshot = nullptr;
    QTimer *m_preview = nullptr;
    Camera m_camera;
    bool m_cameraFound = false;
    QList<QWidget *> m_cardControls;   // enabled only with cards on
    QList<QWidget *> m_ladderControls; // enabled only in the growing scheme
};
