#pragma once
// The report writer: turns one finished interview and a report template
// into one report text. CreateReport copies the answered items, builds the
// report item tree and arranges the history of present illness; the
// dispatcher then hands the report to a special writer or runs the
// template path, whose data tags the processors below expand in a fixed
// order.
//
// Data values (patient text, names, knowledge-base texts) are escaped for
// the output type when they are written (EscapeData), and the tag brackets
// in them are neutralised until the report is finished, so no value is
// ever expanded as a tag or cut out as one. Format codes are written as
// they are.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/CxLanguage.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "platform/CObject.h"
#include "report/CqReportItem.h"
#include "report/CqReportKeys.h"
#include "report/CqReportTemplate.h"
#include "vexa/vexaapi.h"

namespace tinyxml2 {
class XMLElement;
}

class CArchive;
class CqDataFile;
class CqScaleDefinitionPtrArray;
class CqHVCode;
class CqStatus;

class CqReport : public CObject {
    DECLARE_SERIAL(CqReport)
public:
    static constexpr uint32_t kVersion = 1;
    // Option bits of the result items a report is written from.
    static constexpr int32_t kResultOptions = 7;
    static constexpr int32_t kResultOptionsA4 = 33;

    CqReport();
    CqReport(const CqReport& other);
    ~CqReport() override;
    virtual CqReport& operator=(const CqReport& other);

    void Reset();
    void Copy(const CqReport& other);
    // Only the version: a report is never stored with its contents.
    void Serialize(CArchive& ar) override;

    // Builds the report text (Reset state, template and data set first).
    virtual void CreateReport();

    // --- setting up and reading out ---
    // Takes a copy of the template and reads its parameter tags.
    void SetReportTemplate(const CqReportTemplate& tmpl);
    void SetScreeningData(const CqScreeningData& data) { m_screeningData = data; }
    // The knowledge base for localized texts; may be null.
    void SetDataFile(const CqDataFile* pDataFile) { m_pDataFile = pDataFile; }
    const CqDataFile* GetDataFile() const { return m_pDataFile; }
    CqScreeningData* GetScreeningData() { return &m_screeningData; }
    const CqReportTemplate& GetTemplate() const { return m_template; }
    const std::string& GetReport() const { return m_strReport; }
    // For the special writers: their document replaces the report text.
    void SetReport(std::string text) { m_strReport = std::move(text); }
    const std::vector<CqResultItem>& GetResultItems() const { return m_arrResultItems; }
    const std::vector<std::unique_ptr<CqReportItem>>& GetReportItems() const { return m_arrReportItems; }

    // Writes the text to the file; false with the status set on failure.
    bool SaveReport(const std::string& path, CqStatus& status);

    // 201 null, 202 wrong size, 203 not accessible (never raised here).
    static bool ValidateReportOutputInfo(const QReportInfo* pInfo, CqStatus& status);
    // The default template of a report kind (1 to 8; others have no text).
    static void CreateReportTemplate(int32_t nKind, CqReportTemplate& tmpl);

    // --- parameters and output-type tests ---
    std::string GetOutputType() const { return m_template.GetValue(VEXA_PARAM_OUTPUT_FILE_TYPE); }
    bool IsOutputType(std::string_view name) const;
    std::string GetCustomData() const;
    std::string GetEHREncounterId() const;
    std::string GetEnterpriseId() const;
    std::string GetPersonId() const;
    std::string GetPersonNumber() const;
    std::string GetPracticeId() const;
    bool IsDebugOutputIDs() const;
    bool IsDebugOutputProps() const;
    int GetDocCategoryVersion() const;
    CxLanguage GetReportLanguage() const;
    bool IsHTMLCSS() const;
    bool IsHtmlBootstrap() const;
    bool IsRTFColumn() const;
    // Switches on unless "0" (sections, negatives, scale positives).
    bool IsSwitchNotOff(std::string_view key) const;
    // Switches on only when "1".
    bool IsSwitchOn(std::string_view key) const;

    // --- tags ---
    // Position of the first prefix in the text or -1; the whole tag and the
    // option are empty when no "%>" follows.
    static int32_t FindDataTag(const std::string& text, std::string_view prefix, std::string& wholeTag,
                               std::string& option);
    // Cuts out every remaining "<%{" ... "%>"; an opener without "%>" stays.
    static std::string RemoveUnresolvedTags(const std::string& text);
    // The data value written for the output type: escaped, with its tag
    // brackets neutralised until the report is finished.
    std::string EscapeData(std::string_view value) const;
    // Escapes a knowledge-base text in which the two characters backslash
    // and n mark a line break (VEXA_FMT_NEWLINE).
    std::string EscapeDataWithNewlines(std::string_view value) const;
    // A localized sentence built around data values: the sentence is built
    // with the markers of DataMarker(0), DataMarker(1), ... in place of the
    // values, escaped as a whole, and the escaped values are put in.
    std::string EscapeSentence(const std::string& sentence, const std::vector<std::string>& values) const;
    static std::string DataMarker(int index);
    // Restores the tag brackets of data values in a finished text.
    static std::string RestoreDataBrackets(std::string text);

