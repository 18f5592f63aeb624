// The standard buttons of the kiosk's boxes speak the hall's language.
#include "app/ui/DialogLanguage.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(DialogLanguage, StandardButtonsFollowTheLanguage)
{
    struct Case
    {
        int language;
        const char *yes;
        const char *cancel;
    } cases[] = {
        {0, "&Да", "Отмена"},     // Qt's own translation
        {6, "Т&ак", "Скасувати"}, // Qt's own translation
        {2, "&Так", "Адмяніць"},  // ours: Qt has no Belarusian
        {8, "&Иә", "Бас тарту"},  // ours: Kazakh
        {1, "&Yes", "Cancel"},
    };
    for (const Case &c : cases) {
        DialogLanguage::apply(c.language);
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes))
            << "language " << c.language;
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel))
            << "language " << c.language;
    }
    DialogLanguage::apply(-1);
}

} // namespace
