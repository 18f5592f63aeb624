#include "Sounds.h"

#include <QSoundEffect>
#include <QUrl>

Sounds::Sounds(QObject *parent) : QObject(parent)
{
    // Sound effects need an audio device; without one they stay silent, which is fine.
    m_warning = new QSoundEffect(this);
    m_warning->setSource(QUrl(QStringLiteral("qrc:/sounds/warning.wav")));
    m_information = new QSoundEffect(this);
    m_information->setSource(QUrl(QStringLiteral("qrc:/sounds/information.wav")));
}

void Sounds::play(QSoundEffect *effect)
{
    ++m_played;
    effect->play();
}

void Sounds::warning()
{
    play(m_warning);
}

void Sounds::information()
{
    play(m_information);
}
