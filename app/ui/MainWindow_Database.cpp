// The database page: the connection test, the database file, the establishments
// and the clear-before date, with their server-mode enabling rules.
#include "MainWindow.h"
#include "core/DateTime.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Prompter.h"
#include "core/TextClean.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cmath>

namespace {
constexpr double kClearDaysBefore = 3; // the clear-before date lies more than 3 days back
} // namespace

void MainWindow::buildDatabasePage()
{
    SettingsPages *pages = m_settingsPages;
    auto *form = static_cast<QFormLayout *>(pages->group("GroupBox_BD")->layout());
    auto button = [pages](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QLatin1String(name));
        pages->registerControl(b);
        return b;
    };
    // Server mode is entered only through a settings file that holds it.
    pages->control("RadioBox_Seti")->setEnabled(false);

    auto *fileButton = button("Button_FileBD", "Фаил");
    auto *test = button("Button_ProvSoed", "Проверить соединение");
    form->addRow(fileButton);
    form->addRow(test);
    connect(fileButton, &QPushButton::clicked, this, [this] {
        auto *edit = static_cast<QLineEdit *>(m_settingsPages->control("Edit_FileBD"));
        const QFileInfo current(edit->text().trimmed());
        const QString folder =
            edit->text().contains(QLatin1Char('/')) ? current.absolutePath() : m_env.dataFolder;
        m_prompter->ClickSound();
        const QString chosen = QFileDialog::getOpenFileName(
            this, Msg(msg::OpenDatabaseFile), WithBackslash(folder) + current.fileName(),
            QStringLiteral("FireBird (*.GDB *.gdb *.fdb);;All files (*)"));
        m_prompter->ClickSound();
        if (chosen.isEmpty() || !QFileInfo::exists(chosen))
            return;
        const bool inDataFolder =
            QFileInfo(chosen).absolutePath().compare(QFileInfo(m_env.dataFolder).absoluteFilePath(),
                                                     Qt::CaseInsensitive) == 0;
        edit->setText(inDataFolder ? QFileInfo(chosen).fileName() : chosen);
    });
    connect(test, &QPushButton::clicked, this, [this] {
        Database *db = m_services.database;
        const QString file =
            static_cast<QLineEdit *>(m_settingsPages->control("Edit_FileBD"))->text().trimmed();
        const QString server = static_cast<QLineEdit *>(m_settingsPages->control("Edit_IPServer"))->text();
        const bool open = db && db->testConnection(file, server);
        m_prompter->ShowInformation(Msg(open ? msg::Connected : msg::NoConnection));
    });

    // Clearing order data before a date: its control and check (no database effect).
    auto *clearRow = new QWidget;
    auto *clearLayout = new QHBoxLayout(clearRow);
    clearLayout->setContentsMargins(0, 0, 0, 0);
    auto *clearDate = new QDateEdit;
    clearDate->setObjectName(QStringLiteral("DateEdit_ClearBD"));
    clearDate->setCalendarPopup(true);
    clearDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    clearDate->setDate(datetime::toQDateTime(m_hall->clock().currentTime()).date().addDays(-30));
    pages->registerControl(clearDate);
    auto *clear = button("Button_ClearBD", "Очистить");
    clearLayout->addWidget(clearDate, 1);
    clearLayout->addWidget(clear);
    auto *clearLabel = new QLabel(QString::fromUtf8("Очистить заказы до"));
    clearLabel->setObjectName(QStringLiteral("Label_ClearBD"));
    clearLabel->setBuddy(clearDate);
    form->addRow(clearLabel, clearRow);
    connect(clearDate, &QDateEdit::dateChanged, this, &MainWindow::updateDatabasePage);

    // Establishments of the shared database.
    auto *list = new QTreeWidget;
    list->setObjectName(QStringLiteral("ListView_Zaved"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(
        {QStringLiteral("ID"), QString::fromUtf8("Предприятие"), QString::fromUtf8("Заведение")});
    list->setMinimumHeight(140);
    pages->registerControl(list);
    auto *estForm = static_cast<QFormLayout *>(pages->group("GroupBox_BDOpc")->layout());
    estForm->addRow(list);
    auto *predpr = new QLineEdit;
    predpr->setObjectName(QStringLiteral("Edit_PREDPR"));
    predpr->setAccessibleName(QString::fromUtf8("Предприятие"));
    pages->registerControl(predpr);
    auto *zaved = new QLineEdit;
    zaved->setObjectName(QStringLiteral("Edit_ZAVED"));
    zaved->setAccessibleName(QString::fromUtf8("Заведение"));
    pages->registerControl(zaved);
    estForm->addRow(QString::fromUtf8("Предприятие"), predpr);
    estForm->addRow(QString::fromUtf8("Заведение"), zaved);
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto *add = button("Button_DB_Dobav", "Добавить");
    auto *edit = button("Button_DB_Korrk", "Редактировать");
    auto *remove = button("Button_DB_Udal", "Удалить");
    auto *switchTo = button("Button_DB_Smen", "Сменить");
    for (QPushButton *b : {add, edit, remove, switchTo})
        row->addWidget(b);
    estForm->addRow(buttons);

    // Add and edit check the names; the shared establishments are not written from here.
    auto checkNames = [this, predpr, zaved](bool stripApostrophes) {
        QString enterprise = predpr->text().trimmed();
        QString establishment = zaved->text().trimmed();
        if (stripApostrophes) {
            enterprise = cleanText(enterprise);
            establishment = cleanText(establishment);
        }
        if (enterprise.isEmpty()) {
            m_prompter->ShowWarning(Msg(msg::NoEnterprise));
            return;
        }
        if (establishment.isEmpty()) {
            m_prompter->ShowWarning(Msg(msg::NoEstablishment));
            return;
        }
        m_prompter->ClickSound();
        m_hall->markSettingsChanged();
    };
    connect(add, &QPushButton::clicked, this, [checkNames] { checkNames(true); });
    connect(edit, &QPushButton::clicked, this, [checkNames] { checkNames(false); });
    connect(remove, &QPushButton::clicked, this, [this] {
        SaveSettings(false);
        if (m_services.database && m_services.database->checkConnection() == Database::Outcome::EndProgram)
            close();
        m_prompter->ClickSound();
    });
    auto switchEstablishment = [this, list] {
        Database *db = m_services.database;
        const int selected = list->indexOfTopLevelItem(list->currentItem());
        if (!db || selected < 0)
            return;
        if (db->switchEstablishment(selected, m_hall->log()) == Database::Outcome::EndProgram) {
            close();
            return;
        }
        m_settingsPages->FillSettingsPage(m_hall->settings());
        fillEstablishments();
    };
    connect(switchTo, &QPushButton::clicked, this, switchEstablishment);
    connect(list, &QTreeWidget::itemDoubleClicked, this, switchEstablishment);

    for (const char *radio : {"RadioBox_Local", "RadioBox_Seti"})
        connect(static_cast<QRadioButton *>(pages->control(radio)), &QRadioButton::toggled, this,
                &MainWindow::updateDatabasePage);
    connect(static_cast<QAbstractButton *>(pages->control("CheckBox_IspDK")), &QAbstractButton::toggled, this,
            &MainWindow::updateDatabasePage);
}

void MainWindow::fillEstablishments()
{
    auto *list = static_cast<QTreeWidget *>(m_settingsPages->control("ListView_Zaved"));
    list->clear();
    if (!m_services.database)
        return;
    for (const Establishment &z : m_services.database->establishments())
        list->addTopLevelItem(new QTreeWidgetItem({QString::number(z.ID), z.PREDPR, z.ZAVED}));
}

void MainWindow::updateDatabasePage()
{
    SettingsPages *pages = m_settingsPages;
    // Server-only controls follow the live mode: after a fall-back the hall runs locally.
    const bool server =
        static_cast<QRadioButton *>(pages->control("RadioBox_Seti"))->isChecked() && m_hall->serverMode();
    const char *serverOnly[] = {"CheckBox_ZaprRabProg", "Edit_IPServer",      "SpinEdit_Portt",
                                "Edit_FileBD",          "Button_FileBD",      "CheckBox_LogSvoi",
                                "RadioBox_PoluSoob1",   "RadioBox_PoluSoob2", "Button_ProvSoed",
                                "CheckBox_FotoBD",      "DateEdit_ClearBD",   "ListView_Zaved",
                                "Edit_PREDPR",          "Edit_ZAVED",         "Button_DB_Dobav",
                                "Button_DB_Korrk",      "Button_DB_Udal",     "Button_DB_Smen"};
    for (const char *name : serverOnly)
        if (QWidget *w = pages->control(name))
            w->setEnabled(server);
    for (const char *label :
         {"Edit_IPServer_Label", "SpinEdit_Portt_Label", "Edit_FileBD_Label", "Label_ClearBD"})
        if (auto *w = pages->findChild<QWidget *>(QLatin1String(label)))
            w->setEnabled(server);
    const bool cards = static_cast<QAbstractButton *>(pages->control("CheckBox_IspDK"))->isChecked();
    pages->control("Check_RabAntiKafe")->setEnabled(server && cards);
    pages->control("CheckBox_EdinBDDK")->setEnabled(server && m_hall->settings().CheckBox_IspDK);
    // Clearing needs a real date more than three days back.
    auto *date = static_cast<QDateEdit *>(pages->control("DateEdit_ClearBD"));
    const double day = datetime::fromQDateTime(date->dateTime());
    pages->control("Button_ClearBD")
        ->setEnabled(server && day > 10 &&
                     day < std::floor(m_hall->clock().currentTime()) - kClearDaysBefore);
}
