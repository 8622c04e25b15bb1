#pragma once
// The finished texts of one report's sections, for the writers of the
// layers above. Each is what the section builder gives, with the tag
// brackets of its data values restored as in the finished report, so a
// writer never undoes the report's own marks.
#include <map>
#include <string>
#include <vector>

class CqMediNotesCode;
class CqQSetCategory;
class CqReportItem;
class CqResultItem;
class CqScale;
class CqScaleDefinitionPtrArray;
struct CqReportParts;

class CqReportTexts {
public:
    explicit CqReportTexts(const CqReportParts& parts) : m_parts(parts) {}

    // --- the patient sections ---
    std::string ChiefComplaintHeading() const;
    std::string ChiefComplaintParagraph(bool bWithAge) const;
    std::string ChiefComplaintList() const;
    std::string HistorianText() const;
    std::string HistorianName(bool bSecondText) const;
    std::string PatientPronoun(bool bPossessive, bool bCapital) const;
    // The findings of a logician section tag.
    std::string ObservationText(const std::string& tagName) const;

    // --- the category sections ---
    std::string ItemHeading(const CqReportItem& item) const;
    // As the category tags write them; the raw text and the paragraph.
    std::string PositiveParagraph(const CqReportItem& item, bool bRaw, std::string& rawText,
                                  bool bReturnParagraph) const;
    std::string NegativeParagraph(const CqReportItem& item, std::string& denied, std::string& reported,
                                  bool bSentence) const;
    void FindingTexts(const CqReportItem& item, bool bPositives, bool bDenied, bool bReported,
                      std::vector<std::string>& texts) const;
    std::string HVCodeText(const CqResultItem& item, int nIdMode) const;
    // The same as a code text is shown ("a | b" as "a b"); a "|" the
    // patient typed stays.
    std::string HVCodeDisplayText(const CqResultItem& item, int nIdMode) const;
    bool IsPositiveIncluded(const CqReportItem& item, const CqResultItem& result) const;
    bool IsNegativeIncluded(const CqReportItem& item, const CqResultItem& result) const;
    // The category of the history of present illness; none without one.
    CqQSetCategory HPICategory() const;

    // --- scales and the structured lists ---
    std::string ScalesHeading() const;
    void ScaleTexts(const CqScale& scale, std::string& name, std::string& description, std::string& reference,
                    std::string& interpretation, std::vector<std::string>& keyLines) const;
    const CqScaleDefinitionPtrArray* ScaleDefinitions() const;
    void QuestionsAndAnswers(std::vector<std::string>& questions, std::map<int, std::vector<std::string>>& answers,
                             std::map<int, std::vector<std::string>>& notSelected) const;
    void SkippedQuestionTexts(std::vector<std::string>& texts) const;
    bool InsuranceEnrolled() const;
    std::string InsuranceProvider() const;
    CqMediNotesCode FirstComplaintMediNotesCode() const;

private:
    const CqReportParts& m_parts;
};
