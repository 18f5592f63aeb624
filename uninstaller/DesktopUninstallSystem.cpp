#include "DesktopUninstallSystem.h"

#include "Product.h"

#include <QDir>
#include <QFile>
#include <platform/ShellFolders.h>

namespace uninstall {
namespace {

QString productKey()
{
    return QString::fromUtf8(kUninstallParentKey) + QLatin1Char('\\') + QString::fromUtf8(kProductName);
}

QString fromLocal(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string toLocal(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

DesktopUninstallSystem::DesktopUninstallSystem(std::function<bool()> confirm, platform::KeyStore keys)
    : m_confirm(std::move(confirm)), m_keys(std::move(keys))
{
}

bool DesktopUninstallSystem::confirmRemoval()
{
    return m_confirm();
}

std::string DesktopUninstallSystem::programsFolder()
{
    return toLocal(platform::shellFolderPath(platform::ShellFolder::Programs));
}

std::string DesktopUninstallSystem::desktopFolder()
{
    return toLocal(platform::shellFolderPath(platform::ShellFolder::Desktop));
}

std::string DesktopUninstallSystem::readFolderName()
{
    if (!m_keys.openKey(productKey(), platform::KeyOpening::CreateIfMissing))
        return {};
    return toLocal(m_keys.readString(productKey(), QString::fromUtf8(kFolderNameValue)));
}

void DesktopUninstallSystem::deleteFile(const std::string &path)
{
    QFile::remove(fromLocal(path));
}

void DesktopUninstallSystem::removeEmptyFolder(const std::string &path)
{
    QDir().rmdir(fromLocal(path));
}

void DesktopUninstallSystem::deleteProductKey()
{
    if (m_keys.openKey(QString::fromUtf8(kUninstallParentKey), platform::KeyOpening::ExistingOnly))
        m_keys.deleteKey(productKey());
}

} // namespace uninstall
