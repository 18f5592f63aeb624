#pragma once

#include "cashdesk/DriverObject.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

/// The common part of the device emulators shipped with the program: named properties
/// (case-insensitive), a journal an operator can open (plain text, one block per
/// receipt or report, with the calls that made it), the device's day counters kept
/// beside the journal, and the switches that make it fail:
///   FailCode    a result code every matching call returns (0: no failure)
///   FailOn      the method that fails ("" or "*": every method)
///   Unreachable true: every property and call fails as if the device were gone
///   JournalFile where the journal is written (its counters in <JournalFile>.state)
class EmulatedDevice : public DriverObject
{
public:
    explicit EmulatedDevice(QString programmaticId);

    bool setProperty(const QString &name, const QVariant &value) override;
    std::optional<QVariant> property(const QString &name) override;
    std::optional<QVariant> call(const QString &method) override;

protected:
    // Declares a property with its starting value (the case of `name` is how it is shown).
    void declare(const QString &name, const QVariant &value);
    // Declares the methods the device has (ShowProperties is every device's).
    void declareMethods(const QStringList &names);
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);
    // Runs a method the device has (name lower-case); nothing when it has no such method.
    virtual std::optional<int> invoke(const QString &method) = 0;
    // Sets the device's result after a method: its code and description.
    virtual void setResult(int code, const QString &description) = 0;
    // Appends a block to the journal: its title, its lines, then the calls since the last
    // block, and the day counters.
    void writeBlock(const QString &title, const QStringList &lines);
    // The device's day counters, kept in the state file beside the journal.
    double counter(const QString &name) const;
    void setCounter(const QString &name, double value);
    // The settings dialog of ShowProperties (only with a widget application running).
    void showSettingsDialog();

    // Results of a method: success, or a device code with its description.
    int ok();
    int fail(int code, const QString &description);
    // Cash into or out of the drawer: refused with `badAmount` for an amount that is not
    // positive and with `noCash` for more than the drawer holds; otherwise counted and
    // written to the journal.
    int cashInOrOut(double sum, bool income, int badAmount, int noCash);
    // The fiscal day (the number of closed days plus one) and its counters as one line.
    double day() const;
    QString dayLine() const;
    static QString money(double v);

private:
    QString stateFile() const;

    QString m_id;
    QHash<QString, QString> m_shownNames; // lower-case name -> name as declared
    QHash<QString, QVariant> m_values;    // by lower-case name
    QStringList m_methods;                // lower-case names
    QStringList m_calls;                  // since the last journal block
};
