#pragma once

#include <QString>
#include <memory>

class QLockFile;

/// Holds the program's instance lock for the life of the process: a lock file named
/// after the instance name in the user's runtime folder. A second start finds it held.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &instanceName, const QString &folder = QString());
    ~SingleInstance();

    bool acquired() const { return m_acquired; }
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};
