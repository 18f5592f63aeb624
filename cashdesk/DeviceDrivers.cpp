#include "cashdesk/DeviceDrivers.h"

#include "cashdesk/DriverPaymentTerminal.h"

namespace {
const QString kHandle = QStringLiteral("ApplicationHandle");
}

DeviceDrivers::DeviceDrivers(DriverLibrary::Places places) : m_library(std::move(places)) {}

DeviceDrivers::~DeviceDrivers()
{
    m_terminal.reset();
    m_terminalObject.reset();
    m_shtrih.reset();
    m_atol.reset();
}

DeviceDrivers::Created DeviceDrivers::createAtFirstShowing(bool fiscalOn, bool atolKind, bool terminalOn,
                                                           qulonglong windowHandle)
{
    Created created;
    m_windowHandle = windowHandle;
    if (fiscalOn && atolKind && !m_atol) {
        m_atol = m_library.create(QLatin1String(driverplugin::kAtol));
        if (m_atol)
            m_atol->setProperty(kHandle, windowHandle);
        else
            created.registrarFailed = true;
    }
    if (terminalOn && !m_terminalObject) {
        m_terminalObject = m_library.create(QLatin1String(driverplugin::kPayCard));
        if (m_terminalObject) {
            m_terminalObject->setProperty(kHandle, windowHandle);
            m_terminal = std::make_unique<DriverPaymentTerminal>(*m_terminalObject);
        } else {
            created.terminalFailed = true;
        }
    }
    return created;
}

DriverObject *DeviceDrivers::shtrih()
{
    if (!m_shtrih)
        m_shtrih = m_library.create(QLatin1String(driverplugin::kShtrih));
    return m_shtrih.get();
}
