/*
 * Writes the risk-factors report as one-line XML from a CqRiskFactorsData record. Write points
 * m_pData at the data for the length of the call, clears and refills the owned document, prints it
 * with the printer class below, and then lets go of the data. Sections come in a fixed order:
 * patient with measurements, past history, scales, the category assessment, then the risk-factor
 * ids. The measurements are the only report values kept in members: ScanMeasurements resets and
 * fills them while the patient is written, and the history section reads the visit band it leaves.
 * Serialize stores only a version number.
 */
#include "exports/riskfactors/CqReportZENTARiskFactors.h"

#include <tinyxml2.h>

#include <cmath>
#include <set>

#include "exports/CqXmlText.h"
#include "exports/riskfactors/CqZENTARiskFactorTables.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"

IMPLEMENT_SERIAL(CqReportZENTARiskFactors, CObject, 0)

namespace {

namespace Tables = CqZENTARiskFactorTables;
using tinyxml2::XMLElement;

struct ZENTACategoryRow {
    const char* title;
    std::vector<const char*> items;
};

// Several items belong to more than one category (smoking, exercise,
// weight, fat and fibre intake).
const ZENTACategoryRow kZENTACategories[CqReportZENTARiskFactors::kCategoryCount] = {
    {"General Prevention", {"Health Self-Assessment", "Vision, Hearing and Oral Health", "Mental Health"}},
    {"Cardiovascular Risk",
     {"Heart History and Heredity", "Risk Associated with Smoking",
      "Cholesterol, Diabetes and High Blood Pressure History", "Exercise Program", "Dieting and Body Weight"}},
    {"Infectious Disease", {"Vaccine Risk", "Tuberculosis Risk"}},
    {"Cancer Risk",
     {"Cancer History and Heredity", "Low Fat Intake", "High Fiber Intake", "Risk Associated with Smoking",
      "Exercise Program", "Warning Signs and Preventive Screenings", "Dieting and Body Weight"}},
    {"Osteoporosis Risk", {"Osteoporosis Risk"}},
    {"Exercise and Physical Activity", {"Exercise Program", "Activity Level"}},
    {"Nutrition", {"Nutrition Habits", "Low Fat Intake", "High Fiber Intake", "Obesity Risk"}},
    {"Safety", {"Vehicle Safety", "Home Safety", "Sun Exposure"}},
    {"Lifestyle",
     {"Risk Associated with Smoking", "Risk Associated with Alcohol", "Risk Associated with Substance Abuse",
      "Risk Associated with Stress", "Sleep Hygiene", "Sexual Health"}},
};

// Element text as the document prints it: the five predefined entities,
// and tab, line feed and carriage return as character references, so a
// value with a line break keeps it and the document stays on one line.
std::string ZENTAEscapedText(const char* text)
{
    // A null pointer prints as empty text; the three control characters become "&#x09;", "&#x0A;"
    // and "&#x0D;".
    const std::string escaped = CqXmlText::Escape(text != nullptr ? text : "");
    std::string out;
    out.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '\t' || c == '\n' || c == '\r')
            out += vexa::Format("&#x%02X;", static_cast<int32_t>(c));
        else
            out += c;
    }
    return out;
}

// tinyxml2's compact print with the text escaping above and a blank before
// the slash of an empty-element tag ("<Scales />").
class ZENTAPrinter : public tinyxml2::XMLPrinter {
public:
    ZENTAPrinter() : tinyxml2::XMLPrinter(nullptr, true) {}

    bool Visit(const tinyxml2::XMLText& text) override
    {
        // Closes a start tag that is still open with its ">" before any text follows.
        SealElementIfJustOpened();
        const std::string escaped = ZENTAEscapedText(text.Value());
        // The escaped text replaces the base printer's own text output entirely.
        Write(escaped.c_str(), escaped.size());
        return true;
    }

    void CloseElement(bool bCompactMode) override
    {
        // The blank goes in just before the base class writes the "/>" of an element that got no
        // content.
        if (_elementJustOpened)
            Putc(' ');
        tinyxml2::XMLPrinter::CloseElement(bCompactMode);
    }
};

