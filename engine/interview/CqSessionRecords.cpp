// What the session records for the screening data.
#include "interview/CqSessionRecords.h"

#include "interview/CqScreeningData.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "terminology/CqGlobalPEDCodes.h"

namespace {

// Reports recorded in the session's properties; later ones are made all the
// same but not recorded.
constexpr int kRecordedReports = 15;

}  // namespace

// Stores the patient and restarts the interview clock. Only a patient with a date of birth
// replaces the log key; otherwise m_strLogKey keeps its value.
void CqSessionRecords::StartWithPatient(const CqUser& user)
{
    m_user = user;
    m_dtStart = vexa::CurrentClock().Now();
    if (m_user.IsDOBSet()) {
        // The mutex guards only the key; the user and start time are written without it.
        std::lock_guard<std::mutex> lock(m_mutexLogKey);
        m_strLogKey = m_user.GetGuidText();
    }
}

// The client word is replaced whole: 2 when the client supports form questions, else 0. This turns
// GetQuestionInfo's form path on or off, and drops any other bits set earlier through
// SetClientParameterWord.
void CqSessionRecords::TakeEncounterSettings(const CqEncounterSettings& settings)
{
    m_nClientParameters = settings.GetClientSupportsFormQuestions() ? 2u : 0u;
    m_nPatientBias = settings.GetPatientTimezoneBias();
    m_screeningEncounterSettings = settings;
}

const std::string* CqSessionRecords::FindProperty(const std::string& name) const
{
    auto it = m_mapProperties.find(name);
    return it != m_mapProperties.end() ? &it->second : nullptr;
}

// The name is stored as given but compared ignoring case. Any casing of the bias property also
// updates m_nPatientBias through ToInt32.
void CqSessionRecords::SetProperty(const std::string& name, const std::string& text)
{
    m_mapProperties[name] = text;
    if (vexa::EqualsNoCase(name, kPatientBiasProperty))
        m_nPatientBias = vexa::ToInt32(text);
}

bool CqSessionRecords::DeleteProperty(const std::string& name)
{
    return m_mapProperties.erase(name) != 0;
}

std::vector<std::string> CqSessionRecords::GetSessionPropertyNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, value] : m_mapProperties)
        names.push_back(name);
    return names;
}

void CqSessionRecords::RecordCompletionTime()
{
    // emplace leaves an existing entry alone, so the first completion time recorded is the one
    // kept.
    m_mapProperties.emplace("Interview-CompletionTime", vexa::CurrentClock().Now().Format("%Y-%m-%d %H:%M:%S"));
}

std::string CqSessionRecords::GetLogKey() const
{
    std::lock_guard<std::mutex> lock(m_mutexLogKey);
    return m_strLogKey;
}

// Weight and the two height codes go to the patient record, and comments go to a session property.
// Both insurance codes set the same provider value and set Insurance.Enrolled to "1" for enrolled
// or "0" for not enrolled.
bool CqSessionRecords::ApplyPEDCodeAnswer(int32_t idCode, const std::string& value)
{
    if (idCode == CqGlobalPEDCodes::m_idWeightPounds)
        m_user.SetWeight(value);
    else if (idCode == CqGlobalPEDCodes::m_idHeightFeet)
        m_user.SetHeightFeet(value);
    else if (idCode == CqGlobalPEDCodes::m_idHeightInches)
        m_user.SetHeightInches(value);
    else if (idCode == CqGlobalPEDCodes::m_idPatientAdditionalComments)
        m_mapProperties["PatientAdditionalComments"] = value;
    else if (idCode == CqGlobalPEDCodes::m_idInsuranceEnrolled ||
             idCode == CqGlobalPEDCodes::m_idInsuranceNotEnrolled) {
        m_mapProperties["Insurance.Provider"] = "KORVAT";
        m_mapProperties["Insurance.Enrolled"] = idCode == CqGlobalPEDCodes::m_idInsuranceEnrolled ? "1" : "0";
    } else {
        return false;
    }
    return true;
}

void CqSessionRecords::WriteRecordsTo(CqScreeningData& data) const
{
    data.People().SetPatient(m_user);
    data.People().SetProvider(m_provider);
    data.People().SetEmployer(m_employer);
    data.Properties().SetStringProperties(m_mapProperties);
    data.Encounter().SetClientParameters(m_nClientParameters);
    data.Encounter().SetPatientBias(m_nPatientBias);
    data.Encounter().SetEncounterSettings(m_screeningEncounterSettings);
    data.Encounter().SetStartTime(m_dtStart);
}

// Reads back every field WriteRecordsTo stores. The log key is not part of the record and keeps
// its value.
void CqSessionRecords::ReadRecordsFrom(const CqScreeningData& data)
{
    m_user = data.People().GetPatient();
    m_provider = data.People().GetProvider();
    m_employer = data.People().GetEmployer();
    m_mapProperties = data.Properties().GetStringProperties();
    m_nClientParameters = data.Encounter().GetClientParameters();
    m_nPatientBias = data.Encounter().GetPatientBias();
    m_screeningEncounterSettings = data.Encounter().GetEncounterSettings();
    m_dtStart = data.Encounter().GetStartTimeRaw();
}

// Properties from the report fill only names the session lacks, so the session's values win. A
// made report takes the first free slot from Report0 to Report14. For example, with Report0 and
// Report1 taken, Report2.Template is set empty and Report2.Template.VEXA_PARAM_OUTPUT_FILE_TYPE
// gets outputType. When all 15 slots are taken, nothing is recorded.
void CqSessionRecords::RecordReport(const std::map<std::string, std::string>& reportProperties,
                                    const std::string& outputType, const std::string& includeQuestionsAnswers,
                                    bool bMade)
{
    // Writers may have put properties into the report's own data; names the
    // session lacks join it.
    for (const auto& [name, value] : reportProperties)
        if (m_mapProperties.count(name) == 0)  // emplace would make and drop a node for a known name
            m_mapProperties.emplace(name, value);
    // The merge above runs even for a report that was not made.
    if (!bMade)
        return;
    for (int i = 0; i < kRecordedReports; ++i) {
        const std::string name = vexa::Format("Report%d.Template", i);
        if (m_mapProperties.count(name) != 0)
            continue;
        m_mapProperties[name] = "";
        m_mapProperties[name + ".VEXA_PARAM_OUTPUT_FILE_TYPE"] = outputType;
        m_mapProperties[name + ".VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS"] = includeQuestionsAnswers;
        break;
    }
}
