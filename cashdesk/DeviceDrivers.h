#pragma once

#include "cashdesk/DriverLibrary.h"
#include "cashdesk/DriverObject.h"

#include <memory>

class PaymentTerminal;

/// The hall's driver objects: the ATOL registrar and the card terminal, created once at
/// the first showing of the main window, and the Shtrih-M registrar, created on its first
/// use. They live until the hall ends.
class DeviceDrivers
{
public:
    explicit DeviceDrivers(DriverLibrary::Places places);
    ~DeviceDrivers();
    // Another folder of plug-ins for the objects still to be created.
    void setDriversFolder(const QString &folder) { m_library.setDriversFolder(folder); }

    struct Created
    {
        bool registrarFailed = false; // message 1060: fiscal registration goes off for the run
        bool terminalFailed = false;  // message 1188
    };
    // The first showing: the ATOL object when fiscal registration is on with the ATOL kind,
    // the terminal when the payment method choice and the terminal are on; each then gets
    // the application window's handle.
    Created createAtFirstShowing(bool fiscalOn, bool atolKind, bool terminalOn, qulonglong windowHandle);

    DriverObject *atol() const { return m_atol.get(); }
    DriverObject *shtrih(); // created on first use; null when no driver serves it
    DriverObject *registrar(bool atolKind) { return atolKind ? atol() : shtrih(); }
    PaymentTerminal *terminal() const { return m_terminal.get(); }
    DriverObject *terminalObject() const { return m_terminalObject.get(); }

private:
    DriverLibrary m_library; // unloads the plug-ins after the objects below are gone
    qulonglong m_windowHandle = 0;
    std::unique_ptr<DriverObject> m_atol;
    std::unique_ptr<DriverObject> m_shtrih;
    std::unique_ptr<DriverObject> m_terminalObject;
    std::unique_ptr<PaymentTerminal> m_terminal;
};