    // --- report items and the history of present illness ---
    void CreateReportItems();
    void DeleteReportItems();
    CqQSetCategory GetHPICategory() const;
    void FillReportItems();
    void FillReportItemsPerComplaint();
    CqReportItem* FindReportItem(const CqQSetCategory& category) const;
    CqQSetCategory GetSymptomModifierCategory(const CqSymptomModifier& modifier) const;

    // --- the interview logs (output types "log", "log2", "JsonLog") ---
    // Each replaces the report text with a record of the whole interview,
    // written from the screening's items as answered, in answering order.
    void WriteLog();
    void WriteLog2();
    void WriteJsonLog();

    // --- the dispatcher and the built-in layouts ---
    void DispatchOutputType();
    void ExpandScreeningAll();
    // The built-in layout for an output type (version for the Practice
    // Partner 8x tails).
    std::string GetScreeningLayout(const std::string& outputType, int nDocCategoryVersion) const;

    // --- shared heading and section helpers ---
    std::string AppendCssIdSuffix(const std::string& text, int32_t* pFirst, bool bIncFirst, int32_t* pSecond,
                                  bool bIncSecond) const;
    void AddDoubleSpaceHeading(std::string& text) const;
    std::string EscapeBackslashes(const std::string& text) const;
    std::string InsertCssId(const std::string& code, const std::string& name) const;
    std::string SetCssId(const std::string& code, const std::string& name) const { return InsertCssId(code, name); }
    // Upper-cases a heading text when the option is on; the text is data.
    std::string ApplyUppercaseHeadings(const std::string& text) const;
    void AddPracticePartnerSectionCode(std::string& heading, const CqReportItem& item) const;
    std::string AddPPEMMarker(const std::string& title, const CqReportItem& item) const;

    // --- category sections ---
    std::string GetCategoryTagPrefix(const CqReportItem& item) const;
    std::string GetItemHeading(CqReportItem& item) const;
    std::string GetPositiveParagraph(const CqReportItem& item, bool bRaw, std::string& rawText,
                                     bool bReturnParagraph) const;
    std::string GetNegativeParagraph(const CqReportItem& item, std::string& denied, std::string& reported,
                                     bool bSentence) const;
    bool IsNegativeIncluded(const CqReportItem& item, const CqResultItem& result) const;
    bool IsPositiveIncluded(const CqReportItem& item, const CqResultItem& result) const;

    // --- finding texts (each phrase escaped for the output type) ---
    std::string GetHVCodeText(const CqResultItem& item, int nIdMode) const;
    bool GetLocalizedHVCode(const CxLanguage& language, const CqHVCode& code, const CqHVCode** ppOut) const;
    void GetFindingTexts(const CqReportItem& item, bool bPositives, bool bDenied, bool bReported,
                         std::vector<std::string>& texts) const;
    static std::string SelectByEnding(const std::string& text, const std::string& ending, const std::string& ifEnds,
                                      const std::string& otherwise);
    std::string GetObservationText(const std::string& tagName) const;
    std::string GetPatientPronoun(bool bPossessive, bool bCapital) const;
    std::string GetHistorianName(bool bSecondText) const;
    std::string GetHistorianText() const;

    // --- chief complaint and patient references ---
    std::string GetChiefComplaintHeading() const;
    std::string GetChiefComplaintParagraph(bool bWithAge) const;
    std::string GetChiefComplaintList() const;
    std::string GetChiefComplaintProperty() const;
    // The moment the screening was completed: recorded when the interview
    // ended, else its start.
    COleDateTime GetCompletionTime() const;
    std::string GetHistorianHeading() const;
    std::string GetHistorianParagraph() const;
    std::string GetPatientAdditionalCommentsHeading() const;
    std::string GetPatientAdditionalCommentsText() const;
    std::string GetReasonForVisitHeading() const;
    std::string GetReasonForVisitParagraph() const;

    // --- care plan, health risk assessment and scales ---
    std::string GetCarePlanHeading() const;
    std::string GetCarePlanText() const;
    // The plan items of one heading group; nHeadingId numbers the HTML ids.
    std::string GetCarePlanCodeList(const CqCarePlanRule& rule, int32_t nGroup, int32_t nHeadingId) const;
    std::string GetHealthRiskAssessmentHeading() const;
    std::string GetHealthRiskAssessmentText() const;
    std::string GetHealthRiskFactorLine(const CqRiskFactor& factor) const;
    // The texts of a scored scale from the knowledge base's scale of the
    // report language when there is one, else from the scale itself.
    void GetScaleTexts(const CqScale& scale, std::string& name, std::string& description, std::string& reference,
                       std::string& interpretation, std::vector<std::string>& keyLines) const;
    std::string GetScalesHeading() const;
    std::string GetScalesText(const std::string& chart) const;

