#pragma once

#include <QString>
#include <optional>

namespace platform {

enum class KeyOpening
{
    ExistingOnly,
    CreateIfMissing
};

/// The current user's key store, standing in for the registry hive HKEY_CURRENT_USER:
/// one INI file in the user's configuration folder, each key a section named by its
/// registry path ("Software\Microsoft\Windows\CurrentVersion\Uninstall\Vimbo 2.17"),
/// each value a line in the registry export's notation ("Name"="text", "Name"=dword:1f).
/// Key paths and value names compare without regard to case, as the registry's do.
/// Every change rereads the file and replaces it atomically under a lock file, so the
/// kiosk, the installer and the uninstaller can share it.
class KeyStore
{
public:
    explicit KeyStore(QString filePath = defaultFilePath());

    // <XDG configuration folder>/kiosk/keys.ini
    static QString defaultFilePath();
    const QString &filePath() const { return m_filePath; }

    // A key exists when it was created or a key under it exists (creating a key creates
    // its parents). Opening with CreateIfMissing creates it, as the registry's
    // create-or-open call does; returns whether the key exists afterwards.
    bool openKey(const QString &key, KeyOpening opening);
    bool keyExists(const QString &key) const;

    // A missing key or value, or a value of the other type, reads as "" or nullopt.
    QString readString(const QString &key, const QString &name) const;
    std::optional<quint32> readInteger(const QString &key, const QString &name) const;

    // Writing creates the key; false when the file could not be written.
    bool writeString(const QString &key, const QString &name, const QString &value);
    bool writeInteger(const QString &key, const QString &name, quint32 value);
    bool deleteValue(const QString &key, const QString &name);

    // Deletes the key with every key under it; false when there was no such key.
    bool deleteKey(const QString &key);

private:
    QString m_filePath;
};

} // namespace platform
