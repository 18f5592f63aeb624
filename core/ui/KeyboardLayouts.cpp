#include "core/ui/KeyboardLayouts.h"

#include "core/Language.h"

namespace keyboardlayouts {

namespace {

constexpr int kKazakhLanguage = 8;

// Rows as the keys lie on a standard keyboard: the key left of "1" to "=", then the
// three letter rows. Every row string holds exactly kRowLengths characters.
const Table kTables[] = {
    {kEnglish,
     {{{"`1234567890-=", "~!@#$%^&*()_+"},
       {"qwertyuiop[]\\", "QWERTYUIOP{}|"},
       {"asdfghjkl;'", "ASDFGHJKL:\""},
       {"zxcvbnm,./", "ZXCVBNM<>?"}}}},
    {kRussian,
     {{{"ё1234567890-=", "Ё!\"№;%:?*()_+"},
       {"йцукенгшщзхъ\\", "ЙЦУКЕНГШЩЗХЪ/"},
       {"фывапролджэ", "ФЫВАПРОЛДЖЭ"},
       {"ячсмитьбю.", "ЯЧСМИТЬБЮ,"}}}},
    {kUkrainian,
     {{{"'1234567890-=", "₴!\"№;%:?*()_+"},
       {"йцукенгшщзхїґ", "ЙЦУКЕНГШЩЗХЇҐ"},
       {"фівапролджє", "ФІВАПРОЛДЖЄ"},
       {"ячсмитьбю.", "ЯЧСМИТЬБЮ,"}}}},
    {kBelarusian,
     {{{"ё1234567890-=", "Ё!\"№;%:?*()_+"},
       {"йцукенгшўзх'\\", "ЙЦУКЕНГШЎЗХ'/"},
       {"фывапролджэ", "ФЫВАПРОЛДЖЭ"},
       {"ячсмітьбю.", "ЯЧСМІТЬБЮ,"}}}},
    {kKazakh,
     {{{"(\"әіңғ,.үұқөһ", ")!ӘІҢҒ;:ҮҰҚӨҺ"},
       {"йцукенгшщзхъ\\", "ЙЦУКЕНГШЩЗХЪ/"},
       {"фывапролджэ", "ФЫВАПРОЛДЖЭ"},
       {"ячсмитьбю№", "ЯЧСМИТЬБЮ?"}}}},
};

} // namespace

bool known(int layoutNumber)
{
    for (const Table &t : kTables)
        if (t.number == layoutNumber)
            return true;
    return false;
}

const Table &table(int layoutNumber)
{
    for (const Table &t : kTables)
        if (t.number == layoutNumber)
            return t;
    return kTables[1];
}

QString character(int layoutNumber, int row, int column, bool shift)
{
    if (row < 0 || row >= kRowCount)
        return {};
    const Row &r = table(layoutNumber).rows[size_t(row)];
    const QString keys = QString::fromUtf8(shift ? r.shifted : r.plain);
    if (column < 0 || column >= keys.size())
        return {};
    return keys.mid(column, 1);
}

int nationalLayout(int languageIndex, int activeLayout)
{
    if (activeLayout == kEnglish && languageIndex == kKazakhLanguage)
        return kKazakh;
    return Language::keyboardLayout(languageIndex, activeLayout);
}

} // namespace keyboardlayouts
