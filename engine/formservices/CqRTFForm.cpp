/*
 * Fills an RTF document's "[VEXA|...]" placeholders in place. FillFields starts a CqPosition at
 * offset 0. Each FindNextField gives the query the placeholder text and gives the position its
 * span. After the query executes, ReplaceField swaps that span for the output and moves the
 * position's end behind it, so the next search begins there. The position is the only state passed
 * between the calls, and ReplaceField needs the span that the preceding FindNextField set.
 */
#include "formservices/CqRTFForm.h"

#include "platform/CArchive.h"
#include "services/CqPosition.h"

IMPLEMENT_SERIAL(CqRTFForm, CObject, 0)

CqRTFForm& CqRTFForm::operator=(const CqRTFForm& other)
{
    if (this != &other)
        m_file = other.m_file;
    return *this;
}

bool CqRTFForm::FindNextField(CqPosition& position, CqRTFFieldQuery& query) const
{
    const int32_t start = m_file.Find("[VEXA|", position.GetEnd());
    if (start < 0)
        return false;
    int depth = 1;
    int32_t pos = start + 1;
    // The "[" at start is already counted as depth 1, so the scan ends one behind the balancing
    // "]": for "[VEXA|a[b]]" at offset 0, pos stops at 11 and the span covers all 11 characters.
    for (; pos < m_file.GetLength() && depth != 0; ++pos) {
        const char ch = m_file.GetAt(pos);
        if (ch == '[')
            ++depth;
        else if (ch == ']')
            --depth;
    }
    // When the text ends with a bracket still open, position and query are left as they were.
    if (depth != 0)
        return false;
    query.SetQuery(m_file.Mid(start, pos - start));
    position.SetStart(start);
    position.SetEnd(pos);
    return true;
}

void CqRTFForm::ReplaceField(CqPosition& position, const CqRTFFieldQuery& query)
{
    const std::string output = query.IsCircleIfTrue() ? std::string() : query.GetOutputText();
    m_file.Replace(position.GetStart(), position.GetEnd() - position.GetStart(), output);
    // The search goes on behind the output: never inside it (an answer is
    // not a placeholder) and never past text that moved up.
    position.SetEnd(position.GetStart() + static_cast<int32_t>(output.size()));
}

void CqRTFForm::FillFields(const CqScreeningData& data, CqRTFFieldQuery& query)
{
    CqPosition position;
    position.SetStart(0);
    position.SetEnd(0);
    while (FindNextField(position, query)) {
        query.Execute(data);
        ReplaceField(position, query);
    }
}

void CqRTFForm::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
    } else {
        uint32_t version = 0;
        ar >> version;
    }
}
