#include "ReportTestUtil.h"
#include "reports/Report.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportTemplate.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;

TEST(ReportVariables, QuotedTextsRoundTrip)
{
    struct Case
    {
        QString text;
        QString expression;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), QStringLiteral("'plain'")},
        {QString(), QStringLiteral("''")},
        {QStringLiteral("Кафе 'Луна'"), QStringLiteral("'Кафе ''Луна'''")},
        {QStringLiteral("'"), QStringLiteral("''''")},
        {QStringLiteral("a''b"), QStringLiteral("'a''''b'")},
        {QStringLiteral("[not an expression]"), QStringLiteral("'[not an expression]'")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Report::quoted(c.text), c.expression);
        QString back;
        ASSERT_TRUE(Report::unquote(c.expression, back)) << c.expression.toStdString();
        EXPECT_EQ(back, c.text);
    }
    for (const QString &bad :
         {QStringLiteral("'a'b'"), QStringLiteral("abc"), QStringLiteral("'"), QStringLiteral("'abc")}) {
        QString back;
        EXPECT_FALSE(Report::unquote(bad, back)) << bad.toStdString();
    }
}

TEST(ReportVariables, ExpandsVariablesFieldsAndLeavesPageNumbers)
{
    Report r;
    r.setText(QStringLiteral("Name_Zavd"), QStringLiteral("O'Brien's"));
    r.setVariable(QStringLiteral("alias"), QStringLiteral("name_zavd")); // a variable naming another
    r.setVariable(QStringLiteral("loop"), QStringLiteral("loop"));
    r.setDataSet(ReportDataSet(
        QStringLiteral("ds"), {QStringLiteral("Naim")}, [] { return 2; },
        [](int row, const QString &) { return QStringLiteral("row%1").arg(row); }));
    const QHash<QString, int> rows{{QStringLiteral("ds"), 1}};
    EXPECT_EQ(r.expand(QStringLiteral("[NAME_ZAVD] / [alias]"), rows),
              QStringLiteral("O'Brien's / O'Brien's"));
    EXPECT_EQ(r.expand(QStringLiteral("<[DS.\"naim\"]>"), rows), QStringLiteral("<row1>"));
    EXPECT_EQ(r.expand(QStringLiteral("[unknown]|[ds.\"nope\"]|[Page#] of [TotalPages#]"), rows),
              QStringLiteral("||[Page#] of [TotalPages#]"));
    EXPECT_EQ(r.expand(QStringLiteral("open [bracket"), rows), QStringLiteral("open [bracket"));
    EXPECT_EQ(r.variable(QStringLiteral("loop")), QStringLiteral("loop")); // stops, does not hang
}

TEST(ReportDataSet, FieldsWithoutRegardToCaseAndRangesGiveEmpty)
{
    QStringList asked;
    ReportDataSet d(
        QStringLiteral("frxUserDataSet_Kl"), {QStringLiteral("NChet"), QStringLiteral("FIO")},
        [] { return 3; },
        [&asked](int row, const QString &field) {
            asked.append(field);
            return field + QString::number(row);
        });
    struct Case
    {
        int row;
        QString field;
        QString expected;
    };
    const Case cases[] = {
        {0, QStringLiteral("NChet"), QStringLiteral("NChet0")},
        {1, QStringLiteral("nchet"), QStringLiteral("NChet1")},
        {2, QStringLiteral("  fio "), QStringLiteral("FIO2")},
        {2, QStringLiteral("FIO "), QStringLiteral("FIO2")},
        {3, QStringLiteral("FIO"), QString()}, // past the last record
        {-1, QStringLiteral("FIO"), QString()},
        {0, QStringLiteral("Avans"), QString()}, // not declared
    };
    for (const Case &c : cases)
        EXPECT_EQ(d.value(c.row, c.field), c.expected) << c.field.toStdString() << " row " << c.row;
    // the program's callback only ever sees the declared spelling
    EXPECT_EQ(asked, (QStringList{QStringLiteral("NChet"), QStringLiteral("NChet"), QStringLiteral("FIO"),
                                  QStringLiteral("FIO")}));
}

