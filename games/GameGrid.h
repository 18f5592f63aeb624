#pragma once

#include "core/Game.h"

#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

class Money;

/// The game window's tile grid without widgets: tile geometry, video fitting,
/// the control line rules, the price line, and which game each slot shows as the
/// pages turn (first page, forward, back, in order or at random).
class GameGrid
{
public:
    static constexpr int kTileSlots = 100; // slots 0..99 are tiles (at most 10 x 10)
    static constexpr int kSlots = 106;     // 101 folder search, 102 enlarged video, 103 advertising
    static constexpr int kLineMin = 20;    // control line below this after a drag becomes kLineLow
    static constexpr int kLineMax = 101;   // control line above this after a drag becomes kLineHigh
    static constexpr int kLineLow = 23;
    static constexpr int kLineHigh = 100;
    static constexpr int kLineReset = 50; // a double click on the control line

    using RandomIndex = std::function<int(int bound)>;  // 0 <= result < bound
    using HasVideo = std::function<bool(const Game &)>; // the PutVideo file exists

    struct Layout
    {
        int columns = 2; // Spin_KolVDpoGor, 1..10
        int rows = 2;    // Spin_KolVDpoVert, 1..10
        int spacing = 0; // Spin_RasOknVD, pixels
        int tiles() const { return columns * rows; }
    };
    struct Paging
    {
        bool autoPaging = false; // Check_AutoLisIgr
        bool random = false;     // pagingOrder 1 ("хаотично")
        bool randomOrder() const { return autoPaging && random; }
    };
    struct LineAfterDrag
    {
        int height = kLineReset;
        bool disableSplitter = false;
    };
    struct PagingButtons
    {
        bool visible = false;
        QRect back;    // Button_DVNazad
        QRect forward; // Button_DVVpered
    };

    GameGrid();

    // geometry (integer divisions truncate)
    static QSize tileSize(QSize area, const Layout &layout);
    static QRect tileRect(QSize area, const Layout &layout, int column, int row);
    static QRect tileRect(QSize area, const Layout &layout, int slot); // slot = row * columns + column
    // The video's rectangle inside its panel: the largest with the video's proportions, centred.
    static QRect fitVideo(QSize panel, QSize video);
    static LineAfterDrag lineAfterDrag(int draggedHeight);
    static PagingButtons pagingButtons(QSize line, bool pagingNeeded);
    // The bottom caption: time price / seconds, "or", game price.
    static QString priceLine(const Game &game, const Money &money, const QString &suffix);

    void setLayout(const Layout &layout) { m_layout = layout; }
    const Layout &layout() const { return m_layout; }
    void setPaging(const Paging &paging) { m_paging = paging; }
    void setRandom(RandomIndex random) { m_random = std::move(random); }
    void setHasVideo(HasVideo hasVideo) { m_hasVideo = std::move(hasVideo); }

    // Paging only when there are more games in use than tiles.
    bool pagingNeeded(int enabledCount) const { return m_layout.tiles() < enabledCount; }

    // The first page: fills the grid row by row; returns the slots that got a game.
    QList<int> firstPage(const QList<Game> &games);
    // Page forward (automatic: by the paging timer). builtTiles: tiles 0..builtTiles-1 exist.
    // Returns the slots refilled, in order from 0; false result = nothing done.
    bool pageForward(const QList<Game> &games, int enabledCount, bool automatic, int builtTiles,
                     QList<int> &refilled);
    bool pageBack(const QList<Game> &games, int enabledCount, int builtTiles, QList<int> &refilled);

    int slotGame(int slot) const { return m_slotGame.at(slot); } // -1 = none
    void setSlotGame(int slot, int game) { m_slotGame.at(slot) = game; }
    void forgetAll() { m_slotGame.fill(-1); }
    int pageCursor() const { return m_cursor; }
    void setPageCursor(int cursor) { m_cursor = cursor; }

private:
    int nextInUse(const QList<Game> &games, int index) const;
    bool shownOnPage(int game, int filled) const;

    Layout m_layout;
    Paging m_paging;
    RandomIndex m_random;
    HasVideo m_hasVideo;
    int m_cursor = -1; // index of the game placed last; -1 before the first page
    std::array<int, kSlots> m_slotGame{};
};
