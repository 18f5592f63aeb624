#include "cashdesk/ui/PaymentDialog.h"

#include "cashdesk/CardAuthorization.h"
#include "cashdesk/PaymentTerminal.h"
#include "cashdesk/ui/AmountKeypad.h"
#include "core/EventLog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Prompter.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

constexpr double kCent = 0.01;
constexpr int kTouchHeight = 64;

} // namespace

PaymentDialog::PaymentDialog(double amountDue, const Money &money, Prompter &prompter, EventLog &log,
                             const Options &options, QWidget *parent)
    : QDialog(parent), m_money(money), m_prompter(prompter), m_log(log), m_options(options), m_due(amountDue)
{
    setObjectName(QStringLiteral("TAForm14"));
    auto *grid = new QGridLayout(this);
    auto makeEdit = [this](const char *name, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        e->setMinimumHeight(kTouchHeight);
        QFont f = e->font();
        f.setPointSize(18);
        e->setFont(f);
        return e;
    };
    auto makeButton = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(kTouchHeight);
        return b;
    };
    Edit_Summa = makeEdit("Edit_Summa", true);
    Edit_Summa->setFocusPolicy(Qt::NoFocus);
    Button_Nal = makeButton("Button_Nal", QStringLiteral("F11"));
    Button_Elektr = makeButton("Button_Elektr", QStringLiteral("F12"));
    Label_Nal = new QLabel(QStringLiteral("Наличные"), this);
    Label_Nal->setObjectName(QStringLiteral("Label_Nal"));
    Edit_Nal = makeEdit("Edit_Nal", false);
    Label_Elektr = new QLabel(QStringLiteral("Безналичные"), this);
    Label_Elektr->setObjectName(QStringLiteral("Label_Elektr"));
    Edit_Elektr = makeEdit("Edit_Elektr", false);
    Label_Sdach = new QLabel(QStringLiteral("Сдача"), this);
    Label_Sdach->setObjectName(QStringLiteral("Label_Sdach"));
    Edit_Sdach = makeEdit("Edit_Sdach", true);
    Edit_Sdach->setFocusPolicy(Qt::NoFocus);
    Button_Opl = makeButton("Button_Opl", QStringLiteral("Оплатить"));
    QFont payFont = Button_Opl->font();
    payFont.setPointSize(qMax(1, int(1.5 * m_options.tileCaptionFontSize)));
    Button_Opl->setFont(payFont);

    grid->addWidget(Edit_Summa, 0, 0, 1, 2);
    grid->addWidget(Button_Nal, 1, 0);
    grid->addWidget(Button_Elektr, 1, 1);
    grid->addWidget(Label_Nal, 2, 0);
    grid->addWidget(Edit_Nal, 2, 1);
    grid->addWidget(Label_Elektr, 3, 0);
    grid->addWidget(Edit_Elektr, 3, 1);
    grid->addWidget(Label_Sdach, 4, 0);
    grid->addWidget(Edit_Sdach, 4, 1);
    grid->addWidget(Button_Opl, 5, 0, 1, 2);

    m_keypad = [this](double &value) {
        return AmountKeypad::ask(AmountKeypad::Use::Payment, value, m_money, m_prompter,
                                 m_options.keypadOpacity, this);
    };
    connect(Button_Nal, &QPushButton::clicked, this, &PaymentDialog::Button_NalClick);
    connect(Button_Elektr, &QPushButton::clicked, this, &PaymentDialog::Button_ElektrClick);
    connect(Button_Opl, &QPushButton::clicked, this, &PaymentDialog::Button_OplClick);
    connect(Edit_Nal, &QLineEdit::textChanged, this, &PaymentDialog::Edit_NalChange);
    connect(Edit_Elektr, &QLineEdit::textChanged, this, &PaymentDialog::Edit_ElektrChange);
    Edit_Nal->installEventFilter(this);
    Edit_Elektr->installEventFilter(this);

    // opening
    m_confirmed = false;
    m_lastField = 0;
    Edit_Summa->setText(m_money.pointForm(m_due));
    setTexts();
    Edit_Nal->setFocus();
}

