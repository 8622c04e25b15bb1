/*
 * Holds one vendor finding, a table, column and value of the Kelvara export together with
 * formatting flags, a maximum length and overflow text, plus a list of such findings. SetValue
 * applies the flag and date-column formatting when a value is stored, and CombineValue joins
 * values for combined findings within the maximum length. Serialize writes the version first;
 * loading reads into a temporary, keeps this object's DHPI texts and then copies everything
 * across. The list looks findings up by table and column, case ignored.
 */
#include "kelvara/CqKelvaraFinding.h"

#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqKelvaraFinding, CObject, CqKelvaraFinding::kVersion)
IMPLEMENT_SERIAL(CqKelvaraFindingPtrArray, CObject, CqKelvaraFindingPtrArray::kVersion)

namespace {

// Every occurrence of each listed character is erased; for example "-(). " strips all five
// characters wherever they appear.
void RemoveChars(std::string& text, const char* chars)
{
    for (const char* p = chars; *p != '\0'; ++p)
        std::erase(text, *p);
}

// A maximum below 0 keeps nothing, like 0.
std::string CutTo(const std::string& text, int32_t nMax)
{
    return vexa::TruncateUtf8(text, nMax > 0 ? static_cast<size_t>(nMax) : 0u);
}

}  // namespace

CqKelvaraFinding::CqKelvaraFinding(const CqKelvaraFinding& other) : CObject()
{
    CopyFrom(other);
}

CqKelvaraFinding& CqKelvaraFinding::operator=(const CqKelvaraFinding& other)
{
    if (&other != this)
        CopyFrom(other);
    return *this;
}

// Assigning a default object resets the id to -1 and empties every string, the DHPI texts
// included.
void CqKelvaraFinding::Clear()
{
    *this = CqKelvaraFinding();
}

void CqKelvaraFinding::CopyFrom(const CqKelvaraFinding& other)
{
    m_lId = other.m_lId;
    m_strTableName = other.m_strTableName;
    m_strColumnName = other.m_strColumnName;
    m_strValue = other.m_strValue;
    m_nFlags = other.m_nFlags;
    m_nMaxLength = other.m_nMaxLength;
    m_strOverflowText = other.m_strOverflowText;
    m_strExtraText = other.m_strExtraText;
    m_strDhpiReason = other.m_strDhpiReason;
    m_strDhpiChiefComplaint = other.m_strDhpiChiefComplaint;
}

// The DHPI texts are cleared because they belong to one export and not to the stored finding.
void CqKelvaraFinding::Set(int32_t id, const std::string& table, const std::string& column, const std::string& value,
                           int32_t nFlags, int32_t nMaxLength, const std::string& overflowText,
                           const std::string& extraText)
{
    m_lId = id;
    m_strTableName = table;
    m_strColumnName = column;
    m_strValue = value;
    m_nFlags = nFlags;
    m_nMaxLength = nMaxLength;
    m_strOverflowText = overflowText;
    m_strExtraText = extraText;
    m_strDhpiReason.clear();
    m_strDhpiChiefComplaint.clear();
}

bool CqKelvaraFinding::HasCommands() const
{
    // A case-sensitive search anywhere in the value.
    return m_strValue.find("{\"Commands\":") != std::string::npos;
}

bool CqKelvaraFinding::Matches(const std::string& table, const std::string& column) const
{
    return vexa::EqualsNoCase(m_strTableName, table) && vexa::EqualsNoCase(m_strColumnName, column);
}

// With flagDigitsOnly and a maximum of 7, "(555) 123-4567" loses its punctuation and spaces to
// become "5551234567" and is then cut to "5551234".
void CqKelvaraFinding::SetValue(const std::string& text)
{
    std::string work = text;
    if ((m_nFlags & flagNoDashes) != 0)
        RemoveChars(work, "-");
    if ((m_nFlags & flagDigitsOnly) != 0) {
        RemoveChars(work, "-(). ");
        if (static_cast<int64_t>(work.size()) > m_nMaxLength)
            work = CutTo(work, m_nMaxLength);
    }
    // The vendor wants month/day/year in its diagnosis and procedure dates.
    if (vexa::EqualsNoCase(m_strColumnName, "date_dx") || vexa::EqualsNoCase(m_strColumnName, "date_px")) {
        // Splits the original text rather than the flag-formatted one, so "YYYY-MM-DD" becomes
        // "MM/DD/YYYY"; with fewer than three parts the flag-formatted value is kept.
        const std::vector<std::string> parts = vexa::Tokenize(text, "-");
        if (parts.size() >= 3)
            work = parts[1] + "/" + parts[2] + "/" + parts[0];
    }
    m_strValue = work;
}

std::string CqKelvaraFinding::CombineValue(const std::string& soFar) const
{
    // With soFar "A", value "B" and a maximum of 3, "A, B" is 4 long, so the result is the
    // overflow text or, without one, "A, " cut to 3.
    std::string result = soFar + ", " + m_strValue;
    // Version-1 records carry no maximum (0): their combined values are not cut.
    if (m_nMaxLength > 0 && static_cast<int64_t>(result.size()) > m_nMaxLength)
        result = m_strOverflowText.empty() ? CutTo(result, m_nMaxLength) : m_strOverflowText;
    return result;
}

void CqKelvaraFinding::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Extra text is written before the flags and maximum length; loading reads them in the
        // same order, so the two must change together.
        ar << kVersion << m_lId << m_strTableName << m_strColumnName << m_strValue << m_strExtraText << m_nFlags
           << m_nMaxLength << m_strOverflowText;
        return;
    }
    const uint32_t nVersion = CqTermArchive::ReadVersion(ar);
    if (nVersion < 1 || nVersion > kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqKelvaraFinding f;
    // Version-1 records stop here, leaving the flags and maximum length at 0 and the overflow text
    // empty.
    ar >> f.m_lId >> f.m_strTableName >> f.m_strColumnName >> f.m_strValue >> f.m_strExtraText;
    if (nVersion >= 2)
        ar >> f.m_nFlags >> f.m_nMaxLength >> f.m_strOverflowText;
    // The DHPI texts belong to one export and are not stored.
    f.m_strDhpiReason = m_strDhpiReason;
    f.m_strDhpiChiefComplaint = m_strDhpiChiefComplaint;
    // The temporary leaves this finding unchanged if a read throws, and CopyFrom then replaces
    // every member at once.
    CopyFrom(f);
}

// ---------------------------------------------------------------------------

int32_t CqKelvaraFindingPtrArray::FindByTableAndColumn(const std::string& table, const std::string& column) const
{
    // Empty names match nothing, even a finding whose names are empty.
    if (table.empty() || column.empty())
        return -1;
    // Null slots are skipped, and the index of the first match is returned.
    for (size_t i = 0; i < m_arr.size(); ++i)
        if (m_arr[i] != nullptr && m_arr[i]->Matches(table, column))
            return static_cast<int32_t>(i);
    return -1;
}

void CqKelvaraFindingPtrArray::Serialize(CArchive& ar)
{
    // Each loaded finding goes through AddElement, the same path that Add uses.
    if (ar.IsStoring())
        StoreArray(ar);
    else
        LoadArray(ar, false, [this](CqKelvaraFinding* p) { AddElement(p); });
}
