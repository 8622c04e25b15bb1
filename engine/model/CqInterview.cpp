/*
 * Implements the interview record and its indexed list. A record is copied field by field. Its
 * stored form is version 1, then id, first text, question-set id and second text. The list answers
 * start-question-set queries through its id index.
 */
#include "model/CqInterview.h"

#include <utility>

#include "platform/CArchive.h"
#include "model/CqQSet.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqInterview, CObject, CqInterview::kVersion)
IMPLEMENT_SERIAL(CqInterviewPtrArray, CObject, CqInterviewPtrArray::kArrayVersion)

CqInterview::CqInterview(int32_t id, std::string strText1, int32_t idQSet, std::string strText2)
    : m_id(id), m_strText1(std::move(strText1)), m_idQSet(idQSet), m_strText2(std::move(strText2))
{
}

CqInterview::CqInterview(const CqInterview& other)
    : CObject(), m_id(other.m_id), m_strText1(other.m_strText1), m_idQSet(other.m_idQSet), m_strText2(other.m_strText2)
{
}

CqInterview::~CqInterview() = default;

CqInterview& CqInterview::operator=(const CqInterview& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_strText1 = other.m_strText1;
        m_idQSet = other.m_idQSet;
        m_strText2 = other.m_strText2;
    }
    return *this;
}

void CqInterview::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strText1 << m_idQSet << m_strText2;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    CqInterview read;
    // The fields are read into a local and assigned only after all four have arrived. If the
    // archive throws partway, this object stays unchanged.
    ar >> read.m_id >> read.m_strText1 >> read.m_idQSet >> read.m_strText2;
    *this = read;
}

CqInterviewPtrArray::CqInterviewPtrArray()
{
    // The index is sized before any load, so entering the list's interviews does not grow it.
    m_mapIndex.rehash(kIndexBuckets);
}

CqInterviewPtrArray::~CqInterviewPtrArray() = default;

int32_t CqInterviewPtrArray::GetQSetId(int32_t idInterview) const
{
    CqInterview* p = nullptr;
    return Lookup(idInterview, p) ? p->GetQSetId() : CqQSet::GetNullQSetId();
}
