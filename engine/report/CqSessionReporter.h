#pragma once
// Makes a session's report (QCreateReport): reads the screening data from
// the caller's block or the session, makes the report of the template,
// saves it, hands out its text and records it in the session, which keeps
// the report so that the text stays valid. The report layer drives this
// from above; the session knows nothing of reports.
#include <string>

#include "vexa/vexaapi.h"

class CqDataFile;
class CqReportTemplate;
class CqScreeningData;
class CqSession;
class CqStatus;

class CqSessionReporter {
public:
    // The screening data is the caller's block, or the session's own data
    // when the block is null or empty (196, 197 for a block that cannot be
    // read). Kinds 9 and 10 give the complaint list, any other kind a
    // report. Saves to the file when one is named (216 when it cannot be
    // written) and hands out the text through ppszText (may be null), valid
    // until the next report of the session.
    [[nodiscard]] static bool CreateReport(CqSession& session, const QScreeningDataInfo* pData,
                                           const CqReportTemplate& tmpl, const std::string& file, const char** ppszText,
                                           CqStatus& status);
    // The complaint list page of the patient's (kind 10) or the nurse's
    // (kind 9) tree: kept by the session, saved when a file is named (216
    // when it cannot be written or the tree is missing).
    [[nodiscard]] static bool CreateComplaintList(CqSession& session, bool bPatientTree, const std::string& file,
                                                  const char** ppszText, CqStatus& status);
    // Fills the record's category lists from the knowledge base when empty.
    static void FillQCategoriesIfEmpty(const CqDataFile* pDataFile, CqScreeningData& data);
};
