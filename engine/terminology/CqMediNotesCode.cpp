/*
 * Implements the MediNotes code's text comparison, its display text and its archive form, plus the
 * code list's linear searches. It also implements the med word's caret-joined text form. Each
 * Serialize writes a version followed by the fields. On load it rejects any other version and
 * reads into a temporary that is copied in only after every field has been read.
 */
#include "terminology/CqMediNotesCode.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqMediNotesCode, CObject, CqMediNotesCode::kVersion)
IMPLEMENT_SERIAL(CqMediNotesCodePtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedWord, CObject, CqMedWord::kVersion)

bool CqMediNotesCode::HasSameTexts(const CqMediNotesCode& o) const
{
    // Case-insensitive on the four texts and the id is ignored, so codes with different ids can
    // match.
    return vexa::EqualsNoCase(m_strObjectId, o.m_strObjectId) &&
           vexa::EqualsNoCase(m_strObjectType, o.m_strObjectType) &&
           vexa::EqualsNoCase(m_strObjectText, o.m_strObjectText) &&
           vexa::EqualsNoCase(m_strObjectChoice, o.m_strObjectChoice);
}

// Example: id 7 with texts A, B, C and D gives "7|A|B|C|D", while the none code (id 1) gives just
// "None".
std::string CqMediNotesCode::GetText() const
{
    if (IsNone())
        return "None";
    return vexa::FormatInt(m_id) + "|" + m_strObjectId + "|" + m_strObjectType + "|" + m_strObjectText + "|" +
           m_strObjectChoice;
}

void CqMediNotesCode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strObjectId << m_strObjectType << m_strObjectText << m_strObjectChoice;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqMediNotesCode tmp;
    ar >> tmp.m_id >> tmp.m_strObjectId >> tmp.m_strObjectType >> tmp.m_strObjectText >> tmp.m_strObjectChoice;
    Copy(tmp);
}

CqMediNotesCode* CqMediNotesCodePtrArray::FindSameTexts(const CqMediNotesCode& code) const
{
    // Returns the first match in list order; null slots are skipped.
    for (CqMediNotesCode* p : m_arr)
        if (p != nullptr && p->HasSameTexts(code))
            return p;
    return nullptr;
}

CqMediNotesCode* CqMediNotesCodePtrArray::FindById(int32_t id) const
{
    for (CqMediNotesCode* p : m_arr)
        if (p != nullptr && p->GetId() == id)
            return p;
    return nullptr;
}

CqMediNotesCode* CqMediNotesCodePtrArray::FindByText(const char* text) const
{
    if (text == nullptr)
        return nullptr;
    // Compares against the joined form from GetText, so a caller passes either "None" or the full
    // pipe-separated text, in any case.
    for (CqMediNotesCode* p : m_arr)
        if (p != nullptr && vexa::EqualsNoCase(p->GetText(), text))
            return p;
    return nullptr;
}

std::string CqMedWord::Format() const
{
    // Example: id 12 with text "cough" gives "12^cough", which Parse reads back.
    return vexa::FormatInt(m_id) + "^" + m_strText;
}

void CqMedWord::Parse(const std::string& s, int32_t* pId, std::string* pText)
{
    // Both outputs are optional, and the id falls back to 0 when no token is found.
    if (pId != nullptr)
        *pId = 0;
    const std::vector<std::string> tokens = vexa::Tokenize(s, "^");
    if (pId != nullptr && !tokens.empty())
        *pId = vexa::ToInt32(tokens[0]);
    // Only the first two tokens are used and the text is trimmed, so "12^ cough ^x" yields 12 and
    // "cough".
    if (pText != nullptr)
        *pText = tokens.size() > 1 ? vexa::Trim(tokens[1]) : std::string();
}

void CqMedWord::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strText;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqMedWord tmp;
    ar >> tmp.m_id >> tmp.m_strText;
    Copy(tmp);
}
