#include "report/CqSessionReporter.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "kbfiles/CqDataFile.h"
#include "kbfiles/CqTOCItem.h"
#include "platform/RootPath.h"
#include "platform/TextFile.h"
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
            out.reserve(static_cast<size_t>(pList->GetSize()));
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

namespace {

// The category lists a report is built from, filled into the session's
// record for one report where it lacks them (its question-set list is
// filled only in blocks), and taken out again so the record, and the block
// the session hands out, stay as they were.
class LentCategories {
public:
    LentCategories(const CqDataFile* pDataFile, CqScreeningData& record)
        : m_record(record),
          m_bQSet(record.Categories().HasNoQSetCategories()),
          m_bQ(record.Categories().HasNoQCategories())
    {
        CqSessionReporter::FillQCategoriesIfEmpty(pDataFile, record);
    }
    ~LentCategories()
    {
        if (m_bQSet)
            m_record.Categories().SetQSetCategories({});
        if (m_bQ)
            m_record.Categories().SetQCategories({});
    }
    LentCategories(const LentCategories&) = delete;
    LentCategories& operator=(const LentCategories&) = delete;

private:
    CqScreeningData& m_record;
    const bool m_bQSet;
    const bool m_bQ;
};

}  // namespace

bool CqSessionReporter::CreateComplaintList(CqSession& session, bool bPatientTree, const std::string& file,
                                            const char** ppszText, CqStatus& status)
{
    // Kind 10 lists the patient's tree, kind 9 the nurse's.
    CqTOCItemPtrArray* pTree = nullptr;
    const CqDataFile* pData = session.GetDataFile();
    std::string page;
    if (pData != nullptr && pData->GetTOCItems(bPatientTree ? 3 : 1, &pTree, status) && pTree != nullptr) {
        // The page is built in the knowledge base's shared tree: one session
        // at a time, and each keeps its own copy of the text.
        static std::mutex s_treeLock;
        const std::lock_guard<std::mutex> lock(s_treeLock);
        pTree->BuildComplaintListHtml();
        page = pTree->GetHtml();
    }
    status.Reset();
    const char* pszList = session.KeepComplaintList(std::move(page));
    bool bResult = true;
    if (!file.empty()) {
        // As for reports, a Windows path with a drive letter lands under the engine's root.
        const bool bDrivePath = file.size() >= 2 && file[1] == ':';
        const std::filesystem::path target = bDrivePath ? vexa::MapWindowsPath(file) : std::filesystem::path(file);
        int nError = 0;
        if (*pszList == '\0' || !vexa::TryWriteFileReplacing(target, vexa::ToCrLf(pszList), &nError)) {
            status.SetErc(VEXA_ERC_REPORT_FILE);
            status.SetErcSys(nError);
            bResult = false;
        }
    }
    if (ppszText != nullptr)
        *ppszText = pszList;
    return bResult;
}

bool CqSessionReporter::CreateReport(CqSession& session, const QScreeningDataInfo* pData, const CqReportTemplate& tmpl,
                                     const std::string& file, const char** ppszText, CqStatus& status)
{
    status.Reset();
    if (pData != nullptr && !CqScreeningData::ValidateBlobInfo(pData, status))
        return false;
    // A report reads the session's own record where it can: copying and
    // destroying a screening per report costs more than writing the text.
    // The session's call lock keeps the record still while the report is
    // written; the report lets go of it before it is kept.
    CqScreeningData& record = session.LendScreeningDataRecord();
    std::shared_ptr<const CqScreeningData> pScreening;
    std::optional<LentCategories> lent;
    if (CqScreeningData::HasBlob(pData)) {
        auto pRead = std::make_shared<CqScreeningData>();
        if (!pRead->FromBlob(*pRead, session.GetDataFile(), pData, status))
            return false;
        FillQCategoriesIfEmpty(session.GetDataFile(), *pRead);
        pScreening = std::move(pRead);
    } else if (!tmpl.IsKind9Or10()) {
        lent.emplace(session.GetDataFile(), record);
        // Shares no ownership: the session owns the record.
        pScreening = std::shared_ptr<const CqScreeningData>(std::shared_ptr<void>(), &record);
    }
    status.Reset();
    if (tmpl.IsKind9Or10())
        return CreateComplaintList(session, tmpl.IsKind10(), file, ppszText, status);
    auto pOwned = std::make_unique<CqReport>();
    CqReport& report = *pOwned;
    report.ShareScreeningData(std::move(pScreening));
    session.KeepLastReport(nullptr);
    report.SetDataFile(session.GetDataFile());
    report.SetParsedTemplate(*CqReportTemplateCache::GetParsed(tmpl));
    report.CreateReport();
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
    // A lent record's properties are the session's own, synced above and
    // only read since: there is nothing of the report's to join, unless a
    // writer gave the report a copy holding properties of its own.
    static const CqPropertyMap::Map kNoReportProperties;
    const CqPropertyMap::Map& reportProperties =
        lent && report.GetScreeningData() == &record
            ? kNoReportProperties
            : static_cast<const CqPropertyMap::Map&>(report.GetScreeningData()->Properties().GetStringProperties());
    session.RecordReport(reportProperties, report.GetTemplate().GetValue("VEXA_PARAM_OUTPUT_FILE_TYPE"),
                         report.GetTemplate().GetValue("VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS"), bResult);
    if (lent)
        report.ReleaseScreeningData();
    session.KeepLastReport(std::move(pOwned));
    return bResult;
}
