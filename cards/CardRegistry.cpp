#include "cards/CardRegistry.h"

#include "cards/CardCode.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TextClean.h"
#include "db/Database.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinimumPhotoName = 5; // a Foto of fewer characters counts as none
constexpr int kBirthdaySet = 10000;  // a DR below this is not set
const QString kSpaces = QStringLiteral("               ");

QString photoFileName(const QString &photoPath)
{
    return trimControl(QFileInfo(trimControl(photoPath)).fileName());
}

// Birthdays sort by month, then day, then year; an unset one comes first.
int birthdayKey(int32_t dayNumber)
{
    if (dayNumber < kBirthdaySet)
        return -1;
    const QDate d = datetime::toQDateTime(dayNumber).date();
    return d.month() * 100000000 + d.day() * 1000000 + d.year();
}

int compareText(const QString &a, const QString &b)
{
    return a.toUpper().compare(b.toUpper(), Qt::CaseInsensitive);
}

template <typename T> int compareValue(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareHolders(const CardHolder &a, const CardHolder &b, int column)
{
    switch (column) {
    case 1:
        return compareValue(a.DatS, b.DatS);
    case 2:
        return compareText(a.FIO, b.FIO);
    case 3:
        return compareText(a.Foto, b.Foto);
    case 4:
        return compareValue(birthdayKey(a.DR), birthdayKey(b.DR));
    case 5:
        return compareText(a.Adres, b.Adres);
    case 6:
        return compareText(a.Tel, b.Tel);
    case 7:
        return compareText(a.Email, b.Email);
    case 8:
        return compareText(a.Kod, b.Kod);
    case 9:
        return compareValue(a.Skidka, b.Skidka);
    case 10:
        return compareValue(a.Avans, b.Avans);
    case 11:
        return compareValue(a.Summa, b.Summa);
    case 12:
        return compareValue(a.SmSkid, b.SmSkid);
    case 13:
        return compareValue(a.UtogSm, b.UtogSm);
    default:
        return 0;
    }
}

} // namespace

CardRegistry::CardRegistry(SettingsData &settings, const QString &dataFolder, const ProgramClock &clock,
                           Prompter &prompter, EventLog &log, const Money &money, Database *database)
    : m_settings(settings), m_dataFolder(dataFolder), m_clock(clock), m_prompter(prompter), m_log(log),
      m_money(money), m_database(database)
{
}

const QList<CardHolder> &CardRegistry::holders() const
{
    return m_settings.clients;
}

const QList<DiscountStep> &CardRegistry::ladder() const
{
    return m_settings.ladder;
}

QString CardRegistry::photoFolder() const
{
    return SettingsLoadContext{m_dataFolder, {}}.photoFolder();
}

bool CardRegistry::serverMode() const
{
    return m_database && m_database->isServerMode();
}

void CardRegistry::changed()
{
    if (m_changed)
        m_changed();
}

void CardRegistry::log(int code, const QString &text)
{
    // In server mode holder changes stay local and are not logged.
    if (!serverMode())
        m_log.logEvent(code, kLogObjectHolders, 0, text);
}

int CardRegistry::findName(const QString &name, int except) const
{
    const QString upper = name.toUpper();
    for (int i = 0; i < m_settings.clients.size(); ++i)
        if (i != except && m_settings.clients.at(i).FIO.toUpper() == upper)
            return i;
    return -1;
}

int CardRegistry::findCode(const QString &code, int except) const
{
    for (int i = 0; i < m_settings.clients.size(); ++i)
        if (i != except && m_settings.clients.at(i).Kod == code)
            return i;
    return -1;
}

// A file of the same name in the photo folder: asked, and deleted on Yes. False: the
// person chose No.
bool CardRegistry::clearPhotoName(const QString &photoPath, bool ask)
{
    const QString name = photoFileName(photoPath);
    QDir folder(photoFolder());
    if (!folder.exists()) {
        folder.mkpath(QStringLiteral("."));
        return true;
    }
    if (name.isEmpty() || !ask)
        return true;
    const QString existing = folder.filePath(name);
    if (!QFileInfo(existing).isFile())
        return true;
    // The chosen picture is the stored file itself: nothing to replace.
    if (QFileInfo(trimControl(photoPath)).absoluteFilePath() == QFileInfo(existing).absoluteFilePath())
        return true;
    if (!m_prompter.AskYesNo(Msg(msg::PhotoFileExists) + QStringLiteral("\n\n") + Msg(msg::ReplaceAndEnter)))
        return false;
    QFile::remove(existing);
    return true;
}

