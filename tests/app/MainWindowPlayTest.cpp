// A paid play through the window as an operator and a visitor meet it: the settings
// page applied with its button, a double click on a tile, the payment dialog answered
// with its buttons, the history on disk, and the receipt listing of the cash page.
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsControls.h"
#include "cashdesk/HistoryFile.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/ProgramClock.h"
#include "games/CatalogueFile.h"
#include "games/GameSession.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "storage/RecordFile.h"
#include "storage/SettingsFile.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `answer` on the first visible top-level widget named `name` once it is shown
// (a modal dialog runs its own event loop, so the answer comes from a timer).
void answerWhenShown(const char *name, std::function<void(QWidget *)> answer, bool *seen)
{
    auto *poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(name)) {
                poll->stop();
                poll->deleteLater();
                *seen = true;
                answer(w);
                return;
            }
    });
    poll->start();
}

template <typename W> W *child(QWidget *parent, const char *name)
{
    auto *w = parent->findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST(MainWindowPlay, PaidPlayFromTheTileToTheReceiptListing)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ManualClock clock(datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0))));
    RecordingEventLog log;
    ScriptedPrompter prompter;

    // The hall: settings that open the game window, one game with a preview file.
    SettingsData s;
    s.CheckBox_PokPriv = false;
    s.operatingMode = MainWindow::Settings;
    s.SpinEdit_KolCopChek = 0; // no printer in the test
    s.CheckBox_IstorZakz = true;
    s.CheckBox_DiapVrem = false;
    s.Edit_Name_Zavd = QStringLiteral("Зал у моря");
    s.Edit_Adr_Zavd = QStringLiteral("ул. Морская, 1");
    ASSERT_EQ(saveSettingsFile(dir.filePath(QStringLiteral("Posl.v17")), s), recordfile::WriteStatus::Ok);
    CatalogueImage catalogue;
    Game game;
    game.Name = QStringLiteral("Гонки");
    game.PutEXE = QStringLiteral("/bin/true");
    game.PutVideo = dir.filePath(QStringLiteral("race.avi"));
    game.VremIgr = 600;
    game.CenaVrem = 150;
    game.DT_Dob = clock.currentTime() - 30;
    catalogue.games.append(game);
    QFile video(game.PutVideo);
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.close();
    ASSERT_EQ(writeCatalogueFile(dir.filePath(QStringLiteral("Igri.v17")), catalogue),
              recordfile::WriteStatus::Ok);

    KioskEnvironment env{dir.path(), dir.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)};
    MainWindow w(env, clock, log, &prompter);
    w.show();
    ASSERT_EQ(w.mode(), MainWindow::Settings);

    // The operator chooses payment before the play through the payment dialog, and applies.
    w.settingsPages()->pages()->setCurrentIndex(int(SettingsPageId::GameWindow));
    QTest::mouseClick(child<QWidget>(&w, "Radio_ProizvOpl1"), Qt::LeftButton);
    auto *paymentDialog = child<QCheckBox>(&w, "CheckBox_IspSposOpl");
    if (!paymentDialog->isChecked())
        QTest::mouseClick(paymentDialog, Qt::LeftButton);
    auto *settingsBar = child<QListWidget>(&w, "LinkBar_Nastr");
    QTest::mouseClick(settingsBar->viewport(), Qt::LeftButton, {},
                      settingsBar->visualItemRect(settingsBar->item(2)).center());
    ASSERT_EQ(w.hall().orders().settings().paymentMoment, OrderSettings::PaymentMoment::BeforePlay)
        << prompter.warnings.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w.hall().orders().settings().CheckBox_IspSposOpl);

    // The visitor double-clicks the tile and pays cash with the dialog's buttons.
    w.EnterGameWindowMode();
    QWidget *tile = nullptr;
    for (QWidget *candidate :
         w.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^Panel(DS|MP)0$"))))
        tile = candidate;
    ASSERT_NE(tile, nullptr);
    bool paid = false;
    answerWhenShown(
        "TAForm14",
        [](QWidget *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button_Nal")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button_Opl")), Qt::LeftButton);
        },
        &paid);
    QTest::mouseDClick(tile, Qt::LeftButton);
    ASSERT_TRUE(paid) << "the payment dialog did not open";
    ASSERT_EQ(w.orders().history().orders.size(), 1);
    EXPECT_EQ(w.orders().history().orders.first().Nalich, 150);
    w.session().stopGames(true);

    // The history on disk holds the order (once its background rewrite is done).
    ASSERT_TRUE(w.orders().finishHistoryWrites(std::chrono::seconds(10)));
    const recordfile::ReadResult file = recordfile::read(dir.filePath(QStringLiteral("Istr.v17")));
    ASSERT_EQ(file.status, recordfile::ReadStatus::Ok);
    History stored;
    ASSERT_TRUE(parseHistoryImage(file.plain, stored));
    ASSERT_EQ(stored.orders.size(), 1);
    EXPECT_EQ(stored.orders.first().PLKIgri.first().NameIgri, QStringLiteral("Гонки"));

    // The cash page's full receipt listing shows it in the preview.
    w.EnterCashMode();
    bool previewed = false;
    int pages = 0;
    answerWhenShown(
        "ReportPreviewWindow",
        [&pages](QWidget *preview) {
            pages = static_cast<ReportPreviewWindow *>(preview)->pageCount();
            preview->close();
        },
        &previewed);
    auto *listings = child<QListWidget>(&w, "LinkBar_Kas");
    listings->setCurrentRow(2);
    const QRect item = listings->visualItemRect(listings->item(2));
    QTest::mouseClick(listings->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_TRUE(previewed) << "the receipt listing was not shown";
    EXPECT_GE(pages, 1);
    QDir::setCurrent(previous);
}

} // namespace
