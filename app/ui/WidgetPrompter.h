#pragma once

#include "core/Prompter.h"

#include <functional>

class QWidget;
class Sounds;

/// The question interface answered with message boxes of the main window.
class WidgetPrompter : public Prompter
{
public:
    WidgetPrompter(QWidget *parent, Sounds &sounds, std::function<bool()> soundOn);

    void ShowWarning(const QString &text) override;
    bool AskYesNo(const QString &text, Sound sound = Sound::Warning) override;
    void ClickSound() override;
    void ShowInformation(const QString &text) override;

private:
    void play(Sound sound);

    QWidget *m_parent;
    Sounds &m_sounds;
    std::function<bool()> m_soundOn;
};

// The box text with 15 spaces on each side, as every box shows it.
QString padded(const QString &text);
