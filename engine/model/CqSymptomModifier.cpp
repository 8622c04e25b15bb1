/*
 * Stores and reads a modifier's id, report category and text under a version word, and finds a
 * modifier in the array by text regardless of letter case.
 */
#include "model/CqSymptomModifier.h"

#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqSymptomModifier, CObject, CqSymptomModifier::kVersion)
IMPLEMENT_SERIAL(CqSymptomModifierPtrArray, CObject, CqSymptomModifierPtrArray::kArrayVersion)

void CqSymptomModifier::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_idReportCategory << m_strText;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // A wrong version throws before any field is read.
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    // Fields are read into locals and assigned only after all three succeed, so a failed read
    // leaves the modifier unchanged.
    int32_t id = 0;
    int32_t idReportCategory = 0;
    std::string text;
    ar >> id >> idReportCategory >> text;
    m_id = id;
    m_idReportCategory = idReportCategory;
    m_strText = std::move(text);
}

bool CqSymptomModifierPtrArray::FindByText(const std::string& text, CqSymptomModifier*& pFound) const
{
    pFound = nullptr;
    for (CqSymptomModifier* p : m_arr) {
        // Null slots are skipped, and the first match wins.
        if (p != nullptr && vexa::CompareNoCase(p->GetText(), text) == 0) {
            pFound = p;
            return true;
        }
    }
    return false;
}
