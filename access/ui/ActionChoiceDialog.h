#pragma once

#include "access/ActionChoice.h"

#include <QDialog>

class Prompter;
class QPushButton;

/// The action choice (TAForm18): five large buttons, each closing the dialog with its
/// result; switching the attraction off asks first. Esc closes with no result.
class ActionChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    ActionChoiceDialog(actionchoice::Layout layout, Prompter &prompter, QWidget *parent = nullptr);
    actionchoice::Result choice() const { return m_choice; }
    QPushButton *button(actionchoice::Result result) const;
    void choose(actionchoice::Result result);

private:
    Prompter &m_prompter;
    actionchoice::Result m_choice = actionchoice::Result::None;
    QList<QPushButton *> m_buttons; // in result order
};
