#include "cards/ReaderLibrary.h"

#include <QDir>
#include <dlfcn.h>

ReaderLibrary::ReaderLibrary(const QString &dataFolder)
    : m_path(QDir(dataFolder).filePath(QLatin1String(kFileName)))
{
    m_handle = dlopen(QFile::encodeName(m_path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        m_problem = Problem::LibraryMissing;
        return;
    }
    m_request = reinterpret_cast<Request>(dlsym(m_handle, kFunctionName));
    if (!m_request)
        m_problem = Problem::FunctionMissing;
}

ReaderLibrary::~ReaderLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

int32_t ReaderLibrary::request(char16_t *buffer)
{
    Q_ASSERT(m_request);
    return m_request(0, buffer);
}
