#include "core/ui/NoticePrompter.h"

NoticePrompter::NoticePrompter(Prompter &inner, std::function<bool(const QString &)> popUp)
    : m_inner(inner), m_popUp(std::move(popUp))
{
}

void NoticePrompter::ShowWarning(const QString &text)
{
    m_inner.ShowWarning(text);
}

bool NoticePrompter::AskYesNo(const QString &text, Sound sound)
{
    return m_inner.AskYesNo(text, sound);
}

void NoticePrompter::ShowInformation(const QString &text)
{
    m_inner.ShowInformation(text);
}

void NoticePrompter::ShowNotice(const QString &text)
{
    if (m_popUp && m_popUp(text))
        return;
    m_inner.ShowNotice(text);
}

void NoticePrompter::ClickSound()
{
    m_inner.ClickSound();
}
