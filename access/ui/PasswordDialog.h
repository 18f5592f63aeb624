#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

/// The skinned password dialog (PasswordDialog1): a masked field captioned "enter the
/// password"; only the digits of what was typed are kept.
class PasswordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget *parent = nullptr);
    QLineEdit *field() const { return m_field; }
    // The digits typed, or nothing when cancelled.
    std::optional<QString> typedPassword() const;
    static std::optional<QString> ask(QWidget *parent);

private:
    QLineEdit *m_field = nullptr;
};
