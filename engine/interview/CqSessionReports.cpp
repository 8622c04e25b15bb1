// The session's results for hosts (QGetResults) and what it keeps of its
// reports (QCreateReport), which the report layer makes.
#include "interview/CqInterviewState.h"
#include "interview/CqSession.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "services/CqStatus.h"

namespace {

// Reports recorded in the session's properties; later ones are made all the
// same but not recorded.
constexpr int kRecordedReports = 15;

}  // namespace

void CqSession::RecordCompletionTime()
{
    m_mapProperties.emplace("Interview-CompletionTime", vexa::CurrentClock().Now().Format("%Y-%m-%d %H:%M:%S"));
}

bool CqSession::GetResults(int32_t nOptions, int32_t* pcItems, const QResultItemInfo** ppItems, CqStatus& status)
{
    status.Reset();
    return Interview().m_screeningData.Results().GetResults(nOptions, pcItems, ppItems, status);
}

const char* CqSession::KeepComplaintList(std::string text)
{
    m_strComplaintList = std::move(text);
    return m_strComplaintList.c_str();
}

void CqSession::RecordReport(const std::map<std::string, std::string>& reportProperties, const std::string& outputType,
                             const std::string& includeQuestionsAnswers, bool bMade)
{
    // Writers may have put properties into the report's own data; names the
    // session lacks join it.
    for (const auto& [name, value] : reportProperties)
        if (m_mapProperties.count(name) == 0)  // emplace would make and drop a node for a known name
            m_mapProperties.emplace(name, value);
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
