#include "Catalogue.h"

#include "core/EventLog.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "core/TextClean.h"
#include "media/VideoLength.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// message table lines

// event log codes

constexpr double kMinPrice = 0.01;             // below counts as no price
constexpr qint64 kMinProgramBytes = 5'000'000; // folder search: programs larger than this
constexpr qint64 kMinVideoBytes = 500'000;     // folder search: videos larger than this
constexpr int kMinVideoSeconds = 10;           // folder search: videos longer than this
constexpr int kUnknownVideoSeconds = 30;       // a video that cannot be measured
constexpr int kNoHotKeySortKey = 128;          // games without a hot key sort after F12

bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

int compareTexts(const QString &a, const QString &b)
{
    return a.toUpper().compare(b.toUpper(), Qt::CaseInsensitive);
}

template <typename T> int compareNumbers(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

QString alreadyInList(const QString &name)
{
    return Msg(msg::Game) + QLatin1Char(' ') + name + QLatin1Char(' ') + Msg(msg::AlreadyInList);
}

int hotKeySortKey(const Game &g)
{
    return g.GorKlv == 0 ? kNoHotKeySortKey : g.GorKlv;
}

// Compares two games by a column of ListView_Igri.
int compareByColumn(const Game &a, const Game &b, int column)
{
    switch (column) {
    case 1:
        return compareTexts(a.Name, b.Name);
    case 2:
        return compareNumbers(a.DT_Dob, b.DT_Dob);
    case 3:
        return compareNumbers(a.KolZap, b.KolZap);
    case 4:
        return compareNumbers(a.DT_PosIgr, b.DT_PosIgr);
    case 5:
        return compareNumbers(a.KoefZap, b.KoefZap);
    case 6:
        return compareTexts(a.PutEXE, b.PutEXE);
    case 7:
        return compareTexts(a.PutVideo, b.PutVideo);
    case 8:
        return compareNumbers(a.VremIgr, b.VremIgr);
    case 9:
        return compareNumbers(a.VremZad, b.VremZad);
    case 10:
        return compareNumbers(a.CenaVrem, b.CenaVrem);
    case 11:
        return compareNumbers(a.CenaIgri, b.CenaIgri);
    case 12:
        return compareNumbers(a.Oplach, b.Oplach);
    case 13:
        return compareTexts(a.Prim, b.Prim);
    case 14:
        return compareNumbers(hotKeySortKey(a), hotKeySortKey(b));
    default:
        return 0;
    }
}

} // namespace

Catalogue::Catalogue(QString dataFolder, const ProgramClock &clock, Prompter &prompter, EventLog &log,
                     PriceRounding roundPrice, QObject *parent)
    : QObject(parent), m_dataFolder(std::move(dataFolder)), m_clock(clock), m_prompter(prompter), m_log(log),
      m_roundPrice(std::move(roundPrice)),
      m_measureVideo([](const QString &path) { return videoLengthSeconds(path); })
{
}

QString Catalogue::filePath() const
{
    return recordfile::pathIn(m_dataFolder, QString::fromLatin1(catalogue::kFileName));
}

int Catalogue::countEnabled()
{
    m_enabledCount = int(
        std::count_if(m_image.games.cbegin(), m_image.games.cend(), [](const Game &g) { return g.Ispolz; }));
    return m_enabledCount;
}

bool Catalogue::load(const MarkSettings &marks)
{
    m_enabledCount = 0;
    m_image = CatalogueImage();
    CatalogueImage read;
    switch (readCatalogueFile(filePath(), read)) {
    case catalogue::ReadStatus::Missing:
    case catalogue::ReadStatus::NoSize:
        m_prompter.ShowWarning(Msg(msg::CannotOpenData));
        return false;
    case catalogue::ReadStatus::Damaged:
    case catalogue::ReadStatus::ForeignTag:
        return true; // no games, silently
    case catalogue::ReadStatus::Ok:
        break;
    }
    for (Game &g : read.games) {
        // A game without its preview video (none named, or the file is gone) is
        // switched off: the game window has nothing to show for it.
        if (g.PutVideo.isEmpty() || !fileExists(g.PutVideo)) {
            g.Ispolz = false;
            g.PutVideo.clear();
        }
        g.Hit = false;
        g.KoefZap = 0;
        if (g.Ispolz)
            ++m_enabledCount;
    }
    m_image = std::move(read);
    rateGames(m_image.games, m_clock.currentTime());
    markHits(m_image.games, marks, m_enabledCount);
    return true;
}

recordfile::WriteStatus Catalogue::save()
{
    const auto status = writeCatalogueFile(filePath(), m_image);
    if (status == recordfile::WriteStatus::TooLittleData)
        m_prompter.ShowWarning(Msg(msg::TooLittleData));
    else if (status == recordfile::WriteStatus::IoError)
        m_prompter.ShowWarning(Msg(msg::SaveFailed));
    return status;
}

