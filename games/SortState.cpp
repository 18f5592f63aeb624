#include "SortState.h"

void SortState::click(int clicked)
{
    descending = clicked == column ? !descending : false;
    column = clicked;
}