// Copies the chosen picture into the photo folder; its file name, or empty when the
// picture could not be copied (the photo stays unset).
QString CardRegistry::storePhoto(const QString &photoPath)
{
    const QString name = photoFileName(photoPath);
    const QString dest = QDir(photoFolder()).filePath(name);
    const QString src = trimControl(photoPath);
    if (QFileInfo(src).isRelative() && QFileInfo(dest).isFile())
        return name; // already the stored photo
    if (QFileInfo(src).absoluteFilePath() == QFileInfo(dest).absoluteFilePath())
        return name;
    return copyPhoto(src, dest) ? name : QString();
}

bool CardRegistry::copyPhoto(const QString &src, const QString &dest)
{
    QImageReader reader(src);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return false;
    QSize target = size;
    if (size.height() > kMaxPhotoHeight)
        target = QSize(int(std::lround(size.width() / (size.height() / double(kMaxPhotoHeight)))),
                       kMaxPhotoHeight);
    target.setWidth(std::max(1, target.width()));
    // A large picture is scaled while it is decoded, so a huge file never lands whole in memory.
    reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString temporary = dest + QStringLiteral(".part");
    QImageWriter writer(temporary, "jpeg");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        QFile::remove(temporary);
        return false;
    }
    QFile::remove(dest);
    return QFile::rename(temporary, dest);
}

RegistryOutcome CardRegistry::addHolder(const HolderInput &input)
{
    RegistryOutcome out;
    const QString name = cleanText(input.name);
    if (name.size() <= 2) {
        m_prompter.ShowWarning(Msg(msg::HolderNameTooShort));
        out.focus = HolderField::Name;
        return out;
    }
    if (const int same = findName(name, -1); same >= 0) {
        m_prompter.ShowWarning(Msg(msg::HolderWord) + QLatin1Char(' ') + m_settings.clients.at(same).FIO +
                               QLatin1Char(' ') + Msg(msg::HolderExists));
        out.focus = HolderField::Name;
        return out;
    }
    const QString code = digitsOnly(input.code);
    if (code.size() < cardcode::kMinimumDigits) {
        m_prompter.ShowWarning(Msg(msg::CardCodeTooShort));
        out.focus = HolderField::Code;
        return out;
    }
    if (const int same = findCode(code, -1); same >= 0) {
        m_prompter.ShowWarning(Msg(msg::CardCodeUsedBy) + QLatin1Char(' ') + m_settings.clients.at(same).FIO +
                               QLatin1Char('.'));
        out.focus = HolderField::Code;
        return out;
    }
    const bool withPhoto = trimControl(input.photoPath).size() >= kMinimumPhotoName;
    if (!clearPhotoName(input.photoPath, withPhoto)) {
        out.focus = HolderField::Photo;
        return out;
    }

    CardHolder h;
    h.ID = 0;
    h.DatS = m_clock.currentTime();
    h.FIO = name;
    h.Adres = cleanText(input.address);
    h.Tel = cleanText(input.phone);
    h.Email = cleanText(input.email);
    h.Kod = code;
    if (withPhoto)
        h.Foto = storePhoto(input.photoPath);
    h.Avans = std::max(0.0, m_money.roundAmount(input.advance));
    h.Skidka = uint8_t(std::clamp(input.discount, 0, 100));
    h.DR = std::max<int32_t>(0, input.birthday);
    h.Izm = true;
    m_settings.clients.append(h);
    out.done = true;
    out.row = int(m_settings.clients.size()) - 1;
    m_prompter.ClickSound();
    changed();
    log(kLogHolderAdded, h.FIO);
    return out;
}

