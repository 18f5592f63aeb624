#include "games/ui/GamesPage.h"

#include "GameUiFixture.h"
#include "games/SortState.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "GamesPageTest";
    static char *argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}

struct GamesPageFixture : ::testing::Test
{
    GameUiWorld world;
    SortState sort;
    std::unique_ptr<GamesPage> page;

    void SetUp() override
    {
        app();
        page = std::make_unique<GamesPage>(world.catalogue, world.settings, world.money, world.prompter, sort,
                                           world.dir.path());
        page->show();
        QApplication::setActiveWindow(page.get()); // focus follows setFocus offscreen
    }
    template <class T> T *field(const char *name) const { return page->findChild<T *>(QLatin1String(name)); }
    void type(const char *name, const QString &text) const { field<QLineEdit>(name)->setText(text); }
    void press(const char *name) const { field<QPushButton>(name)->click(); }
};

} // namespace

TEST_F(GamesPageFixture, EveryControlCarriesItsName)
{
    for (const char *name : {"Edit_NameIgri", "Edit_PutEXE", "Edit_PutVideo", "Edit_PrimIgri"})
        EXPECT_NE(field<QLineEdit>(name), nullptr) << name;
    for (const char *name :
         {"Button_PutEXE", "Button_PutVideo", "Button_Igri_Dobav", "Button_Igri_Korrk", "Button_Igri_Udal",
          "Button_Igri_Poisk", "Button_Igri_Spisok", "Button_PokVideoIgru", "Button_ZapIgru"}) {
        ASSERT_NE(field<QPushButton>(name), nullptr) << name;
        EXPECT_FALSE(field<QPushButton>(name)->text().isEmpty()) << name;
    }
    EXPECT_EQ(field<QComboBox>("Combo_GKIgri")->count(), 13);
    QTreeWidget *list = page->list();
    EXPECT_EQ(list->columnCount(), 15);
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Наименование"));
    EXPECT_EQ(list->headerItem()->text(14), QStringLiteral("Горячая клавиша"));
}

TEST_F(GamesPageFixture, AddChecksFocusAndRows)
{
    struct Row
    {
        QString name;
        QString video;
        bool added;
        const char *focus;
    };
    world.touch(QStringLiteral("v.avi"));
    const Row rows[] = {
        {QStringLiteral("ab"), QString(), false, "Edit_NameIgri"},
        {QStringLiteral("Tetris"), world.path(QStringLiteral("missing.avi")), false, "Edit_PutVideo"},
        {QStringLiteral("Tetris"), world.path(QStringLiteral("v.avi")), true, "Edit_NameIgri"},
        {QStringLiteral("TETRIS"), QString(), false, "Edit_NameIgri"}, // same name, other case
        {QString(250, QLatin1Char('L')), QString(), true, "Edit_NameIgri"},
    };
    int expectedRows = 0;
    for (const Row &r : rows) {
        type("Edit_NameIgri", r.name);
        type("Edit_PutVideo", r.video);
        const int warnings = int(world.prompter.warnings.size());
        press("Button_Igri_Dobav");
        expectedRows += r.added ? 1 : 0;
        EXPECT_EQ(page->list()->topLevelItemCount(), expectedRows) << r.name.toStdString();
        EXPECT_EQ(world.prompter.warnings.size(), warnings + (r.added ? 0 : 1)) << r.name.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), field<QWidget>(r.focus)) << r.name.toStdString();
    }
    EXPECT_EQ(page->selectedRow(), 1); // the new last row
    ASSERT_EQ(world.catalogue.save(), recordfile::WriteStatus::Ok);
    EXPECT_EQ(world.catalogue.games().at(1).Name.size(), 199); // cut when written
}

TEST_F(GamesPageFixture, CheckBoxSwitchesTheGameAndColumnClickSorts)
{
    world.addGame(QStringLiteral("Bravo"), QString()).GorKlv = 0;
    world.addGame(QStringLiteral("alpha"), QString()).GorKlv = 5;
    world.addGame(QStringLiteral("Charlie"), QString()).GorKlv = 1;
    page->refreshList();
    QSignalSpy changed(page.get(), &GamesPage::settingsChanged);
    page->list()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(world.catalogue.games().at(0).Ispolz);
    EXPECT_GE(changed.count(), 1);

    auto names = [this] {
        QStringList n;
        for (int i = 0; i < page->list()->topLevelItemCount(); ++i)
            n << page->list()->topLevelItem(i)->text(1);
        return n.join(QLatin1Char(','));
    };
    page->selectRow(2); // Charlie stays selected through the sorts
    Q_EMIT page->list()->header()->sectionClicked(1);
    EXPECT_EQ(names(), QStringLiteral("alpha,Bravo,Charlie"));
    Q_EMIT page->list()->header()->sectionClicked(1);
    EXPECT_EQ(names(), QStringLiteral("Charlie,Bravo,alpha"));
    Q_EMIT page->list()->header()->sectionClicked(14); // hot key: none counts after F12
    EXPECT_EQ(names(), QStringLiteral("Charlie,alpha,Bravo"));
    EXPECT_EQ(page->list()->topLevelItem(page->selectedRow())->text(1), QStringLiteral("Charlie"));
    EXPECT_EQ(page->list()->topLevelItem(0)->text(14), QStringLiteral("F1"));
    EXPECT_EQ(page->list()->topLevelItem(2)->checkState(0), Qt::Unchecked); // Bravo is still off
}

TEST_F(GamesPageFixture, FilePickerFolderRules)
{
    world.touch(QStringLiteral("game.exe"));
    QStringList starts;
    QString answer = world.path(QStringLiteral("game.exe"));
    page->setFileDialog([&](const QString &, const QString &dir, const QString &, const QString &) {
        starts << dir;
        return answer;
    });
    press("Button_PutEXE");
    EXPECT_EQ(starts.last(), world.dir.path()); // nothing yet: the data folder
    EXPECT_EQ(field<QLineEdit>("Edit_PutEXE")->text(), answer);
    EXPECT_EQ(page->lastFolder(), answer);
    press("Button_PutVideo"); // empty field: the folder of the last-used path
    EXPECT_EQ(starts.last(), world.dir.path());
    answer.clear(); // Cancel
    press("Button_PutEXE");
    EXPECT_EQ(field<QLineEdit>("Edit_PutEXE")->text(), QString()); // a cancelled dialog empties the field
    EXPECT_EQ(world.prompter.clicks, 6);
}
