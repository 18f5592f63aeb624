#pragma once

#include <QString>
#include <cstdint>

/// The settings the order flow reads. The main window fills it from the settings
/// file and the installation settings; the flow itself never reads the settings file.
struct OrderSettings
{ // settings of the order flow
    enum class PaymentMoment : uint8_t
    {
        AfterPlay = 0,
        BeforePlay = 1,
        NoPayment = 2
    }; // Radio_ProizvOpl0/1/2

    QString dataFolder;      // folder of Istr.v17
    int roundingMode = 1;    // RadioBox1..6: step 0.01, 0.10, 1, 10, 100, 1000
    bool serverMode = false; // database mode: false local, true shared server database

    // discount cards
    bool CheckBox_IspDK = false;       // discount cards in use
    bool Check_IgrpoDK = false;        // play only with a discount card
    bool Check_ZapIgrMenAvans = false; // refuse the play when the advance does not cover the price
    bool growingDiscount = false;      // RadioBox_SkidDK2: the ladder gives the percent

    // payment
    bool CheckBox_IspSposOpl = false; // ask for the payment method
    PaymentMoment paymentMoment = PaymentMoment::AfterPlay;
    bool Check_RabAntiKafe = false; // hand game payments over to the anti-cafe program

    // receipts and mail
    bool Check_IspFisReg = false;      // register payments on the fiscal registrar
    int SpinEdit_KolCopChek = 0;       // copies of the paper receipt, 0..100
    bool Check_OtprEmailVV = false;    // e-mail about the played game
    bool mailSettingsComplete = false; // SMTP login, password, reply address and host all set

    // order history
    bool CheckBox_IstorZakz = true; // keep the order history
    int SpinEdit_IstorZakz = 60;    // days kept, 1..180

    // invoice numbers
    bool Check_Kol_SchetB = false; // print invoice numbers with fixed digits
    int SpinEdit_Kol_Schet = 6;    // the digits, 2..9; raised by invoiceText
};
