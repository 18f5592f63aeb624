#pragma once

#include <QChar>
#include <QString>

/// Money arithmetic of the hall: rounding to the rounding step, the text form of
/// amounts and the reading of typed amounts.
class Money
{
public:
    // mode: 1..6 = step 0.01, 0.10, 1, 10, 100, 1000 (RadioBox1 .. RadioBox6).
    // decimalSeparator: the system's decimal separator, used for text and reading.
    explicit Money(int mode = 1, QChar decimalSeparator = systemDecimalSeparator());

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    QChar decimalSeparator() const { return m_separator; }

    double roundAmount(double amount) const;       // amount rounded to the step (OkrugSumm)
    QString amountText(double amount) const;       // text form of the rounded amount (SummText)
    double parseAmount(const QString &text) const; // |typed amount|, or -1 when not a number (SummIzTexta)
    QString pointForm(double amount) const;        // amountText with its first comma as a point

    // Reads a number the way the system format settings do; false when it is none.
    bool readNumber(const QString &text, double &value) const;

    static QChar systemDecimalSeparator();

private:
    int m_mode;
    QChar m_separator;
};
