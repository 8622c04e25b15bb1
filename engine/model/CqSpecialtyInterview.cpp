/*
 * Holds one interview's speciality, complaint item, gender, age range and source speciality, and
 * tests them against a patient. It also renders tab-separated lines keyed by the interview and
 * complaint ids. The array builds its listing in two passes. The first interview of the requested
 * speciality fixes the speciality that is reported and can redirect the filter to its source
 * speciality. Every interview that fits that filter, the gender and the age then adds one line.
 */
#include "model/CqSpecialtyInterview.h"

#include <cmath>

#include "common/TextEscape.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqSpecialtyInterview, CObject, CqSpecialtyInterview::kVersion)
IMPLEMENT_SERIAL(CqSpecialtyInterviewPtrArray, CObject, CqSpecialtyInterviewPtrArray::kVersion)

CqSpecialtyInterview::CqSpecialtyInterview(const CqSpecialtyInterview& other) : CObject()
{
    *this = other;
}

// Copies all nine fields; the copy constructor relies on this.
CqSpecialtyInterview& CqSpecialtyInterview::operator=(const CqSpecialtyInterview& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_strName = other.m_strName;
        m_speciality = other.m_speciality;
        m_idComplaintItem = other.m_idComplaintItem;
        m_strComplaintText = other.m_strComplaintText;
        m_strDetailLevelSettings = other.m_strDetailLevelSettings;
        m_nGender = other.m_nGender;
        m_ageRange = other.m_ageRange;
        m_sourceSpeciality = other.m_sourceSpeciality;
    }
    return *this;
}

void CqSpecialtyInterview::Set(int32_t id, const std::string& strName, const CqMedicalSpeciality& speciality,
                               int32_t idComplaintItem, const std::string& strComplaintText,
                               const std::string& strDetailLevelSettings, int32_t nGender, const CqAgeRange& ageRange,
                               const CqMedicalSpeciality& sourceSpeciality)
{
    m_id = id;
    m_strName = strName;
    m_speciality = speciality;
    m_idComplaintItem = idComplaintItem;
    m_strComplaintText = strComplaintText;
    m_strDetailLevelSettings = strDetailLevelSettings;
    m_nGender = nGender;
    m_ageRange = ageRange;
    m_sourceSpeciality = sourceSpeciality;
}

bool CqSpecialtyInterview::MatchesSpeciality(const std::string& strAbbreviation) const
{
    // An empty abbreviation fits every interview, and letter case is ignored; GetListText turns
    // "GETALL" into this empty filter.
    return strAbbreviation.empty() || vexa::EqualsNoCase(strAbbreviation, m_speciality.GetAbbreviation());
}

bool CqSpecialtyInterview::MatchesGender(int32_t nGender) const
{
    // Gender 3 fits anything on either side. For example, interview 3 with patient 1 gives true,
    // and interview 1 with patient 2 gives false.
    return m_nGender == 3 || nGender == 3 || m_nGender == nGender;
}

bool CqSpecialtyInterview::MatchesAge(const COleDateTime& dateOfBirth) const
{
    if (dateOfBirth.GetStatus() != COleDateTime::valid)
        return false;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (now.GetStatus() != COleDateTime::valid)
        return false;
    // Half a second is added before truncation, so a difference a hair short of a whole day counts
    // as that day. For example, 364.9999999 becomes 365, while 364.5 stays 364.
    const double days = (now - dateOfBirth).GetTotalDays() + 0.5 / 86400.0;
    const double whole = std::trunc(days);
    // The negated test also rejects NaN. A birth date in the future gives negative days, which are
    // still passed to IsInRange.
    if (!(whole >= static_cast<double>(INT32_MIN) && whole <= static_cast<double>(INT32_MAX)))
        return false;
    return m_ageRange.IsInRange(static_cast<int32_t>(whole));
}

bool CqSpecialtyInterview::Matches(const std::string& strAbbreviation, int32_t nGender,
                                   const COleDateTime& dateOfBirth) const
{
    return MatchesSpeciality(strAbbreviation) && MatchesGender(nGender) && MatchesAge(dateOfBirth);
}

std::string CqSpecialtyInterview::GetQueueKey() const
{
    // For example, id 12 with complaint item 40 gives "SPI.12.I.40.QS.0".
    return vexa::Format("SPI.%d.I.%d.QS.0", m_id, m_idComplaintItem);
}

