#pragma once

#include "core/Prompter.h"

#include <functional>

/// Passes every question on to another prompter, except the notices, which a handler
/// may take (the pop-up notice) before they fall back to the other prompter's box.
class NoticePrompter : public Prompter
{
public:
    // popUp: shows the notice its own way and returns true, or returns false.
    NoticePrompter(Prompter &inner, std::function<bool(const QString &)> popUp);

    void ShowWarning(const QString &text) override;
    bool AskYesNo(const QString &text, Sound sound = Sound::Warning) override;
    void ShowInformation(const QString &text) override;
    void ShowNotice(const QString &text) override;
    void ClickSound() override;

private:
    Prompter &m_inner;
    std::function<bool(const QString &)> m_popUp;
};
