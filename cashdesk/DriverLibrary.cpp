#include "cashdesk/DriverLibrary.h"

#include "platform/KeyStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <dlfcn.h>

DriverLibrary::DriverLibrary(Places places) : m_places(std::move(places)) {}

DriverLibrary::~DriverLibrary()
{
    for (void *handle : m_handles)
        dlclose(handle);
}

QString DriverLibrary::programDriversFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/drivers");
}

QString DriverLibrary::defaultJournal(const QString &programmaticId) const
{
    return QDir(m_places.dataFolder)
        .filePath(QStringLiteral("journals/") + programmaticId + QStringLiteral(".txt"));
}

DriverObject *DriverLibrary::createFrom(const QString &libraryPath, const QString &programmaticId)
{
    void *handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qWarning("driver library %s not loaded: %s", qUtf8Printable(libraryPath), dlerror());
        return nullptr;
    }
    auto create = reinterpret_cast<driverplugin::CreateFunction>(dlsym(handle, driverplugin::kCreateSymbol));
    DriverObject *object = create ? create(programmaticId.toUtf8().constData()) : nullptr;
    if (!object) {
        dlclose(handle);
        return nullptr;
    }
    m_handles.append(handle); // unloaded with the library object, after the driver objects
    return object;
}

std::unique_ptr<DriverObject> DriverLibrary::create(const QString &programmaticId)
{
    DriverObject *object = nullptr;
    if (!m_places.keyStoreFile.isEmpty()) {
        const platform::KeyStore keys(m_places.keyStoreFile);
        const QString registered = keys.readString(kRegistrationKey + programmaticId, kLibraryValue);
        if (!registered.isEmpty())
            object = createFrom(registered, programmaticId);
    }
    if (!object && !m_places.driversFolder.isEmpty()) {
        const QDir folder(m_places.driversFolder);
        for (const QFileInfo &file :
             folder.entryInfoList({QStringLiteral("*.so")}, QDir::Files, QDir::Name)) {
            object = createFrom(file.absoluteFilePath(), programmaticId);
            if (object)
                break;
        }
    }
    if (!object)
        return nullptr;
    applyInitialProperties(*object, programmaticId);
    return std::unique_ptr<DriverObject>(object);
}

void DriverLibrary::applyInitialProperties(DriverObject &object, const QString &programmaticId) const
{
    // A driver without a journal property simply refuses it.
    bool journalNamed = false;
    if (!m_places.iniPath.isEmpty() && QFileInfo::exists(m_places.iniPath)) {
        QSettings ini(m_places.iniPath, QSettings::IniFormat);
        // Identifiers compare without regard to case, as the registry's do.
        QString section = programmaticId;
        for (const QString &group : ini.childGroups())
            if (group.compare(programmaticId, Qt::CaseInsensitive) == 0)
                section = group;
        ini.beginGroup(section);
        for (const QString &key : ini.childKeys()) {
            object.setProperty(key, ini.value(key));
            journalNamed = journalNamed || key.compare(kJournalProperty, Qt::CaseInsensitive) == 0;
        }
    }
    if (!journalNamed && !m_places.dataFolder.isEmpty())
        object.setProperty(kJournalProperty, defaultJournal(programmaticId));
}
