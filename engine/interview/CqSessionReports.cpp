// The session's results for hosts (QGetResults) and its reports
// (QCreateReport).
#include "interview/CqInterviewState.h"
#include "interview/CqSession.h"
#include "kbfiles/CqDataFile.h"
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
    return Interview().m_screeningData.GetResults(nOptions, pcItems, ppItems, status);
}

void CqSession::FillQCategoriesIfEmpty(CqScreeningData& data) const
{
    const CqDataFile* pData = GetDataFile();
    if (pData == nullptr)
        return;
    auto copies = [](const CqQSetCategoryPtrArray* pList) {
        std::vector<CqQSetCategory> out;
        if (pList != nullptr)
            for (const CqQSetCategory* p : *pList)
                if (p != nullptr)
                    out.push_back(*p);
        return out;
    };
    // A screening whose patient was set through a block may lack the first
    // list: the report sections are built from it.
    if (data.Categories().HasNoQSetCategories())
        data.Categories().SetQSetCategories(copies(pData->GetQSetCategories()));
    if (data.Categories().HasNoQCategories()) {
        data.Categories().SetQCategories(copies(pData->GetQCategories()));
        data.Categories().RebuildQCategoryIndex();
    }
}

bool CqSession::CreateReport(const QScreeningDataInfo* pData, const CqReportRequest& request, const std::string& file,
                             const char** ppszText, CqStatus& status)
{
    status.Reset();
    if (pData != nullptr && !CqScreeningData::ValidateBlobInfo(pData, status))
        return false;
    CqScreeningData data;
    if (!data.FromBlob(GetScreeningDataRecord(), GetDataFile(), pData, status))
        return false;
    return CreateReport(data, request, file, ppszText, status);
}

bool CqSession::CreateReport(CqScreeningData& data, const CqReportRequest& request, const std::string& file,
                             const char** ppszText, CqStatus& status)
{
    status.Reset();
    if (request.IsKind9Or10()) {
        // The complaint list page is not built by this engine yet: the text
        // handed out is empty and a file asked for is not written.
        m_strComplaintList.clear();
        bool bResult = true;
        if (!file.empty()) {
            status.SetErc(VEXA_ERC_REPORT_FILE);
            bResult = false;
        }
        if (ppszText != nullptr)
            *ppszText = m_strComplaintList.c_str();
        return bResult;
    }
    FillQCategoriesIfEmpty(data);
    m_pLastReport.reset();
    m_pLastReport = request.MakeReport(data, GetDataFile());
    bool bResult = true;
    if (!file.empty())
        bResult = m_pLastReport->SaveReport(file, status);
    if (ppszText != nullptr)
        *ppszText = m_pLastReport->GetReportText();

    // Writers may have put properties into the report's own data; names the
    // session lacks join it.
    for (const auto& [name, value] : m_pLastReport->GetReportScreeningData().Properties().GetStringProperties())
        m_mapProperties.emplace(name, value);
    for (int i = 0; i < kRecordedReports; ++i) {
        const std::string name = vexa::Format("Report%d.Template", i);
        if (m_mapProperties.count(name) != 0)
            continue;
        m_mapProperties[name] = "";
        m_mapProperties[name + ".VEXA_PARAM_OUTPUT_FILE_TYPE"] =
            m_pLastReport->GetTemplateValue("VEXA_PARAM_OUTPUT_FILE_TYPE");
        m_mapProperties[name + ".VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS"] =
            m_pLastReport->GetTemplateValue("VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS");
        break;
    }
    return bResult;
}
