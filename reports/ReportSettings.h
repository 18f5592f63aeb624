#pragma once

#include <QString>
#include <functional>

/// The settings the reports and receipts read; the main window fills it from the
/// settings it keeps.
struct ReportSettings
{
    // output
    bool Print_Y = false;        // reports to the report printer (Print_N: to the screen)
    QString reportPrinter;       // Button_PrinterOtchet; empty = the default printer
    QString receiptPrinter;      // Button_PrinterChek; empty = the default printer
    int SpinEdit_KolCopChek = 1; // receipt copies, 0..100
    QString EditF_Chek;          // receipt template file; empty = built-in
    QString closeOfCashTemplate; // close-of-cash template file (Button_Fail_ZK); empty = built-in
    QString reportFont;          // FontComboBox_ShriftOtch family; empty = none chosen

    // establishment
    QString Edit_Name_Firm;     // company name
    QString Edit_Name_Zavd;     // establishment name
    QString Edit_INN_Zavd;      // taxpayer number
    QString Edit_Adr_Zavd;      // establishment address
    QString DOLZN1, FIO_DOLZN1; // staff position and holder 1
    QString DOLZN2, FIO_DOLZN2; // 2
    QString DOLZN3, FIO_DOLZN3; // 3

    // receipt
    bool CheckBox_PoslNadpB = false;              // print a last line
    QString Edit_PoslNadp;                        // its text
    bool CheckBox_Dob_DE = false;                 // add the currency unit to prices
    QString currencyUnit = QStringLiteral("руб"); // the unit's text
    bool CheckBox_PetDanDK = false;               // card line even without a card
    bool CheckBox_IspSposOpl = false;             // payment method choice in use
    bool cardsInUse = false;                      // discount cards in use
    bool serverMode = false;                      // database in server mode
    bool handOverMode = false;                    // hand-over mode of the orders

    // periods
    bool CheckBox_DiapVrem = true;    // ask for a time range first
    int SpinEdit_NachRab = 10;        // working day start hour
    int SpinEdit_KonRab = 23;         // working day end hour
    bool CheckBox_PokVseComp = false; // show all workstations
};

/// Money texts and the invoice number form, from the cash desk's helpers.
struct ReportFormat
{
    std::function<QString(double)> amountText;           // text of a rounded amount (SummText)
    std::function<double(double)> roundAmount;           // the money rounding (OkrugSumm)
    std::function<QString(const QString &)> invoiceText; // printed invoice number (TextScheta)

    // Two decimals, no invoice padding: what the tests and a bare set-up use.
    static ReportFormat plain();
};
