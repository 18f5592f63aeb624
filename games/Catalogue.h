#pragma once

#include "core/ActionCode.h"
#include "core/Game.h"
#include "games/CatalogueFile.h"
#include "games/SortState.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class EventLog;
class ProgramClock;
class Prompter;

/// The NEW and HIT settings the catalogue reads.
struct MarkSettings
{
    bool newMarking = false; // Check_KolDnNew: NEW marking on
    int newDays = 30;        // Spin_KolDnNewI: age limit in days, 3..180
    bool hitMarking = false; // Check_KolHit: HIT marking on
    int hitRanks = 3;        // Spin_KolHitI: number of HIT ranks, 1..10
};

/// The field of the games page that gets the focus after add or edit.
enum class GameField
{
    None,
    Name,     // Edit_NameIgri
    PutEXE,   // Edit_PutEXE
    PutVideo, // Edit_PutVideo
    VremIgr,  // SpinEdit_VremIgr
    HotKey    // Combo_GKIgri
};

/// The editing fields of the games page, as typed.
struct GameForm
{
    QString name;        // Edit_NameIgri
    QString putExe;      // Edit_PutEXE
    QString putVideo;    // Edit_PutVideo
    int vremIgr = 0;     // SpinEdit_VremIgr, 0..9999
    int vremZad = 0;     // SpinEdit_VremZad, 0..999
    double cenaVrem = 0; // Calc_CenaVrem
    double cenaIgri = 0; // Calc_CenaIgri
    QString prim;        // Edit_PrimIgri
    int hotKey = 0;      // Combo_GKIgri item index: 0 none, 1..12 = F1..F12
};

/// What an add, edit or delete did, for the page to show.
struct FormOutcome
{
    bool changed = false;              // the catalogue changed
    GameField focus = GameField::None; // field to focus
    qsizetype row = -1;                // row to select; -1 = leave the selection
};

/// The game catalogue: the Game records in catalogue order, loaded from and
/// saved to Igri.v17, with the ratings, HIT marks and the page's operations.
class Catalogue : public QObject
{
    Q_OBJECT
public:
    using PriceRounding = std::function<double(double)>;      // the hall's price rounding
    using VideoMeasure = std::function<int(const QString &)>; // whole seconds, 0 unknown

    Catalogue(QString dataFolder, const ProgramClock &clock, Prompter &prompter, EventLog &log,
              PriceRounding roundPrice, QObject *parent = nullptr);

    const QList<Game> &games() const { return m_image.games; }
    QList<Game> &games() { return m_image.games; } // launches update KolZap, DT_PosIgr, Oplach
    int enabledCount() const { return m_enabledCount; }
    int countEnabled(); // recounts the games in use (entering the game window)
    QString filePath() const;

    // Loads Igri.v17: message 68 when it cannot be opened or its size cannot be read
    // (false, empty catalogue); a foreign or damaged file gives no games silently.
    // Switches off games whose preview video is gone, rates the games, marks HITs.
    bool load(const MarkSettings &marks);
    // Writes Igri.v17 (never an empty catalogue); messages 67 and 66 on failure.
    recordfile::WriteStatus save();

    FormOutcome addGame(const GameForm &form);                         // Button_Igri_Dobav
    FormOutcome editGame(qsizetype selectedRow, const GameForm &form); // Button_Igri_Korrk
    FormOutcome deleteGame(qsizetype selectedRow);                     // Button_Igri_Udal
    // Sorts by list column 1..14; returns the row of the game selected before, or -1.
    qsizetype sortByColumn(int column, SortState &state, qsizetype selectedRow);
    // The row's check box became inUse (ListView_Igri click).
    void setInUse(qsizetype row, bool inUse);
    // Searches a folder tree for games; returns how many were added.
    int searchFolder(const QString &folder);
    void setVideoMeasure(VideoMeasure measure) { m_measureVideo = std::move(measure); }

    qsizetype indexOfName(const QString &name, qsizetype except = -1) const; // case-insensitive

    // Rating: launches per thousand days since the game was added.
    static void rateGames(QList<Game> &games, double now);
    // HIT marks over the ratings; needs at least `ranks` games in use.
    static void markHits(QList<Game> &games, const MarkSettings &marks, int enabledCount);
    // The name the folder search gives a game found in folder.
    static QString folderGameName(const QString &folder);

Q_SIGNALS:
    void changed(); // the catalogue changed in memory: the settings are marked changed

private:
    FormOutcome fail(const QString &text, GameField focus);
    Game fromForm(const GameForm &form, Game game) const;
    void logGame(ActionCode code, const QString &name);
    bool scanFolder(const QString &folder, QSet<QString> &visited, int &added);

    QString m_dataFolder;
    const ProgramClock &m_clock;
    Prompter &m_prompter;
    EventLog &m_log;
    PriceRounding m_roundPrice;
    VideoMeasure m_measureVideo;
    CatalogueImage m_image; // the games and the reserved int of the file
    int m_enabledCount = 0;
};

// Launchable-extension test: the cleaned path ends in ".exe", ".com" or ".bat",
// letter case as written.
bool isLaunchable(const QString &path);

// NEW test: marking on, new.png in the working folder, and fewer days than the
// limit (fractions count) from DT_Dob to now, the computer's clock.
bool isNewGame(const Game &game, const MarkSettings &marks, const QString &workingFolder, double now);