RegistryOutcome CardRegistry::editHolder(int row, const HolderInput &input)
{
    RegistryOutcome out;
    if (m_settings.clients.isEmpty())
        return out;
    if (row < 0 || row >= m_settings.clients.size())
        row = 0;
    // The edit counts the characters of the name as typed.
    if (input.name.size() <= 2) {
        m_prompter.ShowWarning(Msg(msg::HolderNameTooShort));
        out.focus = HolderField::Name;
        return out;
    }
    const QString name = cleanText(input.name);
    if (const int same = findName(name, row); same >= 0) {
        m_prompter.ShowWarning(Msg(msg::HolderWord) + QLatin1Char(' ') + m_settings.clients.at(same).FIO +
                               QLatin1Char(' ') + Msg(msg::HolderExists));
        out.focus = HolderField::Name;
        return out;
    }
    const QString code = digitsOnly(input.code);
    if (code.size() < cardcode::kMinimumDigits) {
        m_prompter.ShowWarning(Msg(msg::CardCodeTooShort));
        out.focus = HolderField::Code;
        return out;
    }
    if (const int same = findCode(code, row); same >= 0) {
        m_prompter.ShowWarning(Msg(msg::CardCodeUsedBy) + QLatin1Char(' ') + m_settings.clients.at(same).FIO +
                               QLatin1Char('.'));
        out.focus = HolderField::Code;
        return out;
    }
    CardHolder &h = m_settings.clients[row];
    const QString photo = trimControl(input.photoPath);
    const bool photoChanged = photo != h.Foto;
    if (photoChanged && !clearPhotoName(photo, photo.size() >= kMinimumPhotoName)) {
        out.focus = HolderField::Photo;
        return out;
    }
    if (photo.size() >= kMinimumPhotoName) {
        if (photoChanged)
            h.Foto = storePhoto(photo);
    } else {
        h.Foto.clear();
    }
    h.FIO = name;
    h.Adres = cleanText(input.address);
    h.Tel = cleanText(input.phone);
    h.Email = cleanText(input.email);
    h.Kod = code;
    h.Avans = std::max(0.0, m_money.roundAmount(input.advance));
    h.Skidka = uint8_t(std::clamp(input.discount, 0, 100));
    h.DR = std::max<int32_t>(0, input.birthday);
    h.Izm = true;
    out.done = true;
    out.row = row;
    m_prompter.ClickSound();
    changed();
    log(kLogHolderEdited, h.FIO);
    return out;
}

RegistryOutcome CardRegistry::deleteHolder(int row)
{
    RegistryOutcome out;
    if (row < 0 || row >= m_settings.clients.size())
        return out;
    const CardHolder h = m_settings.clients.at(row);
    if (!m_prompter.AskYesNo(kSpaces + Msg(msg::DeleteHolder) + QLatin1Char(' ') + h.FIO + QLatin1Char(' ') +
                             Msg(msg::FromList)))
        return out;
    if (h.Foto.size() >= kMinimumPhotoName) {
        const QString file = QDir(photoFolder()).filePath(h.Foto);
        if (QFileInfo(file).isFile())
            QFile::remove(file);
    }
    log(kLogHolderDeleted, h.FIO);
    m_settings.clients.removeAt(row);
    out.done = true;
    out.row = std::min<int>(row, int(m_settings.clients.size()) - 1);
    changed();
    m_prompter.ClickSound();
    return out;
}

QImage CardRegistry::holderPhoto(int row)
{
    if (row < 0 || row >= m_settings.clients.size())
        return {};
    CardHolder &h = m_settings.clients[row];
    if (h.Foto.size() < kMinimumPhotoName)
        return {};
    if (serverMode() && m_settings.CheckBox_FotoBD && h.ID > 0) {
        const Result<QByteArray> bytes = m_database->cardListPhoto(h.ID);
        if (!bytes) {
            h.Foto.clear();
            changed();
            return {};
        }
        if (!bytes->isEmpty()) {
            const QImage image = QImage::fromData(*bytes, "JPEG");
            if (image.width() > 10)
                return image;
        }
    }
    const QString file = QDir(photoFolder()).filePath(h.Foto);
    QImage image(file);
    if (image.isNull()) {
        h.Foto.clear();
        changed();
    }
    return image;
}

void CardRegistry::sortBy(int column, bool descending)
{
    if (column < 1 || column > 13)
        return;
    std::stable_sort(m_settings.clients.begin(), m_settings.clients.end(),
                     [column, descending](const CardHolder &a, const CardHolder &b) {
                         const int c = compareHolders(a, b, column);
                         return descending ? c > 0 : c < 0;
                     });
    changed();
}

int CardRegistry::searchNext(const QString &typed)
{
    const QString text = trimControl(typed);
    if (text.isEmpty())
        return -1;
    m_searchText = text;
    const QList<CardHolder> &list = m_settings.clients;
    for (int i = m_searchPos; i < list.size(); ++i) {
        const CardHolder &h = list.at(i);
        for (const QString *field : {&h.FIO, &h.Adres, &h.Tel, &h.Email, &h.Kod}) {
            if (!field->contains(text, Qt::CaseInsensitive))
                continue;
            if (i == list.size() - 1) {
                m_searchPos = 0;
                m_prompter.ShowInformation(kSpaces + Msg(msg::SearchWord) + QStringLiteral(" \" ") + text +
                                           QStringLiteral(" \" ") + Msg(msg::SearchOverRestart));
            } else {
                m_searchPos = i + 1;
            }
            return i;
        }
    }
    m_searchPos = 0;
    m_prompter.ShowWarning(kSpaces + QStringLiteral("\" ") + text + QStringLiteral(" \" - ") +
                           Msg(msg::NotFound));
    return -1;
}

