// Showing and printing a saved workbook: the desktop's opener, LibreOffice's print runs
// (a stand-in program records its arguments), no LibreOffice, a print that fails.
#include "reports/WorkbookOutput.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "support/ApplicationEnvironment.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const auto *const g_env = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QCoreApplication>);

// A stand-in for soffice: appends its arguments as one line to `log`, exits with `code`.
QString fakeOffice(const QTemporaryDir &dir, int code)
{
    const QString path = dir.filePath(QStringLiteral("soffice"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\nexit %2\n")
                .arg(dir.filePath(QStringLiteral("runs.txt")))
                .arg(code)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList runs(const QTemporaryDir &dir)
{
    QFile f(dir.filePath(QStringLiteral("runs.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(WorkbookOutput, PrintsEachCopyThroughLibreOffice)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    WorkbookOutput out(prompter);
    out.setOfficeProgram(fakeOffice(dir, 0));
    out.print(QStringLiteral("/tmp/Закрытие кассового дня 14.12.2026.xlsx"), QStringLiteral("KioskPdf"), 2);
    ASSERT_TRUE(out.waitForPrinting(20000));
    const QStringList r = runs(dir);
    ASSERT_EQ(r.size(), 2);
    for (const QString &line : r) {
        EXPECT_TRUE(line.contains(QStringLiteral("--headless")));
        EXPECT_TRUE(
            line.endsWith(QStringLiteral("--pt KioskPdf /tmp/Закрытие кассового дня 14.12.2026.xlsx")));
    }
    // Without a report printer: the default printer.
    out.print(QStringLiteral("/tmp/day.xlsx"), {}, 0);
    ASSERT_TRUE(out.waitForPrinting(20000));
    EXPECT_TRUE(runs(dir).last().endsWith(QStringLiteral("-p /tmp/day.xlsx")));
    EXPECT_TRUE(prompter.warnings.isEmpty());
}

TEST(WorkbookOutput, AFailedPrintIsToldOncePerRun)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    WorkbookOutput out(prompter);
    out.setOfficeProgram(fakeOffice(dir, 1));
    for (int i = 0; i < 2; ++i) {
        out.print(QStringLiteral("/tmp/day.xlsx"), QStringLiteral("Nowhere"), 1);
        ASSERT_TRUE(out.waitForPrinting(20000));
    }
    EXPECT_EQ(prompter.warnings, QStringList{Msg(msg::NoPrinterInstalled)});
}

TEST(WorkbookOutput, WithoutLibreOfficeOrAnOpenerTheWorkbookIsKeptAndNamed)
{
    ScriptedPrompter prompter;
    WorkbookOutput out(prompter);
    out.setOfficeProgram({});
    out.print(QStringLiteral("/tmp/day.xlsx"), {}, 1);
    out.setOpener([](const QString &) { return false; });
    out.show(QStringLiteral("/tmp/day.xlsx"));
    EXPECT_EQ(prompter.warnings,
              (QStringList{Msg(msg::WorkbookPrintNeedsOffice) + QStringLiteral(" /tmp/day.xlsx"),
                           Msg(msg::NoSpreadsheetProgram) + QStringLiteral("\n/tmp/day.xlsx")}));
}

} // namespace
