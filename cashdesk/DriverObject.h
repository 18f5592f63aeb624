#pragma once

#include <QString>
#include <QVariant>
#include <optional>

/// An outside driver object with late-bound properties and methods, as a device driver
/// plug-in exposes it: set a property, read a property, call a method, each by name
/// (names compare without regard to case). A driver that cannot be reached answers
/// nothing: the property is not set, the read or the call gives no value.
class DriverObject
{
public:
    virtual ~DriverObject() = default;
    // False: no such property, or the device cannot be reached.
    virtual bool setProperty(const QString &name, const QVariant &value) = 0;
    // Nothing: no such property, or the device cannot be reached.
    virtual std::optional<QVariant> property(const QString &name) = 0;
    // The method's result (a result code for the devices here); nothing when the method
    // does not exist or the call failed outright.
    virtual std::optional<QVariant> call(const QString &method) = 0;
};

namespace driverplugin {

// The one symbol a driver plug-in exports: creates the object for a programmatic
// identifier it serves, or returns null. The caller owns the object and deletes it
// before the library is unloaded.
using CreateFunction = DriverObject *(*)(const char *programmaticId);
inline constexpr char kCreateSymbol[] = "kiosk_driver_create";

// The identifiers of the drivers the hall drives.
inline constexpr char kAtol[] = "AddIn.FprnM45";
inline constexpr char kShtrih[] = "Addin.DrvFR";
inline constexpr char kPayCard[] = "AddIn.PayCARD";

} // namespace driverplugin
