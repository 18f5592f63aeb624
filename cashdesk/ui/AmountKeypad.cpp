#include "cashdesk/ui/AmountKeypad.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Prompter.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kButtonSize = 72; // touch-friendly

} // namespace

AmountKeypad::AmountKeypad(Use use, double value, const Money &money, Prompter &prompter, int opacityPercent,
                           QWidget *parent)
    : QDialog(parent), m_money(money), m_prompter(prompter), m_value(value)
{
    setObjectName(QStringLiteral("TAForm7"));
    setWindowTitle(QStringLiteral("Экранная клавиатура  ")); // design caption
    setWindowOpacity(qBound(0, int(2.5 * opacityPercent), 255) / 255.0);

    auto *grid = new QGridLayout(this);
    EditVCh = new QLineEdit(QStringLiteral("0"), this);
    EditVCh->setObjectName(QStringLiteral("EditVCh"));
    EditVCh->setReadOnly(true);
    EditVCh->setFocusPolicy(Qt::NoFocus);
    EditVCh->setAlignment(Qt::AlignRight);
    QFont big = EditVCh->font();
    big.setPointSize(24);
    EditVCh->setFont(big);
    EditVCh->setMinimumHeight(kButtonSize);
    grid->addWidget(EditVCh, 0, 0, 1, 5);

    static const char *digitRows[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QString d = QString::fromLatin1(digitRows[r][c]);
            connect(addButton(QStringLiteral("Button") + d, d, r + 1, c), &QPushButton::clicked, this,
                    [this, d] { typeChar(d.at(0)); });
        }
    }
    connect(addButton(QStringLiteral("Button0"), QStringLiteral("0"), 4, 0), &QPushButton::clicked, this,
            [this] { typeChar(QLatin1Char('0')); });
    Button_Tochka = addButton(QStringLiteral("Button_Tochka"), QStringLiteral("."), 4, 1);
    connect(Button_Tochka, &QPushButton::clicked, this, &AmountKeypad::Button_TochkaClick);
    QPushButton *del = addButton(QStringLiteral("Button_Del"), QStringLiteral("Del"), 4, 2);
    connect(del, &QPushButton::clicked, this, &AmountKeypad::Button_DelClick);

    QPushButton *p1 = addButton(QStringLiteral("Button1p"), QStringLiteral("+1"), 1, 3);
    QPushButton *m1 = addButton(QStringLiteral("Button1m"), QStringLiteral("-1"), 1, 4);
    Button10p = addButton(QStringLiteral("Button10p"), QStringLiteral("+10"), 2, 3);
    Button10m = addButton(QStringLiteral("Button10m"), QStringLiteral("-10"), 2, 4);
    QPushButton *plus = addButton(QStringLiteral("Button_p"), QStringLiteral("+"), 3, 3);
    QPushButton *minus = addButton(QStringLiteral("Button_m"), QStringLiteral("-"), 3, 4);
    connect(p1, &QPushButton::clicked, this, [this] { step(1); });
    connect(m1, &QPushButton::clicked, this, [this] { step(-1); });
    connect(Button10p, &QPushButton::clicked, this, [this] { step(10); });
    connect(Button10m, &QPushButton::clicked, this, [this] { step(-10); });
    connect(plus, &QPushButton::clicked, this, [this] { sign(1); });
    connect(minus, &QPushButton::clicked, this, [this] { sign(2); });
    QPushButton *ok = addButton(QStringLiteral("Button_OK"), QStringLiteral("OK"), 4, 3, 2);
    connect(ok, &QPushButton::clicked, this, &AmountKeypad::Button_OKClick);

    const bool payment = use == Use::Payment;
    for (QPushButton *b : {p1, m1, Button10p, Button10m, plus, minus, del})
        b->setEnabled(!payment);
    switch (use) {
    case Use::Payment:
        break; // design caption, display "0"
    case Use::Price:
        setWindowTitle(Msg(msg::Price));
        break;
    case Use::Withdrawal:
        setWindowTitle(Msg(msg::Withdrawal));
        break;
    case Use::Deposit:
        setWindowTitle(Msg(msg::Deposit));
        break;
    }
    if (!payment)
        EditVCh->setText(m_money.pointForm(value));
}