    // --- lists for the structured writers ---
    // Every question (the answers of a question form run together), with
    // its answers and, for forms, the choices not selected, by question
    // index; at most 5000 questions.
    void GetQuestionsAndAnswers(std::vector<std::string>& questions, std::map<int, std::vector<std::string>>& answers,
                                std::map<int, std::vector<std::string>>& notSelected) const;
    // Appends the texts of the report's skipped questions.
    void GetSkippedQuestionTexts(std::vector<std::string>& texts) const;
    // The question text in the report language (a form's "Text").
    std::string GetStructuredQuestionText(const CqResultItem& item) const;
    const CqScaleDefinitionPtrArray* GetScaleDefinitions() const;
    bool GetInsuranceEnrolled() const;
    std::string GetInsuranceProvider() const;
    std::string GetPatientChiefComplaint() const;
    CqMediNotesCode GetFirstComplaintMediNotesCode() const;
    // "vexa.ini" beside the engine library.
    static std::string GetEngineIniPath();

    // --- the XHTML pass of the style-sheet types ---
    // Rewrites the report text (a page that does not parse stays as it is).
    void PostProcessHtml();
    void EmbedStylesheet(tinyxml2::XMLElement* pHead, const std::string& fileName, const std::string& text) const;
    // The contents of a style-sheet file of the css folder beside the
    // engine; empty when there is none or the name is refused.
    static std::string ReadStylesheetFile(const std::string& name);
    // A plain file name: no path separator, drive or "..".
    static bool IsStylesheetNameAccepted(const std::string& name);

    // --- the health-search box ---
    // The configured service origin (engine configuration, General key
    // "HealthSearchHost"); empty when none or not a plain http(s) host.
    static std::string GetHtmlSearchFormHost();
    // Empty without an origin.
    std::string GetHtmlSearchForm(const std::string& origin) const;

    // --- list sections ---
    std::string GetICD9CMHeading() const;
    std::string GetICD9CMText(bool bCodes, bool bDescriptions) const;
    std::string GetQuestionsAnswersHeading() const;
    std::string GetQuestionsAnswersText() const;

    // --- screening date, skipped questions, special status ---
    std::string GetSkippedQuestionsHeading() const;
    std::string GetSkippedQuestionsText() const;
    std::string GetSpecialStatusHeading() const;
    std::string GetSpecialStatusText() const;
    std::string GetMarkedItemsText(const std::string& marker) const;
    std::string GetSpecialStatusItems() const { return GetMarkedItemsText(">Special Status"); }
    std::string GetReasonForVisitItems() const { return GetMarkedItemsText(">Reason for Visit"); }

    // --- the data-tag processors, in the dispatcher's order ---
    void ProcessScreeningDateTags();
    void ProcessPatientPayConsentTags();
    void ProcessProviderNameTags();
    void ProcessProviderLocationTags();
    void ProcessEmployerNameTags();
    void ProcessPatientNameTags();
    void ProcessPatientDobTags();
    void ProcessPatientIdTags();
    void ProcessPatientGenderTags();
    void ProcessPatientSsnTags();
    void WriteHealthStrengthsChart();
    void ProcessHistorianTags();
    void ProcessCarePlanTags();
    void ProcessHealthRiskAssessmentTags();
    void ProcessChiefComplaintTags();
    void ProcessSpecialStatusTags();
    void ProcessReasonForVisitTags();
    void ReplaceCategoryTags();
    void ProcessScalesTags();
    void ProcessSkippedQuestionsTags();
    void ProcessQuestionsAnswersTags();
    void ProcessPatientAdditionalCommentsTags();
    void ProcessICD9CMTags();
    void ProcessPatientSignatureTags();
    void ProcessCompletedByPatientTags();
    void AppendSessionProperties();
    void ProcessHtmlSearchFormTags();

    // The processors' common loop: every tag of the prefix is replaced by
    // what replacementFor gives for its option; the search goes on after
    // the inserted text. Ends at a tag without "%>", which stays.
    void ReplaceDataTags(std::string_view prefix, const std::function<std::string(const std::string&)>& replacementFor);

private:
    // The text of a question (form definitions give their "Text") in the
    // report language.
    std::string GetQuestionTextOf(const CqResultItem& item) const;
    std::string GetRtfPatientLine() const;
    // The log writers of the output types "log", "log2" and "JsonLog"; true
    // when the type is one of them (the report then ends).
    bool DispatchLogWriter();
    // The screening's items copied without clean-up, sorted by sequence.
    std::vector<CqResultItem> GetLogItems() const;
    // Runs a registered special writer; without one the report stays empty.
    void RunWriter(std::string_view writer);
    void ResolvePracticePartnerMarkers();

    CqReportTemplate m_template;
    CqScreeningData m_screeningData;
    std::string m_strReport;
    std::vector<CqResultItem> m_arrResultItems;
    std::vector<std::unique_ptr<CqReportItem>> m_arrReportItems;
    std::string m_strReported;
    std::string m_strDenied;
    bool m_bPP8xTXT = false;
    bool m_bPP8xRTF = false;
    bool m_bPP8xEM = false;
    bool m_bPPNarrative = false;
    std::string m_strPMHStart;
    std::string m_strPMHStop;
    std::string m_strRTF2Start;
    std::string m_strRTF2Stop;
    std::string m_strStylesheetFileName;
    std::string m_strStylesheet;
    bool m_bOutputIDs = false;
    const CqDataFile* m_pDataFile = nullptr;  // the engine's; not owned
};
