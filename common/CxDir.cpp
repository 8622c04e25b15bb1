#include "common/CxDir.h"

#include <sys/stat.h>

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CxDir, CObject, 1)

void CxDir::CreateAll() const
{
    if (m_strPath.empty())
        return;
    // Each prefix ending before a separator, then the path itself; the
    // leading "/" of an absolute path is no level of its own.
    for (size_t pos = m_strPath.find('/', 1); pos != std::string::npos; pos = m_strPath.find('/', pos + 1))
        ::mkdir(m_strPath.substr(0, pos).c_str(), 0777);
    ::mkdir(m_strPath.c_str(), 0777);
}

void CxDir::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t{1} << m_strPath;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion == 1)
        ar >> m_strPath;
}
