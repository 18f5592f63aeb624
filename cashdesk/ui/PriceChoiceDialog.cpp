#include "cashdesk/ui/PriceChoiceDialog.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

PriceChoiceDialog::PriceChoiceDialog(const Game &game, const Money &money, const QString &priceSuffix,
                                     QWidget *parent)
    : QDialog(parent), m_game(game)
{
    setObjectName(QStringLiteral("TAForm17"));
    setWindowTitle(Msg(msg::PriceChoiceCaption));
    if (parent && (parent->window()->windowFlags() & Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *row = new QHBoxLayout(this);
    auto makeButton = [this, row](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(260, 140);
        QFont f = b->font();
        f.setPointSize(20);
        b->setFont(f);
        row->addWidget(b);
        return b;
    };
    ButtonLabel_CenaVrem = makeButton(
        "ButtonLabel_CenaVrem", money.amountText(game.CenaVrem) + priceSuffix + QStringLiteral(" / ") +
                                    QString::number(game.VremIgr) + QLatin1Char(' ') + Msg(msg::Seconds));
    ButtonLabel_CenaIgri = makeButton("ButtonLabel_CenaIgri", money.amountText(game.CenaIgri) + priceSuffix);
    connect(ButtonLabel_CenaVrem, &QPushButton::clicked, this, &PriceChoiceDialog::ButtonLabel_CenaVremClick);
    connect(ButtonLabel_CenaIgri, &QPushButton::clicked, this, &PriceChoiceDialog::ButtonLabel_CenaIgriClick);

    auto makeAction = [this](const char *name, const QKeySequence &keys) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        addAction(a);
        return a;
    };
    Action_T = makeAction("Action_T", QKeySequence(Qt::Key_T));
    Action_I = makeAction("Action_I", QKeySequence(Qt::Key_I));
    ActionEsc = makeAction("ActionEsc", QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(Action_T, &QAction::triggered, this, &PriceChoiceDialog::ButtonLabel_CenaVremClick);
    connect(Action_I, &QAction::triggered, this, &PriceChoiceDialog::ButtonLabel_CenaIgriClick);
    connect(ActionEsc, &QAction::triggered, this, &QDialog::reject);
}

void PriceChoiceDialog::ButtonLabel_CenaVremClick()
{
    m_price = m_game.CenaVrem;
    m_kind = 0;
    m_chosen = true;
    accept();
}

void PriceChoiceDialog::ButtonLabel_CenaIgriClick()
{
    m_price = m_game.CenaIgri;
    m_kind = 1;
    m_chosen = true;
    accept();
}

void PriceChoiceDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return; // this dialog closes with Ctrl+A, not Esc
    QDialog::keyPressEvent(event);
}
