#include "access/AdministratorList.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"

#include <gtest/gtest.h>

namespace {

QString duplicate(const char *name)
{
    return Msg(msg::StaffOrPassword) + QStringLiteral(" - ") + QString::fromUtf8(name) +
           QStringLiteral(" - ") + Msg(msg::StaffAlreadyListed);
}

TEST(AdministratorListTest, AddChecksNamePasswordAndDuplicates)
{
    QList<Administrator> list;
    AdministratorList admins(list);
    ASSERT_EQ(admins.add(QStringLiteral("  O'Brien Ann "), QStringLiteral("12a34")), QString());
    EXPECT_EQ(list.last(), (Administrator{0, QStringLiteral("OBrien Ann"), QStringLiteral("1234"), true}));

    struct Row
    {
        const char *name;
        const char *password;
        QString error;
    };
    const Row rows[] = {
        {"", "99", Msg(msg::StaffNameMissing)},
        {"Bob", "x", Msg(msg::StaffNameMissing)}, // no digits
        {"'' ", "99", Msg(msg::StaffNameMissing)},
        {"obrien ANN", "99", duplicate("OBrien Ann")}, // same name, upper-cased
        {"Bob", "1234", duplicate("OBrien Ann")},      // two administrators cannot share a password
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(admins.add(QString::fromUtf8(row.name), QString::fromUtf8(row.password)), row.error);
        EXPECT_EQ(list.size(), 1);
    }
}

TEST(AdministratorListTest, EditChecksOtherRowsOnlyAndRemoveSelectsTheNextRow)
{
    QList<Administrator> list{{7, QStringLiteral("Ann"), QStringLiteral("1"), false},
                              {8, QStringLiteral("Bob"), QStringLiteral("2"), false},
                              {9, QStringLiteral("Cid"), QStringLiteral("3"), false}};
    AdministratorList admins(list);
    EXPECT_EQ(admins.edit(1, QStringLiteral("Bob"), QStringLiteral("22")), QString()); // its own name is fine
    EXPECT_EQ(list[1], (Administrator{8, QStringLiteral("Bob"), QStringLiteral("22"), true}));
    EXPECT_EQ(admins.edit(1, QStringLiteral("Bob"), QStringLiteral("3")), duplicate("Cid"));
    EXPECT_EQ(list[1].Parol, QStringLiteral("22"));
    EXPECT_EQ(admins.edit(-1, QStringLiteral("Dan"), QStringLiteral("4")), QString()); // no row: adds
    EXPECT_EQ(list.size(), 4);

    EXPECT_EQ(admins.removeQuestion(0), Msg(msg::AskDeleteStaff) + QStringLiteral(" Ann ?"));
    EXPECT_EQ(admins.remove(3), 2); // the last row: the new last row
    EXPECT_EQ(admins.remove(0), 0); // the same row number
    EXPECT_EQ(list.first().Naim, QStringLiteral("Bob"));
    EXPECT_EQ(admins.findByPassword(QStringLiteral("3")), 1);
    EXPECT_EQ(admins.findByPassword(QString()), -1);
    EXPECT_EQ(admins.remove(0), 0);
    EXPECT_EQ(admins.remove(0), -1);
}

} // namespace