void Catalogue::rateGames(QList<Game> &games, double now)
{
    for (Game &g : games) {
        const double days = now - g.DT_Dob;
        // A game added now (or dated in the future) has no rating yet.
        if (!(days > 0)) {
            g.KoefZap = 0;
            continue;
        }
        const double rating = std::trunc(g.KolZap / days * 1000);
        g.KoefZap = int32_t(std::clamp(rating, double(std::numeric_limits<int32_t>::min()),
                                       double(std::numeric_limits<int32_t>::max())));
    }
}

void Catalogue::markHits(QList<Game> &games, const MarkSettings &marks, int enabledCount)
{
    for (Game &g : games)
        g.Hit = false;
    if (games.isEmpty() || !marks.hitMarking || marks.hitRanks <= 0 || enabledCount < marks.hitRanks)
        return;
    int32_t rank = 0;
    for (const Game &g : games)
        rank = std::max(rank, g.KoefZap);
    // Equal ratings share a rank. Only positive ratings are marked: once they are used
    // up the remaining ranks stay empty, so a game never launched is never a HIT.
    for (int pass = 0; pass < marks.hitRanks && rank > 0; ++pass) {
        int32_t next = 0;
        for (Game &g : games) {
            if (g.KoefZap == rank)
                g.Hit = true;
            else if (g.KoefZap > 0 && g.KoefZap < rank)
                next = std::max(next, g.KoefZap);
        }
        rank = next;
    }
}

qsizetype Catalogue::indexOfName(const QString &name, qsizetype except) const
{
    const QString upper = name.toUpper();
    for (qsizetype i = 0; i < m_image.games.size(); ++i)
        if (i != except && m_image.games[i].Name.toUpper() == upper)
            return i;
    return -1;
}

FormOutcome Catalogue::fail(const QString &text, GameField focus)
{
    m_prompter.ShowWarning(text);
    return FormOutcome{false, focus, -1};
}

Game Catalogue::fromForm(const GameForm &form, Game game) const
{
    game.Name = cleanText(form.name);
    game.PutEXE = cleanText(form.putExe);
    game.PutVideo = cleanText(form.putVideo);
    game.Prim = cleanText(form.prim);
    game.VremIgr = form.vremIgr;
    game.VremZad = form.vremZad;
    game.CenaVrem = m_roundPrice(form.cenaVrem);
    game.CenaIgri = m_roundPrice(form.cenaIgri);
    game.GorKlv = uint8_t(std::clamp(form.hotKey, 0, 12));
    catalogue::cutTexts(game);
    return game;
}

void Catalogue::logGame(ActionCode code, const QString &name)
{
    m_log.logEvent(code, LogObject::None, 0, QStringLiteral(" - ") + name);
}

FormOutcome Catalogue::addGame(const GameForm &form)
{
    // The length counts the name as typed; the duplicate test uses the name as it
    // will be stored, so two names differing only in apostrophes cannot both exist.
    if (form.name.size() <= 2)
        return fail(Msg(msg::NameMissing), GameField::Name);
    const qsizetype same = indexOfName(cleanText(form.name));
    if (same >= 0)
        return fail(alreadyInList(m_image.games[same].Name), GameField::Name);
    if (isLaunchable(form.putExe) && !fileExists(cleanText(form.putExe)))
        return fail(Msg(msg::BadGameFile), GameField::PutEXE);
    if (!form.putVideo.isEmpty() && !fileExists(cleanText(form.putVideo)))
        return fail(Msg(msg::BadVideoFile), GameField::PutVideo);
    if (form.cenaVrem >= kMinPrice && form.vremIgr == 0)
        return fail(Msg(msg::NoPlayTime), GameField::VremIgr);
    if (form.hotKey > 0 && std::any_of(m_image.games.cbegin(), m_image.games.cend(),
                                       [&](const Game &g) { return g.GorKlv == form.hotKey; }))
        return fail(Msg(msg::HotKeyTaken), GameField::HotKey);

    Game game;
    game.Ispolz = true;
    game.DT_Dob = m_clock.currentTime();
    game = fromForm(form, game);
    m_image.games.append(game);
    m_prompter.ClickSound();
    Q_EMIT changed();
    logGame(ActionCode::GameAdded, game.Name);
    return FormOutcome{true, GameField::Name, m_image.games.size() - 1};
}

FormOutcome Catalogue::editGame(qsizetype selectedRow, const GameForm &form)
{
    if (m_image.games.isEmpty())
        return {};
    const qsizetype row = selectedRow >= 0 && selectedRow < m_image.games.size() ? selectedRow : 0;
    if (form.name.size() <= 2)
        return fail(Msg(msg::NameMissing), GameField::Name);
    if (isLaunchable(form.putExe) && !fileExists(cleanText(form.putExe)))
        return fail(Msg(msg::BadGameFile), GameField::PutEXE);
    if (!form.putVideo.isEmpty() && !fileExists(cleanText(form.putVideo)))
        return fail(Msg(msg::BadVideoFile), GameField::PutVideo);
    const qsizetype same = indexOfName(cleanText(form.name), row);
    if (same >= 0)
        return fail(alreadyInList(m_image.games[same].Name), GameField::Name);
    if (form.hotKey > 0) {
        for (qsizetype i = 0; i < m_image.games.size(); ++i)
            if (i != row && m_image.games[i].GorKlv == form.hotKey)
                return fail(Msg(msg::HotKeyTaken), GameField::HotKey);
    }
    if (form.cenaVrem >= kMinPrice && form.vremIgr == 0)
        return fail(Msg(msg::NoPlayTime), GameField::VremIgr);

    Game &game = m_image.games[row];
    game = fromForm(form, game);
    m_prompter.ClickSound();
    Q_EMIT changed();
    logGame(ActionCode::GameEdited, game.Name);
    return FormOutcome{true, GameField::Name, row};
}

