#include "model/CqComplaint.h"

#include <cstring>

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqComplaint, CObject, CqComplaint::kVersion)

namespace {

// At most kMaxInfoText bytes up to the first zero byte, without a cut
// UTF-8 sequence at the end.
std::string ReadField(const char* field, size_t fieldSize)
{
    // Seeing the field's last byte tells whether the cut splits a sequence.
    const size_t n = strnlen(field, fieldSize);
    return vexa::TruncateUtf8(std::string_view(field, n), fieldSize - 1);
}

}  // namespace

CqComplaint::CqComplaint()
{
    Clear();
}

CqComplaint::CqComplaint(const CqComplaint& other) : CObject()
{
    Clear();
    *this = other;
}

CqComplaint& CqComplaint::operator=(const CqComplaint& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_category = other.m_category;
        m_strText = other.m_strText;
        m_strName = other.m_strName;
        m_a4Code = other.m_a4Code;
        m_mediNotesCode = other.m_mediNotesCode;
        m_strReportName = other.m_strReportName;
    }
    return *this;
}

void CqComplaint::Clear()
{
    m_id = -1;
    m_category.Clear();
    m_strText.clear();
    m_strName.clear();
    // Id 1 is the codes' placeholder for no code; exports skip it.
    m_a4Code.Set(1, "", -1, -1);
    m_mediNotesCode.Set(1, "", "", "", "");
    m_strReportName.clear();
}

bool CqComplaint::FromInfo(const QComplaintInfo* pInfo, CqStatus& status)
{
    if (!CheckRecord(pInfo, VEXA_ERC_COMPLAINT_NULL, VEXA_ERC_COMPLAINT_SIZE, status))
        return false;
    m_id = pInfo->idQSet;
    m_strText = ReadField(pInfo->szText, sizeof(pInfo->szText));
    m_strName = ReadField(pInfo->szName, sizeof(pInfo->szName));
    return true;
}

void CqComplaint::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id;
        m_category.Serialize(ar);
        ar << m_strText << m_strName;
        m_a4Code.Serialize(ar);
        m_mediNotesCode.Serialize(ar);
        ar << m_strReportName;
        return;
    }
    uint32_t nSchema = 0;
    ar >> nSchema;
    if (nSchema < 1 || nSchema > kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    // Read into a copy so that a failed read leaves the complaint as it was.
    CqComplaint tmp(*this);
    ar >> tmp.m_id;
    tmp.m_category.Serialize(ar);
    ar >> tmp.m_strText >> tmp.m_strName;
    if (nSchema >= 2)
        tmp.m_a4Code.Serialize(ar);
    if (nSchema >= 3)
        tmp.m_mediNotesCode.Serialize(ar);
    if (nSchema >= 4)
        ar >> tmp.m_strReportName;
    *this = tmp;
}
