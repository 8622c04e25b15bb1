#pragma once
// The station's only door to the interview engine: one object per engine
// session. Each operation fills the engine's records from the station's
// records, calls the engine through its port in a fixed order, turns what
// comes back into station records and reports a failure through the error
// record. Engine texts are UTF-8 on every path.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/CxLanguage.h"
#include "platform/CObject.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxInterviewRecords.h"
#include "station/app/CxPatient.h"
#include "station/app/CxQCategory.h"
#include "station/app/CxScaleRecords.h"
#include "station/app/CxScreeningData.h"
#include "station/app/CxSpecialtyRecords.h"
#include "station/app/IxVexaEngine.h"
#include "station/app/CxComplaint.h"
#include "station/app/CxPreviewQuestion.h"

class CxFavorite;
class CxInterviewTemplate;
class CxScreeningOutputFile;
class CxScreeningOutputFolder;

class CxVexaSession : public CObject {
    DECLARE_DYNAMIC(CxVexaSession)
public:
    static constexpr QHSESSION kNoSession = static_cast<QHSESSION>(-1);

    // The station's engine (GetStationEngine) unless one is given.
    CxVexaSession();
    explicit CxVexaSession(IxVexaEngine& engine);
    ~CxVexaSession() override;
    CxVexaSession(const CxVexaSession&) = delete;
    CxVexaSession& operator=(const CxVexaSession&) = delete;

    IxVexaEngine& Engine() const { return *m_pEngine; }
    QHSESSION GetHandle() const { return m_hQSession; }

    // Session life.
    bool IsLoggedOn() const { return m_hQSession != kNoSession; }
    bool Logon(CxCVLError& err);
    bool Logoff(CxCVLError& err);
    CxLanguage GetLanguage() const { return m_language; }
    // 207 falls back to US English, 101 keeps the language for the next
    // logon; both succeed.
    bool SetLanguage(const CxLanguage& language, CxCVLError& err);
    bool GetLanguages(std::vector<CxLanguage>& languages, CxCVLError& err);

    // Patient, provider and encounter.
    bool SetPatient(const CxPatient& patient, CxCVLError& err);
    const CxPatient& GetPatient() const { return m_patient; }
    bool SetProviderInfo(const std::string& name, const std::string& id, const std::string& location,
                         const std::string& specialty, CxCVLError& err);
    bool SetEncounterSettings(bool bClientShowsForms, bool bFlag, int32_t nTimeZoneMinutes, const std::string& culture,
                              const std::vector<std::string>& namespaceParts, CxCVLError& err);
    bool DeidentifyPatient(CxCVLError& err);
    bool SetSessionProperty(const std::string& name, const std::string& value);
    bool SetSpecialtyFilter(const std::string& filter, CxCVLError& err);

    // Complaints and complaint lookup.
    bool NLQLookup(const std::string& text, std::vector<CxNLQItem>& items, CxCVLError& err);
    bool NLQLookupFiltered(const std::string& text, const std::string& filter, std::vector<CxNLQItem>& items,
                           CxCVLError& err);
    bool NLQLookupEx(const std::string& text, const std::string& filter, std::vector<CxNLQItem>& items,
                     CxCVLError& err);
    // False, with code 182 and number 101, when no complaint could be made.
    bool LookupComplaints(const std::string& text, std::vector<CxComplaint>& complaints,
                          std::vector<std::string>& unmatched, CxCVLError& err);
    bool ComplaintsFromText(const std::string& text, std::vector<CxComplaint>& complaints, CxCVLError& err);
    void FavoritesToComplaints(const std::vector<CxFavorite>& favorites, std::vector<CxComplaint>& complaints);
    bool AddComplaint(const std::vector<CxComplaint>& complaints, CxCVLError& err);
    const std::vector<CxComplaint>& GetComplaints() const { return m_complaints; }
    bool AddInterviewTemplates(const std::vector<CxInterviewTemplate>& templates, CxCVLError& err);
    bool AddToDoQSets(const std::vector<int32_t>& ids, CxCVLError& err);
    // randomIndex picks the item (the self-test passes a random number).
    bool GetRandomComplaint(std::vector<CxComplaint>& complaints, uint32_t randomIndex, CxCVLError& err);

    // Splits a typed complaint text at " and ", " also ", ",", "&" and ";".
    static std::vector<std::string> SplitComplaintText(const std::string& text);

    // Questions and answers.
    bool GetNextQuestions(std::vector<CxQuestion>& questions, CxCVLError& err);
    bool GetCurrentQuestions(std::vector<CxQuestion>& questions, CxCVLError& err);
    bool GetCurrentQuestionForm(CxQuestion& question, CxCVLError& err);
    bool GetQuestion(int32_t idQuestion, CxQuestion& question, CxCVLError& err);
    bool AnswerQuestion(int32_t idQuestion, int32_t idAnswer, CxCVLError& err);
    bool AnswerQuestionForm(int32_t idQuestion, const std::string& response, CxQuestion& out, CxCVLError& err);
    bool ProcessAnswers(CxCVLError& err);
    bool CanUndoProcessAnswers(CxCVLError& err);
    bool UndoProcessAnswers(CxCVLError& err);
    bool ChangeAnswer(const CxQuestion& question, CxCVLError& err);
    bool LookupAnswer(int32_t idQuestion, int32_t* pidAnswer, CxCVLError& err);
    bool GetQuestionsDoneCount(int32_t* pCount, CxCVLError& err);
    bool GetQuestionDoneAt(int32_t index, CxQuestion& question, CxCVLError& err);
    int32_t GetAnswerCategory(int32_t idAnswer);
    bool GetPreviewQuestions(std::vector<CxPreviewQuestion>& questions, bool bApplyDetailLevels, CxCVLError& err);
    bool SetInterviewCursor(int32_t nMove, CxCVLError& err);