// A health risk's name without its "{...}" prefix.
std::string ZENTADisplayName(const std::string& name)
{
    // Everything up to the first "}" is cut: "{7}Smoking" gives "Smoking", and a name without "}"
    // is kept whole.
    const size_t pos = name.find('}');
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

}  // namespace

CqReportZENTARiskFactors::CqReportZENTARiskFactors()
{
    Init();
}

// A copy gets its own empty document and no data pointer; only the measurements carry over.
CqReportZENTARiskFactors::CqReportZENTARiskFactors(const CqReportZENTARiskFactors& other) : CObject()
{
    Init();
    Copy(other);
}

CqReportZENTARiskFactors& CqReportZENTARiskFactors::operator=(const CqReportZENTARiskFactors& other)
{
    // Assignment keeps this object's document and copies only the measurements.
    if (this != &other)
        Copy(other);
    return *this;
}

CqReportZENTARiskFactors::~CqReportZENTARiskFactors() = default;

void CqReportZENTARiskFactors::Init()
{
    m_pData = nullptr;
    m_pDoc = std::make_unique<tinyxml2::XMLDocument>();
    m_nWeight = 0;
    m_strWeightUnits.clear();
    m_nHeight = 0;
    m_strHeightUnits.clear();
    m_strVisitsToDoctorInLastYear.clear();
}

void CqReportZENTARiskFactors::Copy(const CqReportZENTARiskFactors& other)
{
    m_nWeight = other.m_nWeight;
    m_strWeightUnits = other.m_strWeightUnits;
    m_nHeight = other.m_nHeight;
    m_strHeightUnits = other.m_strHeightUnits;
    m_strVisitsToDoctorInLastYear = other.m_strVisitsToDoctorInLastYear;
}

void CqReportZENTARiskFactors::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Loading reads the version and keeps nothing else, so measurements never pass through
        // serialization.
        ar << static_cast<int32_t>(1);
    } else {
        int32_t nVersion = 0;
        ar >> nVersion;
    }
}

void CqReportZENTARiskFactors::WriteReport(CqReport& report)
{
    // The data is built from the report, and the finished text is set back on the same report.
    CqRiskFactorsData data = CqRiskFactorsData::FromReport(report);
    report.SetReport(Write(data));
}