namespace {

ReportTemplate listTemplate()
{
    ReportTemplate t;
    ReportBand header{ReportBandKind::PageHeader, 30, {}, false, {}};
    ReportObject h;
    h.name = QStringLiteral("Head");
    h.rect = QRectF(0, 0, 300, 20);
    h.text = QStringLiteral("Page [Page#] of [TotalPages#]");
    header.objects.append(h);
    ReportBand data{ReportBandKind::MasterData, 20, QStringLiteral("rows"), true, {}};
    ReportObject a;
    a.name = QStringLiteral("Name");
    a.rect = QRectF(0, 0, 80, 20);
    a.text = QStringLiteral("[rows.\"Text\"]");
    a.stretch = true;
    a.framed = true;
    ReportObject b = a;
    b.name = QStringLiteral("Num");
    b.rect = QRectF(80, 0, 60, 20);
    b.text = QStringLiteral("[rows.\"N\"]");
    data.objects = {a, b};
    ReportBand footer{ReportBandKind::PageFooter, 20, {}, false, {}};
    ReportObject line;
    line.kind = ReportObjectKind::Line;
    line.name = QStringLiteral("Rule");
    line.rect = QRectF(0, 2, 700, 0);
    footer.objects.append(line);
    t.bands = {header, data, footer};
    return t;
}

} // namespace

TEST(ReportLayout, PagesRepeatHeadersAndStretchCellsToTheTallest)
{
    QStringList texts;
    for (int i = 0; i < 120; ++i)
        texts.append(i == 5
                         ? QStringLiteral("a very long name that has to wrap over several lines of its cell")
                         : QStringLiteral("x%1").arg(i));
    Report r(listTemplate());
    r.setDataSet(ReportDataSet(
        QStringLiteral("rows"), {QStringLiteral("Text"), QStringLiteral("N")},
        [&] { return int(texts.size()); },
        [&](int row, const QString &f) {
            return f == QLatin1String("N") ? QString::number(row) : texts[row];
        }));
    const PreparedReport p = ReportRenderer::prepare(r);
    // 120 rows of 20 px and more do not fit on one A4 page (about 1047 px high)
    ASSERT_GE(p.pages.size(), 3);
    const double bottom = ReportTemplate::mmToPx(297 - 10);
    for (const PreparedPage &page : p.pages) {
        int heads = 0, rules = 0;
        for (const PlacedItem &it : page.items) {
            heads += it.name == QLatin1String("Head");
            rules += it.name == QLatin1String("Rule");
            EXPECT_LE(it.rect.bottom(), bottom + 0.01) << it.name.toStdString();
        }
        EXPECT_EQ(heads, 1);
        EXPECT_EQ(rules, 1);
    }
    const auto names = findAll(p, QStringLiteral("Name"));
    const auto nums = findAll(p, QStringLiteral("Num"));
    ASSERT_EQ(names.size(), 120);
    ASSERT_EQ(nums.size(), 120);
    EXPECT_GT(names[5]->rect.height(), 40);                            // the long name wrapped
    EXPECT_DOUBLE_EQ(nums[5]->rect.height(), names[5]->rect.height()); // its neighbour followed
    EXPECT_DOUBLE_EQ(names[6]->rect.top(), names[5]->rect.bottom());   // the next row moved down
    EXPECT_DOUBLE_EQ(names[4]->rect.height(), 20);
}

