#include "DigitPad.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/TextClean.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

DigitPad::DigitPad(int opacityPercent, std::function<void()> click, QWidget *parent)
    : QDialog(parent), m_click(std::move(click))
{
    setObjectName(QStringLiteral("TAForm8"));
    setWindowTitle(Msg(msg::EnterPassword) + QStringLiteral("  "));
    setWindowOpacity(windowOpacityFor(opacityPercent));
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("EditVCh"));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setReadOnly(true);
    m_field->setAccessibleName(Msg(msg::EnterPassword));
    QFont big = font();
    big.setPointSize(24);
    m_field->setFont(big);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_field, 0, 0, 1, 3);
    auto make = [&](const QString &text, const char *name, int row, int column) {
        auto *b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setFont(big);
        b->setMinimumSize(96, 72);
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, row, column);
        m_buttons.append(b);
        return b;
    };
    for (int d = 1; d <= 9; ++d) {
        const QByteArray name = "Button_" + QByteArray::number(d);
        QPushButton *b = make(QString::number(d), name.constData(), 1 + (d - 1) / 3, (d - 1) % 3);
        connect(b, &QPushButton::clicked, this, [this, d] { pressDigit(d); });
    }
    QPushButton *ok = make(QStringLiteral("OK"), "Button_OK", 4, 0);
    connect(make(QStringLiteral("0"), "Button_0", 4, 1), &QPushButton::clicked, this,
            [this] { pressDigit(0); });
    QPushButton *cancel = make(QStringLiteral("Esc"), "Button_Cansel", 4, 2);
    ok->setAccessibleName(QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

double DigitPad::windowOpacityFor(int opacityPercent)
{
    // The keyboard's percent scaled to the alpha 0..250 of 255.
    return qBound(0, opacityPercent, 100) * 2.5 / 255.0;
}

QPushButton *DigitPad::button(const QString &text) const
{
    for (QPushButton *b : m_buttons)
        if (b->text() == text)
            return b;
    return nullptr;
}

void DigitPad::pressDigit(int digit)
{
    m_field->setText(m_field->text() + QString::number(digit));
    if (m_click)
        m_click();
}

std::optional<QString> DigitPad::typedPassword() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return digitsOnly(m_field->text());
}

void DigitPad::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        pressDigit(key - Qt::Key_0);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return;
    }
    if (key == Qt::Key_Backspace) {
        m_field->backspace();
        return;
    }
    QDialog::keyPressEvent(event); // Esc rejects
}