void PaymentDialog::setTexts()
{
    setWindowTitle(Msg(msg::PaymentCaption));
    struct Text
    {
        QWidget *control;
        int line;
        int limit;
    };
    const Text texts[] = {{Label_Nal, msg::Cash, 20},
                          {Label_Elektr, msg::Card, 20},
                          {Label_Sdach, msg::Change, 30},
                          {Button_Opl, msg::Pay, 20}};
    for (const Text &t : texts) {
        const QString s = Msg(t.line);
        if (s.size() > t.limit)
            break; // this control and the ones after it keep their design texts
        if (auto *label = qobject_cast<QLabel *>(t.control))
            label->setText(s);
        else if (auto *button = qobject_cast<QPushButton *>(t.control))
            button->setText(s);
    }
}

double PaymentDialog::fieldAmount(const QLineEdit *field) const
{
    const double v = m_money.parseAmount(field->text());
    return v < 0 ? 0 : m_money.roundAmount(v);
}

void PaymentDialog::Edit_NalChange()
{
    const paymentsplit::Split split = paymentsplit::afterTyping(m_due, fieldAmount(Edit_Nal));
    if (m_lastField == 1)
        Edit_Elektr->setText(split.otherField > 0 ? m_money.pointForm(split.otherField) : QString());
    Edit_Sdach->setText(split.change > 0 ? m_money.pointForm(split.change) : QString());
}

void PaymentDialog::Edit_ElektrChange()
{
    const paymentsplit::Split split = paymentsplit::afterTyping(m_due, fieldAmount(Edit_Elektr));
    if (m_lastField == 2)
        Edit_Nal->setText(split.otherField > 0 ? m_money.pointForm(split.otherField) : QString());
    Edit_Sdach->setText(split.change > 0 ? m_money.pointForm(split.change) : QString());
}

void PaymentDialog::Button_NalClick()
{
    Edit_Nal->setText(m_money.pointForm(m_due));
    Edit_Elektr->setText(m_money.pointForm(0));
}

void PaymentDialog::Button_ElektrClick()
{
    Edit_Elektr->setText(m_money.pointForm(m_due));
    Edit_Nal->setText(m_money.pointForm(0));
}

void PaymentDialog::fieldClicked(QLineEdit *field)
{
    m_lastField = field == Edit_Nal ? 1 : 2;
    if (!m_options.touch)
        return;
    double value = fieldAmount(field);
    m_keypad(value);
    field->setText(m_money.pointForm(value)); // confirmed or not
}

void PaymentDialog::Button_OplClick()
{
    if (m_money.parseAmount(Edit_Nal->text()) < 0 && m_money.parseAmount(Edit_Elektr->text()) < 0)
        return;
    const double cash = m_money.roundAmount(m_money.parseAmount(Edit_Nal->text()));
    const double change = m_money.roundAmount(m_money.parseAmount(Edit_Sdach->text()));
    const double nonCash = fieldAmount(Edit_Elektr);
    // Both fields typed without a click can add up to more (or less) than is due: such a
    // payment would put the wrong cash in the drawer, so it is refused with the figures.
    const double paid = m_money.roundAmount((cash < 0 ? 0 : cash) + nonCash - (change < 0 ? 0 : change));
    if (std::fabs(paid - m_money.roundAmount(m_due)) >= kCent / 2) {
        const QString colon = QStringLiteral(": ");
        m_prompter.ShowWarning(Msg(msg::AmountDue) + colon + m_money.amountText(m_due) + QLatin1Char('\n') +
                               Msg(msg::Cash) + colon + m_money.amountText(cash < 0 ? 0 : cash) +
                               QLatin1Char('\n') + Msg(msg::Card) + colon + m_money.amountText(nonCash) +
                               QLatin1Char('\n') + Msg(msg::Change) + colon +
                               m_money.amountText(change < 0 ? 0 : change));
        return;
    }
    if (m_options.useTerminal && nonCash >= kCent) {
        // A missing driver or a refused card keeps the dialog open: nothing is paid.
        if (!m_options.terminal ||
            !CardAuthorization{*m_options.terminal, m_log, m_prompter, m_options.currency}.authorize(nonCash,
                                                                                                     true))
            return;
    }
    m_cash = cash < 0 ? 0 : cash;
    m_change = change < 0 ? 0 : change;
    m_nonCash = nonCash;
    m_confirmed = true;
    accept();
}

bool PaymentDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Edit_Nal || watched == Edit_Elektr) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        fieldClicked(static_cast<QLineEdit *>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

void PaymentDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Button_OplClick();
        break;
    case Qt::Key_F11:
        Button_NalClick();
        break;
    case Qt::Key_F12:
        Button_ElektrClick();
        break;
    default:
        QDialog::keyPressEvent(event); // Esc closes without paying
    }
}
