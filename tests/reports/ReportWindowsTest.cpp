#include "ReportTestUtil.h"
#include "reports/Receipt.h"
#include "reports/ReportRenderer.h"
#include "reports/ui/PeriodDialog.h"
#include "reports/ui/ReportDesigner.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace reporttest;

TEST(PeriodDialog, ModesShowTheirControls)
{
    const ReportPeriod p{serial(2024, 3, 1, 9, 30), serial(2024, 3, 5, 18), ReportPeriod::CashDayBox, false};
    const double now = serial(2024, 3, 5, 14, 20);
    struct Case
    {
        int mode;
        bool radios, cashBox;
    };
    for (const Case c : {Case{1, true, false}, Case{0, false, true}, Case{7, false, false}}) {
        PeriodDialog dialog(c.mode, p, {}, now);
        auto *days = dialog.findChild<QRadioButton *>(QStringLiteral("RadioButton_TD1"));
        ASSERT_NE(days, nullptr);
        EXPECT_EQ(!days->isHidden() && !days->parentWidget()->isHidden(), c.radios) << c.mode;
        EXPECT_EQ(!dialog.CheckBox_TD4->isHidden(), c.cashBox) << c.mode;
        EXPECT_TRUE(dialog.CheckBox_PokVseComp->isHidden()); // local mode
        EXPECT_EQ(dialog.DateEdit_S->text(), QStringLiteral("01.03.2024"));
        EXPECT_EQ(dialog.TimeEdit_S->text(), QStringLiteral("09:30"));
        if (c.mode == 1) {
            EXPECT_TRUE(days->isChecked()); // the cash-days box value selects days
        }
    }
    PeriodDialog server(0, p, {true, 3}, now);
    EXPECT_FALSE(server.CheckBox_PokVseComp->isHidden());
}

TEST(PeriodDialog, EnterReadsTheFieldsAndTheGrouping)
{
    const double now = serial(2024, 3, 5, 14, 20);
    PeriodDialog dialog(1, {serial(2024, 3, 1), serial(2024, 3, 5), 1, false}, {}, now);
    dialog.findChild<QRadioButton *>(QStringLiteral("RadioButton_TD4"))->setChecked(true);
    EXPECT_FALSE(dialog.TimeEdit_S->isEnabled()); // cash days have their own times
    dialog.findChild<QRadioButton *>(QStringLiteral("RadioButton_TD5"))->setChecked(true);
    EXPECT_TRUE(dialog.TimeEdit_S->isEnabled());
    dialog.DateEdit_S->setText(QStringLiteral("31.02.2024")); // no such day
    dialog.TimeEdit_PO->setText(QStringLiteral("23:15"));
    dialog.findChild<QPushButton *>(QStringLiteral("Button_Vvesti"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.period().start, serial(2024, 3, 4));
    EXPECT_NEAR(dialog.period().end, serial(2024, 3, 5, 23, 15), 1e-6);
    EXPECT_EQ(dialog.period().grouping, int(ReportPeriod::Hours));

    PeriodDialog plain(0, {serial(2024, 3, 1), serial(2024, 3, 5), 1, false}, {}, now);
    plain.CheckBox_TD4->setChecked(true);
    QTest::mouseDClick(plain.DateEdit_S, Qt::LeftButton);
    EXPECT_EQ(plain.DateEdit_S->text(), QStringLiteral("05.03.2024")); // copied from the other date
    plain.findChild<QPushButton *>(QStringLiteral("Button_Vvesti"))->click();
    EXPECT_EQ(plain.period().grouping, int(ReportPeriod::CashDayBox));
}

TEST(ReportPreview, OpensWithTheFirstPagesDrawnOnly)
{
    ReportTemplate t;
    ReportBand b{ReportBandKind::MasterData, 100, QStringLiteral("rows"), false, {}};
    ReportObject o;
    o.name = QStringLiteral("Cell");
    o.rect = QRectF(0, 0, 300, 100);
    o.text = QStringLiteral("[rows.\"n\"]");
    b.objects.append(o);
    t.bands.append(b);
    Report r(t);
    r.setDataSet(ReportDataSet(
        QStringLiteral("rows"), {QStringLiteral("n")}, [] { return 100; },
        [](int row, const QString &) { return QString::number(row); }));
    ReportPreviewWindow window(ReportRenderer::prepare(r));
    ASSERT_EQ(window.pageCount(), 10);
    EXPECT_TRUE(window.isPageRendered(0));
    EXPECT_FALSE(window.isPageRendered(9));
    window.showPage(9);
    EXPECT_TRUE(window.isPageRendered(9));
    window.setZoom(2.0);
    EXPECT_FALSE(window.isPageRendered(0) && window.isPageRendered(9));
    QTemporaryDir dir;
    EXPECT_TRUE(window.savePdf(dir.filePath(QStringLiteral("p.pdf"))));
}

TEST(ReportDesignerWindow, EditsSavesAndLoads)
{
    ReportSettings settings;
    const ReportFormat format = ReportFormat::plain();
    QTemporaryDir dir;
    Receipt receipt(settings, format, nullptr, dir.path());
    ReportDesigner designer(receipt.report().layout(), {}, {QStringLiteral("Nchet")});
    ASSERT_TRUE(designer.selectObject(QStringLiteral("Memo3")));
    designer.moveSelected(QPointF(10, 12));
    designer.resizeSelected(QSizeF(120, 40));
    EXPECT_EQ(designer.layout().findObject(QStringLiteral("Memo3"))->rect, QRectF(10, 12, 120, 40));
    designer.addText();
    const ReportObject *added = designer.selectedObject();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text, QStringLiteral("[Nchet]"));
    const QString addedName = added->name;
    EXPECT_FALSE(designer.previewImage().isNull());

    const QString path = dir.filePath(QStringLiteral("designed.xml"));
    ASSERT_TRUE(designer.saveFile(path));
    ReportDesigner other(ReportTemplate{}, {}, {});
    ASSERT_TRUE(other.loadFile(path));
    EXPECT_EQ(other.layout().toXml(), designer.layout().toXml());
    ASSERT_TRUE(other.selectObject(addedName));
    other.deleteSelected();
    EXPECT_EQ(other.layout().findObject(addedName), nullptr);

    // the designed file serves as the receipt template
    EXPECT_EQ(receipt.loadTemplate(path), path);
    EXPECT_EQ(receipt.report().layout().findObject(QStringLiteral("Memo3"))->rect, QRectF(10, 12, 120, 40));
}
