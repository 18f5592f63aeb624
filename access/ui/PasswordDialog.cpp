#include "PasswordDialog.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/TextClean.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

PasswordDialog::PasswordDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordDialog1"));
    setWindowTitle(Msg(msg::EnterPassword));
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("PasswordEdit"));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setAccessibleName(Msg(msg::EnterPassword));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_field);
    layout->addWidget(buttons);
}

std::optional<QString> PasswordDialog::typedPassword() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return digitsOnly(m_field->text());
}

std::optional<QString> PasswordDialog::ask(QWidget *parent)
{
    PasswordDialog dialog(parent);
    dialog.exec();
    return dialog.typedPassword();
}
