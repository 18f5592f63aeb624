#pragma once

#include "core/Prompter.h"
#include "support/QtPrinters.h"

#include <QList>
#include <QStringList>

/// Answers yes/no questions from a script and records every text shown or asked.
class ScriptedPrompter : public Prompter
{
public:
    QStringList warnings;
    QStringList questions;
    QList<bool> answers; // taken from the front; a question without an answer fails the test
    bool unansweredQuestion = false;
    int clicks = 0;

    void ShowWarning(const QString &text) override { warnings.append(text); }
    bool AskYesNo(const QString &text, Sound) override
    {
        questions.append(text);
        if (answers.isEmpty()) {
            unansweredQuestion = true;
            return false;
        }
        return answers.takeFirst();
    }
    void ClickSound() override { ++clicks; }
};
