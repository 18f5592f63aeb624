#pragma once

#include <QString>

/// The questions a flow asks the person at the kiosk midway. The main window
/// answers with message boxes; tests answer from a script.
class Prompter
{
public:
    enum class Sound
    {
        None,
        Warning,
        Information
    };

    virtual ~Prompter() = default;
    // The warning box: the text in a box captioned message 15, the warning sound.
    virtual void ShowWarning(const QString &text) = 0;
    // The question box: true on Yes.
    virtual bool AskYesNo(const QString &text, Sound sound = Sound::Warning) = 0;
    // The same box with the information sound, for a done task.
    virtual void ShowInformation(const QString &text) { ShowWarning(text); }
    // A notice that needs no answer (the start-up and database notices): the pop-up
    // notice where the hall shows them that way, otherwise the warning box.
    virtual void ShowNotice(const QString &text) { ShowWarning(text); }
    // The short confirmation sound, when sound is on.
    virtual void ClickSound() = 0;
};