    // Question categories and detail levels.
    bool GetQCategories(std::vector<CxQCategory>& categories, CxCVLError& err);
    bool GetQCategoryInfo(int32_t idCategory, CxQCategory& category, CxCVLError& err);
    bool GetQSetQCategoryInfo(const CxQSet& qset, CxQCategory& category, CxCVLError& err);
    bool SetQCategoryDetailLevels(const std::vector<CxQCategory>& categories, CxCVLError& err);
    bool SetQCategoryDetailLevel(const CxQCategory& category, CxCVLError& err);
    bool GetQCategoryDetailLevelSettings(std::string& out, CxCVLError& err);
    bool SetQCategoryDetailLevelSettings(const std::string& text, CxCVLError& err);

    // Scales; the first two open a session of their own when none is open.
    bool GetScaleCategories(const std::string& filter, bool bFlag, std::vector<CxScaleCategory>& categories,
                            CxCVLError& err);
    bool GetScalesForCategory(const CxScaleCategory& category, std::vector<CxScale>& scales, CxCVLError& err);
    bool GetScaleCategoryFilters(std::vector<std::string>& filters, CxCVLError& err);
    bool GetScaleCategorySettings(std::string& out, CxCVLError& err);
    bool SetScaleCategorySettings(const std::string& text, CxCVLError& err);
    bool SetScaleForCategory(int32_t nCategory, int32_t nScale, CxCVLError& err);

    // Screening data, state, files and reports.
    bool GetScreeningData(CxScreeningData& data, CxCVLError& err);
    bool SetScreeningData(const CxScreeningData& data, CxCVLError& err);
    bool ReadScreeningData(const std::string& fileName, CxCVLError& err);
    bool GetScreeningState(int32_t* pcbState, const uint8_t** ppState, CxCVLError& err);
    bool SetScreeningState(int32_t cbState, const uint8_t* pState, CxCVLError& err);
    bool CreateReport(const CxScreeningData& data, const QReportTemplateInfo* pTemplate, QReportInfo* pReport,
                      CxCVLError& err);
    // Writes the screening into the first folder that accepts it and, with
    // bWriteLog, its log into the last folder that accepts the log (never
    // over the screening). True only when every asked-for write succeeded.
    bool SaveScreening(const std::vector<CxScreeningOutputFolder>& folders, CxScreeningOutputFile& file, bool bWriteLog,
                       bool bFileFilled, CxCVLError& err);
    // Its two steps. The screening alone (pFailures: each folder's refusal);
    // then its log, once the screening has its place.
    bool SaveScreeningFile(const std::vector<CxScreeningOutputFolder>& folders, CxScreeningOutputFile& file,
                           bool bFileFilled, CxCVLError& err, std::vector<CxCVLError>* pFailures = nullptr);
    bool SaveScreeningLog(const std::vector<CxScreeningOutputFolder>& folders, const CxScreeningOutputFile& file,
                          CxCVLError& err);

    // Engine commands and lists.
    bool GetCurrentQSetProperties(std::map<std::string, std::string>& props);
    bool GetQuestionProperties(int32_t idQSet, int32_t idQuestion, std::map<std::string, std::string>& props);
    bool GetAnswerProperties(int32_t idQSet, int32_t idQuestion, int32_t idAnswer,
                             std::map<std::string, std::string>& props);
    bool GetQSetProperties(int32_t idQSet, std::map<std::string, std::string>& props);
    bool GetQSetName(int32_t idQSet, std::string& name, CxCVLError& err);
    bool GetQuestionsDone(std::vector<CxQuestionDone>& questions);
    bool GetTOCItems(const std::string& start, int32_t nReaderType, std::vector<CxTOCItem>& items, CxCVLError& err);
    bool GetMedicalSpecialities(std::vector<std::string>& abbreviations, std::vector<std::string>& names,
                                std::vector<std::string>& groups, CxCVLError& err);
    bool GetSpecialtyInterviews(const std::string& specialty, int32_t nMode, int32_t nYear, int32_t nMonth,
                                int32_t nDay, std::vector<CxSpecialtyInterview>& interviews, CxCVLError& err);

    // Key-tab-value lines ended by "\n" into a map.
    static void ParsePropertyLines(const std::string& text, std::map<std::string, std::string>& props);

private:
    bool Fail(CxCVLError& err, int32_t erc);
    // The session's screening data and patient into the file.
    bool FillScreeningFile(CxScreeningOutputFile& file, CxCVLError& err);
    bool RunCommandProperties(int32_t nCommand, int32_t a, int32_t b, int32_t c,
                              std::map<std::string, std::string>& props);
    bool ReadPage(bool bNext, std::vector<CxQuestion>& questions, CxCVLError& err);
    bool FillQuestion(int32_t idQuestion, bool bAnswerKinds, CxQuestion& question, int32_t& erc);
    void AppendComplaintsFromItems(const std::vector<CxNLQItem>& items, std::vector<CxComplaint>& complaints);

    IxVexaEngine* m_pEngine;
    QHSESSION m_hQSession = kNoSession;
    CxPatient m_patient;
    std::vector<CxComplaint> m_complaints;
    CxLanguage m_language;
};