TEST(ReportTemplateXml, SaveAndLoadRoundTrip)
{
    ReportTemplate t = listTemplate();
    t.page = {148, 210, 5, 6, 7, 8};
    ReportObject pic;
    pic.kind = ReportObjectKind::Picture;
    pic.name = QStringLiteral("Logo");
    pic.rect = QRectF(1.5, 2.25, 40, 30);
    pic.picture = QImage(4, 3, QImage::Format_ARGB32);
    pic.picture.fill(QColor(10, 200, 30));
    ReportObject chart;
    chart.kind = ReportObjectKind::Chart;
    chart.name = QStringLiteral("Chart");
    chart.rect = QRectF(0, 40, 500, 200);
    chart.dataSet = QStringLiteral("rows");
    chart.captionField = QStringLiteral("Text");
    chart.valueField = QStringLiteral("N");
    ReportObject text;
    text.name = QStringLiteral("Memo1");
    text.rect = QRectF(3.78, 95.59, 268.35, 18.9);
    text.text = QStringLiteral("Скидка  [procent]%  <&> \"q\" [ds.\"F\"]");
    text.fontFamily = QStringLiteral("DejaVu Serif");
    text.fontSize = 15;
    text.bold = true;
    text.italic = true;
    text.align = Qt::AlignRight | Qt::AlignBottom;
    text.wordWrap = false;
    text.visible = false;
    t.bands.append(ReportBand{ReportBandKind::Footer, 260.5, {}, true, {pic, chart, text}});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xml"));
    ASSERT_TRUE(t.save(path));
    auto back = ReportTemplate::load(path);
    ASSERT_TRUE(back) << back.error().toStdString();
    EXPECT_EQ(back->toXml(), t.toXml());
    EXPECT_DOUBLE_EQ(back->page.widthMm, 148);
    EXPECT_DOUBLE_EQ(back->page.bottomMm, 8);
    ASSERT_EQ(back->bands.size(), 4);
    EXPECT_EQ(back->bands[1].dataSet, QStringLiteral("rows"));
    EXPECT_TRUE(back->bands[3].stretch);
    const ReportObject *m = back->findObject(QStringLiteral("memo1"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text, text.text);
    EXPECT_EQ(m->rect, text.rect);
    EXPECT_EQ(m->fontFamily, text.fontFamily);
    EXPECT_EQ(m->fontSize, 15);
    EXPECT_TRUE(m->bold && m->italic && !m->wordWrap && !m->visible);
    EXPECT_EQ(m->align, Qt::AlignRight | Qt::AlignBottom);
    const ReportObject *l = back->findObject(QStringLiteral("Logo"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->picture.pixelColor(2, 1), QColor(10, 200, 30));
    const ReportObject *c = back->findObject(QStringLiteral("Chart"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->valueField, QStringLiteral("N"));
}

TEST(ReportTemplateXml, RejectsBrokenFiles)
{
    const char *bad[] = {
        "",
        "<notareport/>",
        "<report><band kind=\"Nonsense\" height=\"1\"/></report>",
        "<report><band kind=\"Footer\" height=\"x\"/></report>",
        "<report><text name=\"outside a band\"/></report>",
        "<report><band kind=\"Footer\" height=\"1\"><text>unclosed</band></report>",
    };
    for (const char *xml : bad)
        EXPECT_FALSE(ReportTemplate::fromXml(QByteArray(xml))) << xml;
    EXPECT_FALSE(ReportTemplate::load(QStringLiteral("/nonexistent/file.xml")));
}

TEST(ReportLayout, TitleComesBeforeThePageHeaderOnTheFirstPageOnly)
{
    ReportTemplate t = listTemplate();
    ReportObject title;
    title.name = QStringLiteral("Title");
    title.rect = QRectF(0, 0, 300, 40);
    title.text = QStringLiteral("T");
    t.bands.prepend(ReportBand{ReportBandKind::ReportTitle, 50, {}, false, {title}});
    Report r(t);
    r.setDataSet(ReportDataSet(
        QStringLiteral("rows"), {QStringLiteral("Text")}, [] { return 80; },
        [](int row, const QString &) { return QString::number(row); }));
    const PreparedReport p = ReportRenderer::prepare(r);
    ASSERT_GE(p.pages.size(), 2);
    const double top = ReportTemplate::mmToPx(10);
    auto on = [&p](int page, const char *name) -> const PlacedItem * {
        for (const PlacedItem &it : p.pages[page].items)
            if (it.name == QLatin1String(name))
                return &it;
        return nullptr;
    };
    ASSERT_TRUE(on(0, "Title") && on(0, "Head") && on(1, "Head"));
    EXPECT_DOUBLE_EQ(on(0, "Title")->rect.top(), top);
    EXPECT_DOUBLE_EQ(on(0, "Head")->rect.top(), top + 50);
    EXPECT_DOUBLE_EQ(on(1, "Head")->rect.top(), top);
    EXPECT_EQ(on(1, "Title"), nullptr);
    EXPECT_DOUBLE_EQ(on(0, "Name")->rect.top(), top + 80); // rows under the header
}
