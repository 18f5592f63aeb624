#pragma once

/// The column a report-style list was sorted by last and its direction. The games
/// list and the client list share one, so a click on a column with the same number
/// in the other list flips the direction.
struct SortState
{
    int column = -1;         // column sorted last; -1 = none yet
    bool descending = false; // direction of that sort

    // A click on column: the same column flips the direction, another starts ascending.
    void click(int clicked);
};
