#pragma once

#include "core/Order.h"

#include <QString>
#include <functional>

class CardHolder;
class DeviceDrivers;
class DriverObject;
class EventLog;
class Money;
class Prompter;

/// The settings the fiscal registrar's receipts and reports read.
struct FiscalSettings
{
    bool atolKind = true; // Radio_VibFisReg0 (ATOL) or Radio_VibFisReg1 (Shtrih-M)
    QString atolRegistrationPassword = QStringLiteral("1"); // kiosk.ini fiscal/atol_registration_password
    QString atolXReportPassword = QStringLiteral("29");     // kiosk.ini fiscal/atol_x_report_password
    QString atolZReportPassword = QStringLiteral("30");     // kiosk.ini fiscal/atol_z_report_password
    int shtrihOperatorPassword = 30;                        // kiosk.ini fiscal/shtrih_operator_password
    QString establishmentName;                              // Edit_Name_Zavd
    QString taxpayerNumber;                                 // Edit_INN_Zavd
    QString establishmentAddress;                           // Edit_Adr_Zavd
    bool cardsInUse = false;                                // CheckBox_IspDK
    bool printCardData = false;                             // CheckBox_PetDanDK
    bool lastLineOn = false;                                // CheckBox_PoslNadpB
    QString lastLine;                                       // Edit_PoslNadp
};

/// The fiscal registrar as the cash desk drives it (ATOL "AddIn.FprnM45" or Shtrih-M
/// "Addin.DrvFR"): the sale receipt of an order, the X and Z reports, cash in and out,
/// the driver's settings dialog. An ATOL error shows message 1059 with the device's
/// description and is logged (action 71); a Shtrih-M error is logged only; a driver that
/// cannot be reached shows message 1058 for receipts and the settings dialog and is
/// ignored by the cash operations. Nothing here undoes an order or a cash operation.
class FiscalRegistrar
{
public:
    using InvoiceText = std::function<QString(int32_t number)>;
    using FindClient = std::function<const CardHolder *(const QString &code)>;

    FiscalRegistrar(DeviceDrivers &drivers, EventLog &log, Prompter &prompter, const Money &money);

    void setSettings(const FiscalSettings &settings) { m_settings = settings; }
    const FiscalSettings &settings() const { return m_settings; }
    void setInvoiceText(InvoiceText text) { m_invoiceText = std::move(text); }
    void setFindClient(FindClient find) { m_findClient = std::move(find); }

    // The sale receipt of an order (step 10 of the order creation); true when registered.
    bool registerSale(const Order &order);
    bool xReport();              // count the cash
    bool zReport();              // close of the day
    bool cashOut(double amount); // withdrawal
    bool cashIn(double amount);  // deposit
    bool showProperties();       // Button_NastrDriver

    /// One printed line of a sale receipt: header lines are bold and centred.
    struct Line
    {
        QString text;
        bool header = false;
    };
    // The lines before the game lines (1 to 11) and the closing ones (13), as printed.
    QList<Line> headLines(const Order &order) const;
    QList<Line> tailLines() const;

private:
    enum class Outcome
    {
        Done,
        Failed,
        Unreachable
    };
    Outcome atolSale(DriverObject &d, const Order &order);
    Outcome shtrihSale(DriverObject &d, const Order &order);
    enum class CashOperation
    {
        XReport,
        ZReport,
        CashOut,
        CashIn
    };
    bool cashDeskOperation(CashOperation operation, double amount);
    Outcome atolOperation(DriverObject &d, CashOperation operation, double amount);
    Outcome shtrihOperation(DriverObject &d, CashOperation operation, double amount);
    bool atolCheck(DriverObject &d, std::optional<QVariant> result, Outcome &outcome);
    void shtrihError(DriverObject &d);
    void unreachable();

    DeviceDrivers &m_drivers;
    EventLog &m_log;
    Prompter &m_prompter;
    const Money &m_money;
    FiscalSettings m_settings;
    InvoiceText m_invoiceText;
    FindClient m_findClient;
};