std::string CqSpecialtyInterview::GetLine(const CqMedicalSpeciality& reported) const
{
    // Fields are tab-separated and lines end with a line feed: a tab or line
    // break inside a field would shift every later field.
    const std::string fields[] = {
        vexa::FormatInt(m_id),
        vexa::TabSeparatedField(m_strName),
        vexa::TabSeparatedField(reported.GetAbbreviation()),
        vexa::TabSeparatedField(reported.GetName()),
        vexa::TabSeparatedField(reported.GetGroup()),
        vexa::TabSeparatedField(m_strComplaintText),
        vexa::TabSeparatedField(m_strDetailLevelSettings),
        GetQueueKey(),
    };
    // The id and the queue key are not escaped. The speciality columns come from reported, not
    // from this interview's own speciality.
    std::string line;
    for (const std::string& f : fields) {
        if (!line.empty())
            line += '\t';
        line += f;
    }
    // Every line ends with its own line feed, so lines can simply be concatenated.
    return line + "\n";
}

void CqSpecialtyInterview::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strName;
        m_speciality.Serialize(ar);
        ar << m_idComplaintItem << m_strComplaintText << m_strDetailLevelSettings << m_nGender;
        m_ageRange.Serialize(ar);
        m_sourceSpeciality.Serialize(ar);
        return;
    }
    uint32_t nSchema = 0;
    ar >> nSchema;
    // A wrong schema throws before any field is read.
    if (nSchema != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    // Fields are read into a copy and assigned only once all of them have succeeded, so an
    // exception part-way leaves this interview unchanged.
    CqSpecialtyInterview tmp(*this);
    ar >> tmp.m_id >> tmp.m_strName;
    tmp.m_speciality.Serialize(ar);
    ar >> tmp.m_idComplaintItem >> tmp.m_strComplaintText >> tmp.m_strDetailLevelSettings >> tmp.m_nGender;
    tmp.m_ageRange.Serialize(ar);
    tmp.m_sourceSpeciality.Serialize(ar);
    *this = tmp;
}

int32_t CqSpecialtyInterviewPtrArray::FindById(int32_t id, CqSpecialtyInterview*& pFound) const
{
    pFound = nullptr;
    // A linear scan that finds the first interview with the id, because this array keeps no id
    // index.
    const int32_t n = IndexOfId(id);
    if (n >= 0)
        pFound = m_arr[static_cast<size_t>(n)];
    return n;
}

std::string CqSpecialtyInterviewPtrArray::GetListText(const std::string& strAbbreviation, int32_t nGender,
                                                      int32_t nYear, int32_t nMonth, int32_t nDay) const
{
    std::string filter = vexa::Trim(strAbbreviation);
    // Any gender other than 1 or 2 becomes 3, which fits every interview.
    const int32_t nPatientGender = (nGender == 1 || nGender == 2) ? nGender : 3;
    COleDateTime dateOfBirth(nYear, nMonth, nDay, 0, 0, 0);
    if (dateOfBirth.GetStatus() != COleDateTime::valid)
        dateOfBirth = COleDateTime(1950, 1, 1, 0, 0, 0);
    // An empty request becomes "NONE", which fits only interviews with that abbreviation; "GETALL"
    // in any case becomes empty and fits all.
    if (filter.empty())
        filter = "NONE";
    else if (vexa::EqualsNoCase(filter, "GETALL"))
        filter.clear();

    CqMedicalSpeciality reported;
    // The first interview that fits the filter supplies the reported speciality. If it has a
    // source speciality, the listing switches to that abbreviation, but its lines are still
    // labelled with the requested speciality. With no fitting interview, reported stays
    // default-constructed.
    for (const CqSpecialtyInterview* p : m_arr) {
        if (p != nullptr && p->MatchesSpeciality(filter)) {
            reported = p->GetSpeciality();
            if (p->HasSourceSpeciality())
                filter = p->GetSourceSpeciality().GetAbbreviation();
            break;
        }
    }
    std::string text;
    for (const CqSpecialtyInterview* p : m_arr) {
        if (p == nullptr || !p->Matches(filter, nPatientGender, dateOfBirth))
            continue;
        // The "1\n" header is added only before the first line, so a listing with no matches is
        // empty.
        if (text.empty())
            text = "1\n";
        text += p->GetLine(reported);
    }
    return text;
}

bool CqSpecialtyInterviewPtrArray::GetInterviewText(int32_t id, std::string& text) const
{
    CqSpecialtyInterview* p = nullptr;
    if (FindById(id, p) < 0 || p == nullptr)
        return false;
    // Gender and age are not checked, and the line carries the interview's own speciality.
    text = "1\n" + p->GetLine(p->GetSpeciality());
    return true;
}
