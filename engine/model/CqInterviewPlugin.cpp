/*
 * Implements the plugin record. Its constructors and assignment copy all five fields. Serialize
 * writes version 1, then id, first text, number, second text and third text, and reads them back
 * in the same order.
 */
#include "model/CqInterviewPlugin.h"

#include <utility>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqInterviewPlugin, CObject, CqInterviewPlugin::kVersion)
IMPLEMENT_SERIAL(CqInterviewPluginPtrArray, CObject, CqInterviewPluginPtrArray::kArrayVersion)

CqInterviewPlugin::CqInterviewPlugin(int32_t id, std::string strText1, int32_t nNumber, std::string strText2,
                                     std::string strText3)
    : m_id(id),
      m_strText1(std::move(strText1)),
      m_nNumber(nNumber),
      m_strText2(std::move(strText2)),
      m_strText3(std::move(strText3))
{
}

CqInterviewPlugin::CqInterviewPlugin(const CqInterviewPlugin& other)
    : CObject(),
      m_id(other.m_id),
      m_strText1(other.m_strText1),
      m_nNumber(other.m_nNumber),
      m_strText2(other.m_strText2),
      m_strText3(other.m_strText3)
{
}

CqInterviewPlugin::~CqInterviewPlugin() = default;

// Self-assignment is skipped; otherwise each field is copied. Serialize relies on this assignment
// to commit a completed read.
CqInterviewPlugin& CqInterviewPlugin::operator=(const CqInterviewPlugin& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_strText1 = other.m_strText1;
        m_nNumber = other.m_nNumber;
        m_strText2 = other.m_strText2;
        m_strText3 = other.m_strText3;
    }
    return *this;
}

void CqInterviewPlugin::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strText1 << m_nNumber << m_strText2 << m_strText3;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Any other version stops the read before any field is touched.
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    CqInterviewPlugin read;
    // The fields go to a local first. Only when all five have been read does assignment replace
    // this object's fields, so a throw leaves it as it was.
    ar >> read.m_id >> read.m_strText1 >> read.m_nNumber >> read.m_strText2 >> read.m_strText3;
    *this = read;
}

CqInterviewPluginPtrArray::~CqInterviewPluginPtrArray() = default;
