#include "cards/CardEntry.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TextClean.h"
#include "db/Database.h"
#include "storage/SettingsFile.h"

#include <QFileInfo>

namespace {
constexpr int kStaffCloseMs = 1000;
constexpr int kAutoEntryDigits = 3;
} // namespace

CardEntry::CardEntry(Mode mode, const SettingsData &settings, const QList<CardHolder> &clients,
                     const QString &dataFolder, Prompter &prompter, Database *database, QObject *parent)
    : QObject(parent), m_mode(mode), m_settings(settings), m_clients(clients), m_dataFolder(dataFolder),
      m_prompter(prompter), m_database(database)
{
    m_caption = captionText();
    m_prepared.FIO.clear();
    m_prompter.ClickSound();
}

QString CardEntry::captionText() const
{
    return Msg(m_mode == Mode::Staff ? msg::StaffIdentification : msg::CardEntryCaption);
}

bool CardEntry::readerOn() const
{
    return m_settings.CheckBox_IspDK && m_settings.Check_IspRFID;
}

void CardEntry::setCaption(const QString &caption)
{
    m_caption = caption;
    Q_EMIT captionChanged(caption);
}

QString CardEntry::codeChanged(const QString &fieldText)
{
    m_field = fieldText;
    if (digitsOnly(fieldText).size() >= kAutoEntryDigits && m_settings.CheckBox_AutEntrDK)
        lookup();
    // With manual entry forbidden only a code that arrives whole survives.
    if (m_settings.CheckBox_ZaprVdDK && m_field.size() < kAutoEntryDigits)
        m_field.clear();
    return m_field;
}

void CardEntry::readerCode(const QString &code)
{
    m_prompter.ClickSound();
    Q_EMIT codeFieldSet(code);
    codeChanged(code);
}

void CardEntry::setTypedHolder(const QString &name, const QString &phone)
{
    m_typedName = name;
    m_typedPhone = phone;
}

void CardEntry::lookup()
{
    m_code = digitsOnly(m_field);
    m_prepared.Kod = m_code;
    ++m_lookups;
    if (m_mode == Mode::Staff) {
        identifyStaff();
        Q_EMIT autoCloseStarted(kStaffCloseMs, false);
        return;
    }
    lookupPayment();
}

void CardEntry::lookupPayment()
{
    if (!m_shown.holderReadOnly) {
        m_prepared.FIO = cleanText(m_typedName);
        m_prepared.Tel = cleanText(m_typedPhone);
    }
    if (m_code.isEmpty()) {
        m_accepted = false;
        return;
    }
    if (m_database && m_database->isServerMode())
        lookupServer();
    else
        lookupLocal();
    Q_EMIT shownChanged();

    if (m_settings.CheckBox_ZakrDanDK && m_countdown < 0) {
        m_countdown = m_settings.SpinEdit_ZakrDanSekDK;
        setCaption(m_prepared.FIO + QStringLiteral(" - ") + QString::number(m_countdown));
        Q_EMIT autoCloseStarted(m_countdown * 1000, true);
    }
}

QImage CardEntry::photoFile(const QString &name) const
{
    if (name.size() < kMinimumPhotoName)
        return {};
    const QString file = SettingsLoadContext{m_dataFolder, {}}.photoFolder() + QLatin1Char('/') + name;
    return QFileInfo(file).isFile() ? QImage(file) : QImage();
}

void CardEntry::lookupLocal()
{
    for (const CardHolder &h : m_clients) {
        if (h.Kod != m_code)
            continue;
        if (m_settings.CheckBox_PokDanDK) {
            m_shown.name = h.FIO;
            m_shown.phone = h.Tel;
            m_shown.photo = photoFile(h.Foto);
        }
        m_prepared.IDKL = h.ID;
        m_prepared.FIO = QString(h.FIO).remove(QLatin1Char('\''));
        m_prepared.Tel = QString(h.Tel).remove(QLatin1Char('\''));
        m_prepared.Email = h.Email;
        m_prepared.Skidka = h.Skidka;
        m_prepared.Avans = h.Avans;
        m_shown.holderReadOnly = true;
        m_shown.discount = h.Skidka;
        m_shown.advance = h.Avans;
        return;
    }
}

void CardEntry::lookupServer()
{
    if (m_database->checkConnection() != Database::Outcome::Continue || !m_database->isServerMode()) {
        lookupLocal(); // the server is gone: the hall works locally
        return;
    }
    const Result<KlskidCard> card = m_database->findCard(m_code);
    m_prepared.IDKL = card ? card->ID : 0;
    if (!card || card->ID <= 0)
        return;
    m_prepared.FIO = card->FIO;
    m_prepared.Tel = card->TEL;
    m_prepared.Email = card->EMAIL;
    m_prepared.Skidka = uint8_t(std::clamp(card->SKIDKA, 0, 100));
    m_prepared.Avans = card->AVANS;
    m_shown.name = card->FIO;
    m_shown.phone = card->TEL;
    m_shown.holderReadOnly = true;
    m_shown.discount = m_prepared.Skidka;
    m_shown.advance = card->AVANS;
    m_shown.photo = {};
    if (card->FOTO.size() >= kMinimumPhotoName)
        m_shown.photo =
            m_settings.CheckBox_FotoBD ? QImage::fromData(card->FOTOB, "JPEG") : photoFile(card->FOTO);
    if (m_settings.Check_RabAntiKafe) {
        const Result<AntiCafeVisit> visit = m_database->findAntiCafeVisit(m_prepared.IDKL);
        if (visit && visit->ID > 0) {
            m_prepared.Skidka = uint8_t(std::clamp(visit->SKIDKA, 0, 100));
            m_shown.discount = m_prepared.Skidka;
        }
    }
}

void CardEntry::identifyStaff()
{
    const SettingsData &s = m_settings;
    QString name;
    if (m_code.isEmpty()) {
        m_shown.name.clear();
        Q_EMIT shownChanged();
        return;
    }
    // A later match overwrites an earlier one.
    if (m_code == s.Password_ParolZakDen)
        name = Msg(msg::CloseOfDayStaff);
    if (m_code == s.PasEdit_ParolN)
        name = Msg(msg::SettingsModeStatus);
    if (m_code == s.Password_ParolZapIgr)
        name = Msg(msg::GameStartStaff);
    if (m_code == s.Password_ParolZakProg)
        name = Msg(msg::CloseProgramStaff);
    for (const Administrator &a : s.administrators) {
        if (a.Parol == m_code) {
            name = a.Naim;
            break;
        }
    }
    m_shown.name = name;
    Q_EMIT shownChanged();
}

void CardEntry::confirm()
{
    lookup();
    m_accepted = !(m_settings.CheckBox_IspDK && m_code.isEmpty());
    finish();
}

void CardEntry::autoCloseElapsed()
{
    m_accepted = true;
    finish();
}

void CardEntry::countdownTick()
{
    if (m_countdown <= 0)
        return;
    --m_countdown;
    setCaption(m_prepared.FIO + QStringLiteral(" - ") + QString::number(m_countdown));
}

void CardEntry::cancel()
{
    m_code.clear();
    m_accepted = false;
    finish();
}

void CardEntry::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!m_accepted)
        m_code.clear();
    Q_EMIT finished();
}
