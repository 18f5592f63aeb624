#pragma once

#include "access/PasswordQuestions.h"

#include <QList>
#include <QStringList>

/// Answers the password entry ways from a script: each answer is taken from the front;
/// nullopt stands for Cancel. An entry asked with an empty script fails the test and
/// stops the caller's loop.
class ScriptedPasswordQuestions : public PasswordQuestions
{
public:
    QList<std::optional<QString>> answers;
    QStringList asked; // "dialog", "pad" or "card", in order
    bool exhausted = false;

    std::optional<QString> askPasswordDialog() override { return next(QStringLiteral("dialog")); }
    std::optional<QString> askDigitPad() override { return next(QStringLiteral("pad")); }
    std::optional<QString> askStaffCard() override { return next(QStringLiteral("card")); }
    bool stopRequested() const override { return exhausted; }

private:
    std::optional<QString> next(const QString &way)
    {
        asked.append(way);
        if (answers.isEmpty()) {
            exhausted = true;
            return std::nullopt;
        }
        return answers.takeFirst();
    }
};
