#include "reports/Receipt.h"

#include "core/EventLog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "reports/ReportCommon.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr double kStandardDateTime = 9999; // DT_Opl from here on is a real moment

const QString kDataSet = QStringLiteral("frxUserDataSet_Chek");

} // namespace

Receipt::Receipt(const ReportSettings &settings, const ReportFormat &format, EventLog *log,
                 QString dataFolder)
    : m_settings(settings), m_format(format), m_log(log), m_dataFolder(std::move(dataFolder)),
      m_report(builtInTemplate())
{
    m_report.setDataSet(lineDataSet(&m_current, m_format));
}

ReportTemplate Receipt::builtInTemplate()
{
    auto t = ReportTemplate::load(QStringLiteral(":/reports/receipt.xml"));
    Q_ASSERT(t);
    return t ? *t : ReportTemplate();
}

QString Receipt::templatePath(const QString &EditF_Chek, const QString &dataFolder)
{
    const QString name = EditF_Chek.trimmed();
    if (name.isEmpty())
        return QString();
    if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')))
        return QDir(dataFolder).filePath(name);
    return name;
}

QString Receipt::storedTemplateName(const QString &chosenPath, const QString &dataFolder)
{
    const QFileInfo chosen(chosenPath);
    const QString folder = QDir::cleanPath(chosen.absolutePath());
    if (folder.compare(QDir::cleanPath(QDir(dataFolder).absolutePath()), Qt::CaseInsensitive) == 0)
        return chosen.fileName();
    return chosenPath;
}

QString Receipt::loadTemplate(const QString &EditF_Chek)
{
    const QString path = templatePath(EditF_Chek, m_dataFolder);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        if (auto t = ReportTemplate::load(path)) {
            m_report.setLayout(*t);
            return EditF_Chek;
        }
    }
    m_report.setLayout(builtInTemplate());
    return QString();
}

ReportDataSet Receipt::lineDataSet(const Order *const *order, const ReportFormat &format)
{
    const QStringList fields = {QStringLiteral("NameIgr"), QStringLiteral("VremIgr"),
                                QStringLiteral("KolIgr"), QStringLiteral("Cena"), QStringLiteral("Summa")};
    auto count = [order] { return *order ? int((*order)->PLKIgri.size()) : 0; };
    auto value = [order, &format](int row, const QString &field) -> QString {
        const OrderLine &g = (*order)->PLKIgri.at(row);
        if (field == QLatin1String("NameIgr"))
            return g.NameIgri;
        if (field == QLatin1String("VremIgr"))
            return g.VremIgr > 0 ? QString::number(g.VremIgr) + QLatin1Char(' ') + Msg(msg::Seconds)
                                 : QString();
        if (field == QLatin1String("KolIgr"))
            return QString::number(g.Kol);
        if (field == QLatin1String("Cena"))
            return reportcommon::money(format, g.Stoim);
        return reportcommon::money(format, g.Kol * g.Stoim); // Summa
    };
    return ReportDataSet(kDataSet, fields, count, value);
}