std::string CqReportZENTARiskFactors::Write(CqRiskFactorsData& data)
{
    // The pointer is valid only during this call, which lets the private writers dereference it
    // without a check; it is reset before returning.
    m_pData = &data;
    // Clearing lets one object write several reports without nodes left over from the last one.
    m_pDoc->Clear();
    AddDeclaration();
    BuildDocument();
    ZENTAPrinter printer;
    m_pDoc->Print(&printer);
    m_pData = nullptr;
    // CStrSize counts the terminating null, which the returned string leaves out.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

void CqReportZENTARiskFactors::AddDeclaration()
{
    m_pDoc->InsertEndChild(m_pDoc->NewDeclaration("xml version=\"1.0\""));
}

void CqReportZENTARiskFactors::BuildDocument()
{
    // Without data only the declaration is printed.
    if (m_pData == nullptr)
        return;
    XMLElement* pRoot = m_pDoc->NewElement("ZENTAReport");
    m_pDoc->InsertEndChild(pRoot);
    // WritePatient must run before WritePastMedicalHistory, since it runs the measurement scan
    // that sets the visit band the history writes.
    WritePatient(pRoot);
    WritePastMedicalHistory(pRoot);
    WriteScales(pRoot);
    WriteHealthRiskAssessment(pRoot);
    WriteRiskFactors(pRoot);
}

XMLElement* CqReportZENTARiskFactors::AddElement(XMLElement* pParent, const char* name)
{
    XMLElement* pElement = m_pDoc->NewElement(name);
    pParent->InsertEndChild(pElement);
    return pElement;
}

XMLElement* CqReportZENTARiskFactors::AddText(XMLElement* pParent, const char* name, const std::string& text)
{
    XMLElement* pElement = AddElement(pParent, name);
    // The text is passed through CqXmlText::ToXml before it becomes a node; the printer escapes it
    // again on output.
    pElement->InsertEndChild(m_pDoc->NewText(CqXmlText::ToXml(text).c_str()));
    return pElement;
}

XMLElement* CqReportZENTARiskFactors::AddNumber(XMLElement* pParent, const char* name, int32_t n)
{
    return AddText(pParent, name, vexa::FormatInt(n));
}

void CqReportZENTARiskFactors::WritePatient(XMLElement* pRoot)
{
    const CqRiskFactorsData& data = *m_pData;
    XMLElement* pPatient = AddElement(pRoot, "Patient");
    AddText(pPatient, "ID", data.patientId);
    XMLElement* pName = AddElement(pPatient, "Name");
    AddText(pName, "First", data.firstName);
    AddText(pName, "Middle", data.middleName);
    AddText(pName, "Last", data.lastName);
    AddText(pPatient, "Gender", data.gender);
    XMLElement* pDOB = AddElement(pPatient, "DOB");
    AddNumber(pDOB, "Year", data.nBirthYear);
    AddNumber(pDOB, "Month", data.nBirthMonth);
    AddNumber(pDOB, "Day", data.nBirthDay);
    XMLElement* pAge = AddElement(pPatient, "Age");
    AddNumber(pAge, "Value", data.nAgeYears);
    AddText(pAge, "Units", "years");

    // The scan resets and refills weight, height and visits before any of them is written.
    ScanMeasurements();
    XMLElement* pWeight = AddElement(pPatient, "Weight");
    AddNumber(pWeight, "Value", m_nWeight);
    // A weight the tables did not give stays 0 with empty units.
    AddText(pWeight, "Units", m_strWeightUnits);
    XMLElement* pHeight = AddElement(pPatient, "Height");
    AddNumber(pHeight, "Value", m_nHeight);
    AddText(pHeight, "Units", m_strHeightUnits);
}

void CqReportZENTARiskFactors::WritePastMedicalHistory(XMLElement* pRoot)
{
    XMLElement* pHistory = AddElement(pRoot, "PastMedicalHistory");
    AddText(pHistory, "VisitsToDoctorInLastYear", m_strVisitsToDoctorInLastYear);
}

void CqReportZENTARiskFactors::WriteScales(XMLElement* pRoot)
{
    XMLElement* pScales = AddElement(pRoot, "Scales");
    for (const CqRiskFactorsScale& scale : m_pData->scales) {
        XMLElement* pScale = AddElement(pScales, "Scale");
        AddText(pScale, "Title", scale.title);
        AddText(pScale, "Description", scale.description);
        AddText(pScale, "Reference", scale.reference);
        XMLElement* pScore = AddText(pScale, "PatientScore", scale.scoreText);
        // The attribute appears only for a percent-of-maximum score; otherwise it is absent, not
        // "0".
        if (scale.bPercentOfMaximum)
            pScore->SetAttribute("Percent", "1");
        AddText(pScale, "ScoreDescription", scale.interpretation);
        XMLElement* pKey = AddElement(pScale, "ScoringKey");
        // The band texts set the number of key items; a missing lower or upper bound is written as
        // 0.
        for (size_t i = 0; i < scale.bandTexts.size(); ++i) {
            XMLElement* pItem = AddElement(pKey, "ScoringKeyItem");
            AddNumber(pItem, "Lower", i < scale.lower.size() ? scale.lower[i] : 0);
            AddNumber(pItem, "Upper", i < scale.upper.size() ? scale.upper[i] : 0);
            AddText(pItem, "Description", scale.bandTexts[i]);
        }
    }
}

std::vector<CqZENTAHealthRiskCategory> CqReportZENTARiskFactors::BuildCategories()
{
    // One category per table row, in table order; a risk name listed under several rows is added
    // to each of them.
    std::vector<CqZENTAHealthRiskCategory> categories(kCategoryCount);
    for (int32_t i = 0; i < kCategoryCount; ++i) {
        categories[i].SetName(kZENTACategories[i].title);
        for (const char* item : kZENTACategories[i].items)
            categories[i].AddRiskName(item);
    }
    return categories;
}

void CqReportZENTARiskFactors::AssignHealthRisks(std::vector<CqZENTAHealthRiskCategory>& categories,
                                                 CqRiskFactorsData& data)
{
    // Every risk is offered to every category, so one risk can appear in several. The categories
    // keep pointers into data.healthRisks, which must outlive them.
    for (CqHealthRisk& risk : data.healthRisks)
        for (CqZENTAHealthRiskCategory& category : categories)
            category.AddIfMember(&risk);
}

void CqReportZENTARiskFactors::AddRiskLevel(const std::string& level, int32_t& nCount, int32_t& nSum)
{
    int32_t n = 0;
    // Only "low", "average" and "high" count, as 1, 2 and 3; any other level leaves both count and
    // sum unchanged.
    if (level == "low")
        n = 1;
    else if (level == "average")
        n = 2;
    else if (level == "high")
        n = 3;
    if (n == 0)
        return;
    nSum += n;
    ++nCount;
}

std::string CqReportZENTARiskFactors::GetOverallRating(int32_t nCount, int32_t nSum)
{
    // With no counted category the rating is "undefined".
    if (nCount <= 0)
        return "undefined";
    // The mean is rounded half up: low, average, high, high give 9 / 4 = 2.25, rounded to 2,
    // "average"; average and high give 2.5, rounded to 3, "high".
    const double r = std::floor(static_cast<double>(nSum) / nCount + 0.5);
    if (r <= 1.0)
        return "low";
    return r < 3.0 ? "average" : "high";
}

XMLElement* CqReportZENTARiskFactors::AddRatingItem(XMLElement* pItems, const std::string& level)
{
    XMLElement* pItem = AddElement(pItems, "HealthRiskItem");
    AddText(pItem, "Title", "Overall Rating");
    // With an empty level the RiskLevel element is left without text and returned, so the caller
    // can fill it later.
    return level.empty() ? AddElement(pItem, "RiskLevel") : AddText(pItem, "RiskLevel", level);
}

void CqReportZENTARiskFactors::WriteHealthRiskCategory(XMLElement* pCategories,
                                                       const CqZENTAHealthRiskCategory& category,
                                                       const std::string& level)
{
    XMLElement* pCategory = AddElement(pCategories, "HealthRiskCategory");
    AddText(pCategory, "Title", category.GetName());
    XMLElement* pItems = AddElement(pCategory, "HealthRiskItems");
    // Each category opens with its own Overall Rating item before its risks.
    AddRatingItem(pItems, level);
    for (const CqHealthRisk* pRisk : category.GetHealthRisks()) {
        XMLElement* pItem = AddElement(pItems, "HealthRiskItem");
        AddText(pItem, "Title", ZENTADisplayName(pRisk->GetName()));
        const std::string& riskLevel = pRisk->GetRiskLevel();
        // A risk whose level is "undefined" is written with kNoProblem, as a category is.
        AddText(pItem, "RiskLevel", riskLevel == "undefined" ? std::string(kNoProblem) : riskLevel);
        XMLElement* pFactors = AddElement(pItem, "RiskFactorItems");
        for (int32_t i = 0; i < pRisk->GetRiskFactorCount(); ++i) {
            const CqRiskFactor* pFactor = pRisk->GetRiskFactor(i);
            XMLElement* pFactorItem = AddElement(pFactors, "RiskFactorItem");
            AddText(pFactorItem, "Title", pFactor->GetName());
            AddText(pFactorItem, "Modifiable", pFactor->IsModifiable() ? "1" : "0");
            AddNumber(pFactorItem, "Score", pFactor->GetValue());
            AddNumber(pFactorItem, "PatientScore", pFactor->GetPoints());
            AddText(pFactorItem, "PatientResponse", pFactor->GetStateText());
        }
    }
}

void CqReportZENTARiskFactors::WriteHealthRiskAssessment(XMLElement* pRoot)
{
    std::vector<CqZENTAHealthRiskCategory> categories = BuildCategories();
    AssignHealthRisks(categories, *m_pData);

    XMLElement* pCategories = AddElement(AddElement(pRoot, "ZENTAHealthRiskAssessment"), "HealthRiskCategories");
    // The overall category comes first in the document, but its rating depends on all the others,
    // so its RiskLevel stays empty here and is filled at the end.
    XMLElement* pOverall = AddElement(pCategories, "HealthRiskCategory");
    AddText(pOverall, "Title", "Overall Health");
    // Rated once every category has been written.
    XMLElement* pOverallLevel = AddRatingItem(AddElement(pOverall, "HealthRiskItems"), std::string());

    int32_t nCount = 0;
    int32_t nSum = 0;
    for (const CqZENTAHealthRiskCategory& category : categories) {
        std::string level = category.GetLevel();
        // The replacement happens before counting, so whether such a category counts toward the
        // overall rating depends on the text of kNoProblem.
        if (level == "undefined")
            level = kNoProblem;
        WriteHealthRiskCategory(pCategories, category, level);
        AddRiskLevel(level, nCount, nSum);
    }
    pOverallLevel->InsertEndChild(m_pDoc->NewText(GetOverallRating(nCount, nSum).c_str()));
}

void CqReportZENTARiskFactors::WriteRiskFactors(XMLElement* pRoot)
{
    XMLElement* pRiskFactors = AddElement(pRoot, "ZENTARiskFactors");
    CqRiskFactorIdMap map;
    BuildRiskFactorMap(map);
    // Each RFID is written once, in the order of the first answer that maps to it; answers not in
    // the table are skipped.
    std::set<int32_t> written;
    for (const auto& key : m_pData->answers) {
        const auto it = map.find(key);
        if (it != map.end() && written.insert(it->second).second)
            AddNumber(pRiskFactors, "RFID", it->second);
    }
}

void CqReportZENTARiskFactors::BuildRiskFactorMap(CqRiskFactorIdMap& map)
{
    map.clear();
    // A key repeated in the table keeps the id of its last row.
    for (const Tables::RiskFactorIdRow& row : Tables::RiskFactorIdRows())
        map[{row.idQuestion, row.idAnswer}] = row.nRfid;
}

void CqReportZENTARiskFactors::ScanMeasurements()
{
    // Every measurement starts empty, so an object that wrote one report
    // never carries a patient's height or visits into the next.
    m_nWeight = 0;
    m_strWeightUnits.clear();
    m_nHeight = 0;
    m_strHeightUnits.clear();
    m_strVisitsToDoctorInLastYear.clear();
    if (m_pData == nullptr)
        return;
    // Answers are read in order, so a later answer's measurement replaces an earlier one.
    for (const std::vector<CqRiskFactorsProperty>& properties : m_pData->measurementAnswers)
        ReadMeasurementProperties(properties);
}

void CqReportZENTARiskFactors::ReadMeasurementProperties(const std::vector<CqRiskFactorsProperty>& properties)
{
    const CqRiskFactorsProperty* pQuantity = nullptr;
    const CqRiskFactorsProperty* pAmount = nullptr;
    const CqRiskFactorsProperty* pVisit1 = nullptr;
    const CqRiskFactorsProperty* pVisit2 = nullptr;
    // When a name appears more than once in one answer, its last property is the one used.
    for (const CqRiskFactorsProperty& property : properties) {
        if (property.nameOid == Tables::kQuantityName)
            pQuantity = &property;
        else if (property.nameOid == Tables::kAmountName)
            pAmount = &property;
        else if (property.nameOid == Tables::kVisitMarker1Name)
            pVisit1 = &property;
        else if (property.nameOid == Tables::kVisitMarker2Name)
            pVisit2 = &property;
    }
    if (pQuantity != nullptr && pAmount != nullptr) {
        if (pQuantity->valueOid == Tables::kHeightQuantity) {
            // A height the table gives as 0 leaves any height read earlier in place, and the units
            // follow whatever height is then held.
            if (const int32_t n = Tables::HeightInches(pAmount->valueOid))
                m_nHeight = n;
            if (m_nHeight != 0)
                m_strHeightUnits = "inches";
        } else if (pQuantity->valueOid == Tables::kWeightQuantity) {
            if (const int32_t n = Tables::WeightPounds(pAmount->valueOid))
                m_nWeight = n;
            if (m_nWeight != 0)
                m_strWeightUnits = "pounds";
        }
    }
    // Both visit markers must carry their expected values. With them but no amount, the no-visits
    // text is used, and an amount without a band leaves the earlier text.
    if (pVisit1 != nullptr && pVisit2 != nullptr && pVisit1->valueOid == Tables::kVisitMarker1Value &&
        pVisit2->valueOid == Tables::kVisitMarker2Value) {
        if (pAmount == nullptr)
            m_strVisitsToDoctorInLastYear = Tables::kNoVisits;
        else if (const char* band = Tables::VisitBand(pAmount->valueOid))
            m_strVisitsToDoctorInLastYear = band;
    }
}