RegistryOutcome CardRegistry::addStep(double typedThreshold, int percent)
{
    RegistryOutcome out;
    const double threshold = std::trunc(typedThreshold);
    QList<DiscountStep> &ladder = m_settings.ladder;
    for (const DiscountStep &s : ladder) {
        if (s.Summa == threshold) {
            m_prompter.ShowWarning(Msg(msg::ThresholdExists));
            out.focus = HolderField::Threshold;
            return out;
        }
    }
    DiscountStep step;
    step.Summa = threshold;
    step.Skidka = uint8_t(std::clamp(percent, 0, 100));
    step.Izm = 1;
    ladder.append(step);
    std::stable_sort(ladder.begin(), ladder.end(),
                     [](const DiscountStep &a, const DiscountStep &b) { return a.Summa < b.Summa; });
    for (int i = 0; i < ladder.size(); ++i)
        if (ladder.at(i).Summa == threshold)
            out.row = i;
    out.done = true;
    m_prompter.ClickSound();
    changed();
    return out;
}

RegistryOutcome CardRegistry::editStep(int row, double typedThreshold, int percent)
{
    RegistryOutcome out;
    QList<DiscountStep> &ladder = m_settings.ladder;
    if (ladder.isEmpty())
        return out;
    if (row < 0 || row >= ladder.size())
        row = 0;
    const double threshold = std::trunc(typedThreshold);
    for (int i = 0; i < ladder.size(); ++i) {
        if (i != row && ladder.at(i).Summa == threshold) {
            m_prompter.ShowWarning(Msg(msg::ThresholdExists));
            out.focus = HolderField::Threshold;
            return out;
        }
    }
    ladder[row].Summa = threshold;
    ladder[row].Skidka = uint8_t(std::clamp(percent, 0, 100));
    ladder[row].Izm = 1;
    out.done = true;
    out.row = row;
    m_prompter.ClickSound();
    changed();
    return out;
}

RegistryOutcome CardRegistry::deleteStep(int row)
{
    RegistryOutcome out;
    QList<DiscountStep> &ladder = m_settings.ladder;
    if (row < 0 || row >= ladder.size())
        return out;
    const DiscountStep step = ladder.at(row);
    if (!m_prompter.AskYesNo(kSpaces + Msg(msg::DeleteThreshold) + QLatin1Char(' ') +
                             m_money.amountText(step.Summa) + QLatin1Char(' ') + Msg(msg::WithDiscount) +
                             QLatin1Char(' ') + QString::number(step.Skidka) + QStringLiteral("% ") +
                             Msg(msg::FromList)))
        return out;
    ladder.removeAt(row);
    out.done = true;
    out.row = std::min<int>(row, int(ladder.size()) - 1);
    m_prompter.ClickSound();
    changed();
    return out;
}

bool CardRegistry::resetCounters(bool atStart)
{
    if (serverMode()) {
        if (m_database->checkConnection() != Database::Outcome::Continue)
            return false;
        if (m_database->isServerMode() && !m_database->resetCardCounters(atStart))
            return false; // a failed statement ends the reset silently
    }
    for (CardHolder &h : m_settings.clients) {
        h.Skidka = 0;
        h.Summa = 0;
    }
    m_settings.lastCounterReset = m_clock.currentTime();
    changed();
    return true;
}

bool CardRegistry::resetCountersAsked()
{
    if (!m_prompter.AskYesNo(Msg(msg::ResetAllDiscounts)))
        return false;
    if (!resetCounters(false))
        return false;
    m_prompter.ClickSound();
    return true;
}

bool CardRegistry::resetCountersWhenDue()
{
    const SettingsData &s = m_settings;
    if (!s.CheckBox_IspDK || s.discountKind != 1 || !s.CheckBox_SbosAutoNarDK)
        return false;
    const QDate now = datetime::toQDateTime(m_clock.currentTime()).date();
    const QDate last = datetime::toQDateTime(s.lastCounterReset).date();
    const bool due = s.counterResetPeriod == 1 ? now.year() != last.year() : now.month() != last.month();
    return due && resetCounters(true);
}