FormOutcome Catalogue::deleteGame(qsizetype selectedRow)
{
    if (selectedRow < 0 || selectedRow >= m_image.games.size())
        return {};
    const QString name = m_image.games[selectedRow].Name;
    if (!m_prompter.AskYesNo(Msg(msg::DeleteGame) + QLatin1Char(' ') + name + QLatin1Char(' ') +
                                 Msg(msg::FromList),
                             Prompter::Sound::Warning))
        return {};
    logGame(ActionCode::GameDeleted, name);
    m_image.games.removeAt(selectedRow);
    Q_EMIT changed();
    m_prompter.ClickSound();
    return FormOutcome{true, GameField::None, std::min(selectedRow, m_image.games.size() - 1)};
}

qsizetype Catalogue::sortByColumn(int column, SortState &state, qsizetype selectedRow)
{
    if (column < 1 || column > 14 || m_image.games.isEmpty())
        return selectedRow;
    const qsizetype from = selectedRow >= 0 && selectedRow < m_image.games.size() ? selectedRow : 0;
    const QString selectedName = m_image.games[from].Name;
    state.click(column);
    const bool descending = state.descending;
    std::stable_sort(
        m_image.games.begin(), m_image.games.end(), [column, descending](const Game &a, const Game &b) {
            return descending ? compareByColumn(b, a, column) < 0 : compareByColumn(a, b, column) < 0;
        });
    Q_EMIT changed();
    for (qsizetype i = 0; i < m_image.games.size(); ++i)
        if (m_image.games[i].Name == selectedName)
            return i;
    return -1;
}

void Catalogue::setInUse(qsizetype row, bool inUse)
{
    if (row < 0 || row >= m_image.games.size() || m_image.games[row].Ispolz == inUse)
        return;
    m_image.games[row].Ispolz = inUse;
    Q_EMIT changed();
}

QString Catalogue::folderGameName(const QString &folder)
{
    QString name = folder;
    while (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\')))
        name.chop(1);
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    name = trimControl(name);
    // The first character is upper-cased whatever it is: ".race" stays ".race".
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

int Catalogue::searchFolder(const QString &folder)
{
    QString root = folder;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    QSet<QString> visited;
    int added = 0;
    scanFolder(root, visited, added);
    m_prompter.ClickSound();
    return added;
}

bool Catalogue::scanFolder(const QString &folder, QSet<QString> &visited, int &added)
{
    // A folder reached twice through a link is scanned once, so link loops end.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return false;
    visited.insert(canonical);

    const QDir dir(folder);
    const auto files = QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive;
    const QFileInfoList programs = dir.entryInfoList({QStringLiteral("*.exe")}, files, QDir::Unsorted);
    for (const QFileInfo &program : programs) {
        if (program.size() <= kMinProgramBytes)
            continue;
        const QFileInfoList videos = dir.entryInfoList({QStringLiteral("*.avi")}, files, QDir::Unsorted);
        if (videos.isEmpty() || videos.first().size() <= kMinVideoBytes)
            continue;
        const QString name = folderGameName(folder);
        if (name.isEmpty() || indexOfName(name) >= 0)
            continue;
        int seconds = m_measureVideo ? m_measureVideo(videos.first().filePath()) : 0;
        if (seconds <= 0)
            seconds = kUnknownVideoSeconds;
        if (seconds <= kMinVideoSeconds)
            continue;

        // Play time and prices are left for the operator to set.
        Game game;
        game.Ispolz = true;
        game.DT_Dob = m_clock.currentTime();
        game.Name = name;
        game.PutEXE = folder + program.fileName();
        game.PutVideo = folder + videos.first().fileName();
        catalogue::cutTexts(game);
        m_image.games.append(game);
        ++added;
        Q_EMIT changed();
        logGame(ActionCode::GameAdded, game.Name);
        return true; // a folder that yielded a game hides its subfolders
    }

    const QFileInfoList subfolders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo &sub : subfolders)
        scanFolder(sub.filePath() + QLatin1Char('/'), visited, added);
    return false;
}

bool isLaunchable(const QString &path)
{
    return hasLaunchableExtension(path);
}

bool isNewGame(const Game &game, const MarkSettings &marks, const QString &workingFolder, double now)
{
    return marks.newMarking && QFileInfo::exists(QDir(workingFolder).filePath(QStringLiteral("new.png"))) &&
           now - game.DT_Dob < marks.newDays;
}
