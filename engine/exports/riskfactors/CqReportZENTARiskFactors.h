#pragma once
// The "ZENTARiskFactors" report: one XML document for a customer's
// health-risk programme with the patient's identity and measurements, the
// doctor visits of the last year, every scored scale with its scoring key,
// the health risks sorted into the customer's categories with a level per
// category and an overall rating, and the customer's risk-factor ids that
// the answers trigger. Printed compact: one line, no whitespace between
// nodes, "<Name />" for an element without children.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exports/riskfactors/CqRiskFactorsData.h"
#include "platform/CObject.h"

class CArchive;
class CqReport;
class CqZENTAHealthRiskCategory;

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// (question id, answer id) to risk-factor id.
using CqRiskFactorIdMap = std::map<std::pair<int32_t, int32_t>, int32_t>;

class CqReportZENTARiskFactors : public CObject {
    DECLARE_SERIAL(CqReportZENTARiskFactors)
public:
    static constexpr int32_t kCategoryCount = 9;
    // What a category or health risk without a rated level shows.
    static constexpr const char* kNoProblem = "you reported no problem";

    CqReportZENTARiskFactors();
    // Copies the measurements only: the document is working state.
    CqReportZENTARiskFactors(const CqReportZENTARiskFactors& other);
    virtual CqReportZENTARiskFactors& operator=(const CqReportZENTARiskFactors& other);
    ~CqReportZENTARiskFactors() override;
    // The version only (1); a read takes one word and ignores it.
    void Serialize(CArchive& ar) override;

    // Puts the document of the report's screening in place of its text.
    void WriteReport(CqReport& report);
    // The printed document of the data.
    std::string Write(CqRiskFactorsData& data);

    // The customer's categories in document order, each with its item texts
    // (a health risk named "{ZENTA}" + item text belongs to the category).
    static std::vector<CqZENTAHealthRiskCategory> BuildCategories();
    // Each risk of the data goes to every category one of whose items it
    // matches (pointers into the data).
    static void AssignHealthRisks(std::vector<CqZENTAHealthRiskCategory>& categories, CqRiskFactorsData& data);
    // "low" adds 1 to the sum, "average" 2, "high" 3, each of them 1 to the
    // count; any other text nothing.
    static void AddRiskLevel(const std::string& level, int32_t& nCount, int32_t& nSum);
    // The rounded mean: "low", "average" or "high"; "undefined" for no count.
    static std::string GetOverallRating(int32_t nCount, int32_t nSum);

    // Height, weight and doctor visits from the positive answers' PED code
    // properties; every measurement starts empty.
    void ScanMeasurements();
    // One answer's properties; later answers overwrite what earlier ones set.
    void ReadMeasurementProperties(const std::vector<CqRiskFactorsProperty>& properties);
    // Empties the map and fills it with the customer's table.
    static void BuildRiskFactorMap(CqRiskFactorIdMap& map);

    int32_t GetWeight() const { return m_nWeight; }
    const std::string& GetWeightUnits() const { return m_strWeightUnits; }
    int32_t GetHeight() const { return m_nHeight; }
    const std::string& GetHeightUnits() const { return m_strHeightUnits; }
    const std::string& GetVisitsToDoctorInLastYear() const { return m_strVisitsToDoctorInLastYear; }

private:
    void Init();
    void Copy(const CqReportZENTARiskFactors& other);
    void AddDeclaration();
    void BuildDocument();
    void WritePatient(tinyxml2::XMLElement* pRoot);
    void WritePastMedicalHistory(tinyxml2::XMLElement* pRoot);
    void WriteScales(tinyxml2::XMLElement* pRoot);
    void WriteHealthRiskAssessment(tinyxml2::XMLElement* pRoot);
    void WriteHealthRiskCategory(tinyxml2::XMLElement* pCategories, const CqZENTAHealthRiskCategory& category,
                                 const std::string& level);
    void WriteRiskFactors(tinyxml2::XMLElement* pRoot);
    tinyxml2::XMLElement* AddElement(tinyxml2::XMLElement* pParent, const char* name);
    // An element holding one text node (also when the text is empty).
    tinyxml2::XMLElement* AddText(tinyxml2::XMLElement* pParent, const char* name, const std::string& text);
    tinyxml2::XMLElement* AddNumber(tinyxml2::XMLElement* pParent, const char* name, int32_t n);
    tinyxml2::XMLElement* AddRatingItem(tinyxml2::XMLElement* pItems, const std::string& level);

    CqRiskFactorsData* m_pData = nullptr;  // during Write only; not owned
    std::unique_ptr<tinyxml2::XMLDocument> m_pDoc;
    int32_t m_nWeight = 0;  // pounds
    std::string m_strWeightUnits;
    int32_t m_nHeight = 0;  // inches
    std::string m_strHeightUnits;
    std::string m_strVisitsToDoctorInLastYear;
};
