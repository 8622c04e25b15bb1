/*
 * Copying and assignment transfer only the two offsets. The CObject base is default-constructed on
 * copy and left untouched on assignment.
 */
#include "services/CqPosition.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqPosition, CObject, CqPosition::kSchema)

CqPosition& CqPosition::operator=(const CqPosition& other)
{
    m_nStart = other.m_nStart;
    m_nEnd = other.m_nEnd;
    return *this;
}

void CqPosition::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
    } else {
        uint32_t schema = 0;
        ar >> schema;
    }
}
