#include "report/CqSessionReporter.h"

#include <memory>
#include <vector>

#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "kbfiles/CqDataFile.h"
#include "report/CqReport.h"
#include "report/CqReportTemplate.h"
#include "report/CqReportTemplateCache.h"
#include "services/CqStatus.h"

void CqSessionReporter::FillQCategoriesIfEmpty(const CqDataFile* pDataFile, CqScreeningData& data)
{
    if (pDataFile == nullptr)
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
        data.Categories().SetQSetCategories(copies(pDataFile->GetQSetCategories()));
    if (data.Categories().HasNoQCategories()) {
        data.Categories().SetQCategories(copies(pDataFile->GetQCategories()));
        data.Categories().RebuildQCategoryIndex();
    }
}

bool CqSessionReporter::CreateReport(CqSession& session, const QScreeningDataInfo* pData, const CqReportTemplate& tmpl,
                                     const std::string& file, const char** ppszText, CqStatus& status)
{
    status.Reset();
    if (pData != nullptr && !CqScreeningData::ValidateBlobInfo(pData, status))
        return false;
    // The data goes straight into the report: a screening is large, and
    // copying it again per report costs more than writing the text.
    auto pOwned = std::make_unique<CqReport>();
    CqReport& report = *pOwned;
    CqScreeningData& data = *report.GetScreeningData();
    if (!data.FromBlob(session.GetScreeningDataRecord(), session.GetDataFile(), pData, status))
        return false;
    status.Reset();
    if (tmpl.IsKind9Or10()) {
        // The complaint list page is not built by this engine yet: the text
        // handed out is empty and a file asked for is not written.
        const char* pszList = session.KeepComplaintList(std::string());
        bool bResult = true;
        if (!file.empty()) {
            status.SetErc(VEXA_ERC_REPORT_FILE);
            bResult = false;
        }
        if (ppszText != nullptr)
            *ppszText = pszList;
        return bResult;
    }
    FillQCategoriesIfEmpty(session.GetDataFile(), data);
    session.KeepLastReport(nullptr);
    report.SetDataFile(session.GetDataFile());
    report.SetParsedTemplate(*CqReportTemplateCache::GetParsed(tmpl));
    report.CreateReport();
    session.KeepLastReport(std::move(pOwned));
    bool bResult = true;
    if (report.IsOutputTypeUnwritten()) {
        // Not "nothing to report": the host learns the type is not supported.
        status.SetErc(VEXA_ERC_REPORT_OUTPUT_TYPE);
        status.SetText("no writer for the output type " + report.GetTemplate().GetValue("VEXA_PARAM_OUTPUT_FILE_TYPE"));
        bResult = false;
    } else if (!file.empty()) {
        bResult = report.SaveReport(file, status);
    }
    if (ppszText != nullptr)
        *ppszText = report.GetReport().c_str();
    session.RecordReport(report.GetScreeningData()->Properties().GetStringProperties(),
                         report.GetTemplate().GetValue("VEXA_PARAM_OUTPUT_FILE_TYPE"),
                         report.GetTemplate().GetValue("VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS"));
    return bResult;
}