QPushButton *AmountKeypad::addButton(const QString &name, const QString &text, int row, int column, int span)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus); // keys go to the keypad, never to a focused button
    b->setAutoDefault(false);
    b->setMinimumSize(kButtonSize * span, kButtonSize);
    QFont f = b->font();
    f.setPointSize(18);
    b->setFont(f);
    static_cast<QGridLayout *>(layout())->addWidget(b, row, column, 1, span);
    return b;
}

bool AmountKeypad::ask(Use use, double &value, const Money &money, Prompter &prompter, int opacityPercent,
                       QWidget *parent)
{
    AmountKeypad keypad(use, value, money, prompter, opacityPercent, parent);
    keypad.exec();
    value = keypad.value();
    return keypad.confirmed();
}

QString AmountKeypad::display() const
{
    return EditVCh->text();
}

void AmountKeypad::typeChar(QChar c)
{
    m_prompter.ClickSound();
    if (m_fresh) {
        EditVCh->setText(QString(c));
        m_fresh = false;
    } else {
        EditVCh->setText(EditVCh->text() + c);
    }
}

void AmountKeypad::Button_TochkaClick()
{
    if (EditVCh->text() == QLatin1String("0")) {
        m_prompter.ClickSound();
        EditVCh->setText(QStringLiteral("0."));
        m_fresh = false;
        return;
    }
    typeChar(QLatin1Char('.'));
}

void AmountKeypad::step(double delta)
{
    m_prompter.ClickSound();
    double v = m_money.parseAmount(EditVCh->text());
    if (v < 0)
        v = 0; // a display without a number counts as 0
    v += delta;
    if (v < 0)
        v = 0;
    EditVCh->setText(m_money.pointForm(v));
}

void AmountKeypad::sign(int state)
{
    if (m_sign != 0)
        return;
    EditVCh->setText(state == 1 ? QStringLiteral("+") : QStringLiteral("-"));
    m_sign = state;
    m_fresh = false;
}

void AmountKeypad::Button_DelClick()
{
    QString t = EditVCh->text().trimmed();
    t.chop(1);
    EditVCh->setText(t);
    m_fresh = false;
    if (t.isEmpty()) {
        m_fresh = true;
        m_sign = 0;
    }
}

void AmountKeypad::eraseKey()
{
    QString t = EditVCh->text();
    t.chop(1);
    if (t.isEmpty()) {
        t = QStringLiteral("0");
        m_fresh = true;
    }
    EditVCh->setText(t);
}

void AmountKeypad::Button_OKClick()
{
    // A display without a number (a lone sign or point) keeps the value passed in.
    if (m_sign != 0) {
        const double typed = m_money.parseAmount(EditVCh->text().trimmed().mid(1));
        if (typed >= 0) {
            const double v = m_sign == 1 ? m_value + typed : m_value - typed;
            m_value = v < 0 ? 0 : v;
        }
    } else {
        const double typed = m_money.parseAmount(EditVCh->text());
        if (typed >= 0)
            m_value = typed;
    }
    m_confirmed = true;
    accept();
}

void AmountKeypad::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        typeChar(QChar(u'0' + (key - Qt::Key_0)));
    } else if (key == Qt::Key_Period || (keypad && key == Qt::Key_Comma)) {
        if (Button_Tochka->isEnabled())
            typeChar(QLatin1Char('.')); // a fresh "0" becomes "."
    } else if (key == Qt::Key_Asterisk) {
        if (Button10p->isEnabled())
            step(10);
    } else if (key == Qt::Key_Slash) {
        if (Button10m->isEnabled())
            step(-10);
    } else if (key == Qt::Key_Plus) {
        sign(1); // works even while the sign buttons are disabled
    } else if (key == Qt::Key_Minus) {
        sign(2);
    } else if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        eraseKey();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Button_OKClick();
    } else if (key == Qt::Key_Escape) {
        reject(); // value and confirmed stay as they were
    } else {
        QDialog::keyPressEvent(event);
    }
}
