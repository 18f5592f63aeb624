#include "WidgetPrompter.h"

#include "Sounds.h"
#include "core/Messages.h"

#include <QMessageBox>

namespace {
constexpr int kPadding = 15;     // spaces on each side of a box text
constexpr int kCaptionLine = 15; // "Внимание"
} // namespace

QString padded(const QString &text)
{
    const QString pad(kPadding, QLatin1Char(' '));
    return pad + text + pad;
}

WidgetPrompter::WidgetPrompter(QWidget *parent, Sounds &sounds, std::function<bool()> soundOn)
    : m_parent(parent), m_sounds(sounds), m_soundOn(std::move(soundOn))
{
}

void WidgetPrompter::play(Sound sound)
{
    if (!m_soundOn())
        return;
    if (sound == Sound::Warning)
        m_sounds.warning();
    else if (sound == Sound::Information)
        m_sounds.information();
}

void WidgetPrompter::ShowWarning(const QString &text)
{
    play(Sound::Warning);
    QMessageBox box(QMessageBox::Warning, Msg(kCaptionLine), padded(text), QMessageBox::Ok, m_parent);
    box.setObjectName(QStringLiteral("WarningBox"));
    box.exec();
}

void WidgetPrompter::ShowInformation(const QString &text)
{
    play(Sound::Information);
    QMessageBox box(QMessageBox::Information, Msg(kCaptionLine), padded(text), QMessageBox::Ok, m_parent);
    box.setObjectName(QStringLiteral("WarningBox"));
    box.exec();
}

bool WidgetPrompter::AskYesNo(const QString &text, Sound sound)
{
    play(sound);
    QMessageBox box(sound == Sound::Warning ? QMessageBox::Warning : QMessageBox::Question, Msg(kCaptionLine),
                    padded(text), QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setObjectName(QStringLiteral("QuestionBox"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void WidgetPrompter::ClickSound()
{
    play(Sound::Information);
}
