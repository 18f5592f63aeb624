#pragma once

#include "cashdesk/DriverObject.h"

#include <QList>
#include <QString>
#include <memory>

/// Creates driver objects by programmatic identifier from plug-in libraries. A driver
/// is found first through its registration in the key store (key
/// "Software\Classes\<identifier>", string value "Library" naming the plug-in file),
/// then among the plug-ins of the program's drivers folder, where the emulators
/// shipped with the program live. After creation every value of the identifier's
/// section in kiosk.ini is set as a property; the emulators also get their journal
/// file in the data folder unless kiosk.ini names one.
class DriverLibrary
{
public:
    struct Places
    {
        QString driversFolder; // <program folder>/drivers
        QString keyStoreFile;  // the user's key store; empty: not consulted
        QString iniPath;       // kiosk.ini; empty: no driver settings
        QString dataFolder;    // the journals' default folder
    };
    inline static const QString kRegistrationKey = QStringLiteral("Software\\Classes\\");
    inline static const QString kLibraryValue = QStringLiteral("Library");
    inline static const QString kJournalProperty = QStringLiteral("JournalFile");

    explicit DriverLibrary(Places places);
    void setDriversFolder(const QString &folder) { m_places.driversFolder = folder; }
    ~DriverLibrary(); // unloads the plug-ins: every object made here must be gone
    DriverLibrary(const DriverLibrary &) = delete;
    DriverLibrary &operator=(const DriverLibrary &) = delete;

    // The object, or null when no plug-in serves the identifier or the device refused.
    std::unique_ptr<DriverObject> create(const QString &programmaticId);
    // <data folder>/journals/<identifier>.txt: where an emulator writes by default.
    QString defaultJournal(const QString &programmaticId) const;
    // The program's own drivers folder: <folder of the executable>/drivers.
    static QString programDriversFolder();

private:
    DriverObject *createFrom(const QString &libraryPath, const QString &programmaticId);
    void applyInitialProperties(DriverObject &object, const QString &programmaticId) const;

    Places m_places;
    QList<void *> m_handles;
};
