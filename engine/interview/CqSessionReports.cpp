// The session's results for hosts (QGetResults) and what it keeps of its
// reports (QCreateReport), which the report layer makes.
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSession.h"
#include "interview/CqSessionRecords.h"
#include "services/CqStatus.h"

bool CqSession::GetResults(int32_t nOptions, int32_t* pcItems, const QResultItemInfo** ppItems, CqStatus& status)
{
    status.Reset();
    return m_sharedState.Get().m_screeningData.Results().GetResults(nOptions, pcItems, ppItems, status);
}

const char* CqSession::KeepComplaintList(std::string text)
{
    m_strComplaintList = std::move(text);
    return m_strComplaintList.c_str();
}

void CqSession::RecordReport(const std::map<std::string, std::string>& reportProperties, const std::string& outputType,
                             const std::string& includeQuestionsAnswers, bool bMade)
{
    m_records->RecordReport(reportProperties, outputType, includeQuestionsAnswers, bMade);
}
