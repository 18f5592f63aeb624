#pragma once

#include <QObject>

class QSoundEffect;

/// The short bundled sounds: warning and information (the confirmation click).
class Sounds : public QObject
{
    Q_OBJECT
public:
    explicit Sounds(QObject *parent = nullptr);

    void warning();
    void information();
    int played() const { return m_played; } // how many sounds were started

private:
    void play(QSoundEffect *effect);

    QSoundEffect *m_warning = nullptr;
    QSoundEffect *m_information = nullptr;
    int m_played = 0;
};
