/*
 * Copies the employer name and reads it from or writes it to an archive. On load, a schema word
 * other than kSchema stops the read and leaves the name as it was.
 */
#include "interview/CqEmployer.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqEmployer, CObject, CqEmployer::kSchema)

CqEmployer& CqEmployer::operator=(const CqEmployer& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CqEmployer::~CqEmployer() = default;

void CqEmployer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema << m_strName;
        return;
    }
    uint32_t schema = 0;
    ar >> schema;
    if (schema != kSchema)
        return;
    std::string name;
    ar >> name;
    m_strName = std::move(name);
}
