// The main window's part in the journals: the paid play a crash cut off, offered on the
// cash page (continue it for the time left, or dismiss it), and the progress shown when
// the order history's last rewrite keeps the program's end waiting.
#include "MainWindow.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "games/GameSession.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// The column of the cash page that holds its operation buttons.
QBoxLayout *cashOperationsColumn(QWidget *window)
{
    auto *first = window->findChild<QPushButton *>(QStringLiteral("Podsc_Kass"));
    QLayout *page = first && first->parentWidget() ? first->parentWidget()->layout() : nullptr;
    for (int i = 0; page && i < page->count(); ++i) {
        auto *column = qobject_cast<QBoxLayout *>(page->itemAt(i)->layout());
        if (column && column->indexOf(first) >= 0)
            return column;
    }
    return nullptr;
}

} // namespace

void MainWindow::buildJournals()
{
    GameSession &session = m_hall->session();
    auto *box = new QGroupBox;
    box->setObjectName(QStringLiteral("GroupBox_PrervIgra"));
    auto *layout = new QVBoxLayout(box);
    auto *text = new QLabel;
    text->setObjectName(QStringLiteral("Label_PrervIgra"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *resume = new QPushButton;
    resume->setObjectName(QStringLiteral("Button_ProdIgru"));
    resume->setMinimumHeight(56); // one touch
    layout->addWidget(resume);
    auto *dismiss = new QPushButton;
    dismiss->setObjectName(QStringLiteral("Button_OtklIgru"));
    layout->addWidget(dismiss);
    if (QBoxLayout *column = cashOperationsColumn(this))
        column->insertWidget(0, box);

    const auto refresh = [this, box, text, resume, dismiss] {
        const std::optional<PaidPlay> &play = m_hall->session().interruptedPlay();
        box->setVisible(play.has_value());
        if (!play)
            return;
        const int32_t left = m_hall->session().interruptedSecondsLeft();
        box->setTitle(Msg(msg::InterruptedPlay));
        text->setText(play->gameName + QStringLiteral(" (") + QString::number(play->invoice) +
                      QStringLiteral(")\n") + Msg(msg::SecondsLeft) + QLatin1Char(' ') +
                      (left < 0 ? Msg(msg::NoTimeLimit) : QString::number(left)));
        resume->setText(Msg(msg::ContinuePlay));
        resume->setEnabled(left != 0);
        dismiss->setText(Msg(msg::DismissPlay));
    };
    connect(&session, &GameSession::interruptedPlayChanged, box, refresh);
    // The visitor's touch starts the rest of the play on the game window.
    connect(resume, &QPushButton::clicked, this, [this] {
        if (m_hall->session().resumeInterruptedPlay())
            EnterGameWindowMode();
    });
    connect(dismiss, &QPushButton::clicked, this, [this] { m_hall->session().dismissInterruptedPlay(); });
    refresh();

    // The order history's last rewrite at the end: a progress window once it lasts.
    auto progress = std::make_shared<std::unique_ptr<QProgressDialog>>();
    m_hall->setHistoryWriteProgress([this, progress](std::chrono::milliseconds waited) {
        if (!*progress) {
            *progress =
                std::make_unique<QProgressDialog>(Msg(msg::SavingOrderHistory), QString(), 0, 0, this);
            (*progress)->setObjectName(QStringLiteral("ProgressIstr"));
            (*progress)->setWindowModality(Qt::ApplicationModal);
            (*progress)->setMinimumDuration(0);
            (*progress)->show();
        }
        (*progress)->setValue(int(waited.count() / 100));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}