void Receipt::fillVariables(Report &r, const Order &o, const ReportSettings &s, const ReportFormat &f)
{
    auto amount = [&](double x) { return reportcommon::moneyWithUnit(s, f, x); };
    r.setText(QStringLiteral("summa3"), amount(0));
    r.setText(QStringLiteral("summa4"), amount(0));
    r.setText(QStringLiteral("Koplate"), amount(0));
    r.setText(QStringLiteral("Name_Predpr"), s.Edit_Name_Firm);
    r.setText(QStringLiteral("Name_Zavd"), s.Edit_Name_Zavd);
    r.setText(QStringLiteral("INN_Zavd"), s.Edit_INN_Zavd);
    r.setText(QStringLiteral("Adr_Zavd"), s.Edit_Adr_Zavd);
    r.setText(QStringLiteral("FIOAdm"), o.Naim_Adm);
    r.setObjectVisible(QStringLiteral("Memo20"), !o.Naim_Adm.isEmpty());
    r.setText(QStringLiteral("Nchet"),
              f.invoiceText ? f.invoiceText(QString::number(o.NChet)) : QString::number(o.NChet));
    r.setText(QStringLiteral("FIO"), o.FIO);
    r.setText(QStringLiteral("times"), reportcommon::formatSerial(o.DT_Opl, QStringLiteral("hh:mm")));
    r.setText(QStringLiteral("datas"), reportcommon::longDate(o.DT_Opl));
    r.setText(QStringLiteral("DatOpl"),
              o.DT_Opl >= kStandardDateTime
                  ? reportcommon::formatSerial(o.DT_Opl, QStringLiteral("dd.MM.yyyy H:mm:ss"))
                  : QString());
    const QString fiodk = o.FIO.isEmpty() ? (Msg(msg::Visitor) + QLatin1Char(' ') + o.Kod).trimmed() : o.FIO;
    r.setText(QStringLiteral("FIODK"), fiodk);
    r.setText(QStringLiteral("KodDK"), o.Kod);
    r.setText(QStringLiteral("AdresDK"), QString());
    r.setText(QStringLiteral("TelDK"), QString());
    r.setText(QStringLiteral("EmailDK"), QString());
    r.setText(QStringLiteral("summa3"), amount(o.Stoim));
    r.setText(QStringLiteral("procent"), QString::number(o.Skidka));
    r.setText(QStringLiteral("summa4"), amount(o.SumSk));
    const bool hasCard = !o.Kod.isEmpty();
    r.setObjectVisible(QStringLiteral("Memo18"),
                       o.Skidka != 0 || (s.serverMode && s.handOverMode && hasCard));
    r.setObjectVisible(QStringLiteral("Memo19"), s.CheckBox_PetDanDK ? (s.cardsInUse || hasCard) : hasCard);
    r.setText(QStringLiteral("summaA"), amount(o.Avans));
    r.setText(QStringLiteral("Koplate"), amount(o.StoimItg));
    r.setText(QStringLiteral("Nal"), amount(o.Nalich));
    r.setObjectVisible(QStringLiteral("Memo16"), s.CheckBox_IspSposOpl && o.Nalich >= 0.01);
    r.setText(QStringLiteral("Sdacha"), amount(o.Sdacha));
    r.setObjectVisible(QStringLiteral("Memo30"), o.Sdacha >= 0.01);
    r.setText(QStringLiteral("poslednya_nadpis"), s.CheckBox_PoslNadpB ? s.Edit_PoslNadp : QString());
}

void Receipt::fill(const Order &order)
{
    m_order = order;
    m_current = &m_order;
    m_report.setDataSet(lineDataSet(&m_current, m_format));
    fillVariables(m_report, m_order, m_settings, m_format);
    m_report.setName(Msg(msg::Receipt));
    m_report.setFontFamily(QString());
}

PreparedReport Receipt::prepare(const Order &order)
{
    fill(order);
    return ReportRenderer::prepare(m_report);
}

Result<bool> Receipt::printOrderReceipt(const Order &order, bool print, Report *listing)
{
    if (!print) {
        if (listing)
            fillVariables(*listing, order, m_settings, m_format);
        return true;
    }
    const PreparedReport prepared = prepare(order);
    // withdrawals and deposits print whatever the count; a count of 0 gives one copy
    const int copies = qMax(1, m_settings.SpinEdit_KolCopChek);
    auto printed = ReportOutput::toPrinter(prepared, m_settings.receiptPrinter, copies);
    if (!printed)
        return printed;
    if (m_log)
        m_log->logEvent(ActionCode::ReceiptPrinted, LogObject::Orders, order.ID);
    return true;
}

Result<bool> Receipt::printForOrder(const Order &order)
{
    if (m_settings.SpinEdit_KolCopChek <= 0)
        return false;
    return printOrderReceipt(order, true);
}
