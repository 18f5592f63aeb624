#include "games/GameGrid.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kMinPrice = 0.01;

int roundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode: to nearest, halves to even
}
} // namespace

GameGrid::GameGrid()
{
    m_slotGame.fill(-1);
    auto generator = std::make_shared<QRandomGenerator>(quint32(QDateTime::currentMSecsSinceEpoch()));
    m_random = [generator](int bound) { return bound > 0 ? int(generator->bounded(bound)) : 0; };
    m_hasVideo = [](const Game &g) { return !g.PutVideo.isEmpty() && QFileInfo(g.PutVideo).isFile(); };
}

QSize GameGrid::tileSize(QSize area, const Layout &layout)
{
    const int c = std::max(1, layout.columns);
    const int r = std::max(1, layout.rows);
    return {(area.width() - (c + 1) * layout.spacing) / c, (area.height() - (r + 1) * layout.spacing) / r};
}

QRect GameGrid::tileRect(QSize area, const Layout &layout, int column, int row)
{
    const QSize t = tileSize(area, layout);
    return {column * t.width() + (column + 1) * layout.spacing, row * t.height() + (row + 1) * layout.spacing,
            t.width(), t.height()};
}

QRect GameGrid::tileRect(QSize area, const Layout &layout, int slot)
{
    const int c = std::max(1, layout.columns);
    return tileRect(area, layout, slot % c, slot / c);
}

QRect GameGrid::fitVideo(QSize panel, QSize video)
{
    if (video.width() <= 0 || video.height() <= 0)
        return {QPoint(0, 0), panel};
    const double pw = panel.width();
    const double ph = panel.height();
    const double scale = std::min(ph / video.height(), pw / video.width());
    const int w = roundHalfEven(video.width() * scale);
    const int h = roundHalfEven(scale * video.height());
    const int left = w < panel.width() ? roundHalfEven((pw - w) / 2) : 0;
    const int top = h < panel.height() ? roundHalfEven((ph - h) / 2) : 0;
    return {left, top, w, h};
}

GameGrid::LineAfterDrag GameGrid::lineAfterDrag(int draggedHeight)
{
    if (draggedHeight > kLineMax)
        return {kLineHigh, true};
    if (draggedHeight < kLineMin)
        return {kLineLow, true};
    return {draggedHeight, false};
}

GameGrid::PagingButtons GameGrid::pagingButtons(QSize line, bool pagingNeeded)
{
    PagingButtons b;
    b.visible = pagingNeeded;
    const int w = line.width() / 5;
    const int h = line.height() - 10;
    b.back = QRect(line.width() / 2 - w - 20, 5, w, h);
    b.forward = QRect(line.width() / 2 + 20, 5, w, h);
    return b;
}

QString GameGrid::priceLine(const Game &game, const Money &money, const QString &suffix)
{
    QString line;
    if (game.CenaVrem >= kMinPrice && game.VremIgr > 0)
        line = money.amountText(game.CenaVrem) + suffix + QStringLiteral(" / ") +
               QString::number(game.VremIgr) + QLatin1Char(' ') + Msg(msg::Seconds);
    if (game.CenaIgri >= kMinPrice) {
        if (!line.isEmpty())
            line += QStringLiteral("   ") + Msg(msg::Or) + QStringLiteral("   ");
        line += money.amountText(game.CenaIgri) + suffix;
    }
    return line;
}

int GameGrid::nextInUse(const QList<Game> &games, int index) const
{
    const int last = int(games.size()) - 1;
    while (index < last && !games.at(index).Ispolz)
        ++index;
    return index;
}

bool GameGrid::shownOnPage(int game, int filled) const
{
    for (int q = 0; q < filled; ++q)
        if (m_slotGame.at(q) == game)
            return true;
    return false;
}

QList<int> GameGrid::firstPage(const QList<Game> &games)
{
    QList<int> built;
    forgetAll();
    m_cursor = -1;
    const int n = int(games.size());
    const int tiles = std::min(m_layout.tiles(), kTileSlots);
    for (int slot = 0; slot < tiles; ++slot) {
        ++m_cursor;
        if (m_cursor >= n) {
            m_cursor = n - 1; // the cursor names the game placed last
            break;
        }
        if (!games.at(m_cursor).Ispolz)
            m_cursor = nextInUse(games, m_cursor);
        const Game &g = games.at(m_cursor);
        if (g.Ispolz && m_hasVideo(g)) {
            m_slotGame.at(slot) = m_cursor;
            built.append(slot);
        }
    }
    return built;
}

bool GameGrid::pageForward(const QList<Game> &games, int enabledCount, bool automatic, int builtTiles,
                           QList<int> &refilled)
{
    refilled.clear();
    const int n = int(games.size());
    if (!pagingNeeded(enabledCount) || n == 0)
        return false;
    const int tiles = std::min(m_layout.tiles(), kTileSlots);
    const bool drawRandom = automatic && m_paging.randomOrder();
    if (drawRandom)
        m_cursor = m_random(n);
    for (int s = 0; s <= tiles && s < kSlots; ++s)
        m_slotGame.at(s) = -1;
    int q = 0;
    for (int pos = 0; pos < tiles; ++pos) {
        if (q >= builtTiles)
            break;
        int index = drawRandom ? m_random(n) : m_cursor + 1;
        if (index >= n || index < 0)
            index = 0;
        if (m_paging.randomOrder()) {
            for (int tries = 0; tries < tiles + 1 && games.at(index).Ispolz && shownOnPage(index, q); ++tries)
                index = m_random(n);
        }
        if (!games.at(index).Ispolz)
            index = nextInUse(games, index);
        m_cursor = index;
        if (games.at(index).Ispolz) {
            m_slotGame.at(q) = index;
            refilled.append(q);
            ++q;
        }
    }
    return true;
}

bool GameGrid::pageBack(const QList<Game> &games, int enabledCount, int builtTiles, QList<int> &refilled)
{
    refilled.clear();
    const int n = int(games.size());
    if (!pagingNeeded(enabledCount) || n == 0)
        return false;
    const int wanted = 2 * m_layout.tiles();
    int counted = 0;
    for (int steps = 0; counted < wanted && steps < n; ++steps) {
        if (m_cursor >= n)
            m_cursor = 0;
        if (--m_cursor < 0)
            m_cursor = n - 1;
        if (games.at(m_cursor).Ispolz)
            ++counted;
    }
    return pageForward(games, enabledCount, false, builtTiles, refilled);
}
