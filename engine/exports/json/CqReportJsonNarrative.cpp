/*
 * Builds the JSON narrative report from a CqJsonNarrativeData record and stores the text on the
 * report. WriteReport reads the record once, then Write points m_pData and m_pEnvironment at the
 * record and environment for that one call and fills the document root in a fixed order:
 * ReportInfo, EncounterInfo, ReportSections, SnomedConcepts, ReportData. Every Add method reads
 * m_pData, and most read template parameters through IsOn and IsNotOff, so they only work while
 * Write runs. Switched-off or empty parts are either never created or created lazily, while the
 * health risk and item sections are built first and pruned afterwards.
 */
#include "exports/json/CqReportJsonNarrative.h"

#include <algorithm>
#include <set>

#include "exports/CqExportEnvironment.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportPatient.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqResourceManager.h"
#include "services/CqUtility.h"

IMPLEMENT_SERIAL(CqReportJsonNarrative, CObject, 1)

const char* const CqReportJsonNarrative::kOidArc = "1.3.6.1.4.1.32473.9";
// The fixed section OIDs; item sections instead build their OIDs from kOidArc plus each category's
// components.
const char* const CqReportJsonNarrative::kOidCarePlan = "1.3.6.1.4.1.32473.9.2.1";
const char* const CqReportJsonNarrative::kOidHealthRisk = "1.3.6.1.4.1.32473.9.2.2";
const char* const CqReportJsonNarrative::kOidChiefComplaint = "1.3.6.1.4.1.32473.9.2.3";
const char* const CqReportJsonNarrative::kOidScales = "1.3.6.1.4.1.32473.9.2.4";
const char* const CqReportJsonNarrative::kOidSkippedQuestions = "1.3.6.1.4.1.32473.9.2.5";
const char* const CqReportJsonNarrative::kOidAdditionalComments = "1.3.6.1.4.1.32473.9.2.6";
const char* const CqReportJsonNarrative::kOidQuestions = "1.3.6.1.4.1.32473.9.2.7";

namespace {

// PED codes kFirstMedicationCode up to kFirstMedicationCode + 59 form ten medication slots of six
// codes each; the two codes below them are the follow-up appointment's date and caregiver.
constexpr int32_t kFirstMedicationCode = 34542;
constexpr int32_t kMedicationSlots = 10;
constexpr int32_t kMedicationFields = 6;
constexpr int32_t kAppointmentDateCode = 42387;
constexpr int32_t kCaregiverCode = 42388;
const char* const kMedicationFieldNames[kMedicationFields] = {"MedicationName", "Dose",         "Form",
                                                              "Directions",     "PrescribedBy", "SideEffects"};

// Adds the array to the object before filling it; each text is JSON-escaped, after trimming only
// when bTrim is set.
void AddStringArray(CqJsonObject& obj, const std::string& key, const std::vector<std::string>& texts, bool bTrim)
{
    CqJsonArray* pArray = obj.AddArray(key);
    for (const std::string& text : texts)
        pArray->Add(new CqJsonString(vexa::JsonEscapeText(bTrim ? vexa::Trim(text) : text)));
}

// A new object under the key, owned by the parent.
CqJsonObject* AddNarrativeObject(CqJsonObject& parent, const std::string& key)
{
    auto* p = new CqJsonObject;
    parent.AddKey(key);
    parent.AddValue(p);
    return p;
}

}  // namespace

// Copies only the report pointer; the document and the data and environment pointers start fresh,
// since they only matter during one Write.
CqReportJsonNarrative::CqReportJsonNarrative(const CqReportJsonNarrative& other) : CObject(), m_pReport(other.m_pReport)
{
}

CqReportJsonNarrative& CqReportJsonNarrative::operator=(const CqReportJsonNarrative& other)
{
    if (this != &other)
        m_pReport = other.m_pReport;
    return *this;
}

// Stores a schema number of 1 and, on loading, reads that number and discards it; the object has
// no other persisted state.
void CqReportJsonNarrative::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(1);
    } else {
        int32_t nSchema = 0;
        ar >> nSchema;
    }
}

// m_pReport points at the report only while the report is written and is cleared afterwards.
void CqReportJsonNarrative::WriteReport(CqReport& report)
{
    m_pReport = &report;
    const CqJsonNarrativeData data = CqJsonNarrativeData::FromReport(report);
    // The environment supplies the creation time and time zone bias, which the record does not
    // carry.
    report.SetReport(Write(data, CqExportEnvironment::Current()));
    m_pReport = nullptr;
}

std::string CqReportJsonNarrative::Write(const CqJsonNarrativeData& data, const CqExportEnvironment& environment)
{
    // Both pointers are cleared again before returning, so the Add methods below must only run
    // from here.
    m_pData = &data;
    m_pEnvironment = &environment;
    // The root objects are added in this order, which is their order in the output text.
    CqJsonObject& root = *m_doc.GetRoot();
    AddReportInfo(root);
    AddEncounterInfo(root);
    AddReportSections(root);
    AddSnomedConcepts(root);
    AddReportData(root);
    m_pData = nullptr;
    m_pEnvironment = nullptr;
    return m_doc.ToString();
}

// Only a parameter equal to "1" switches an option on; an absent or empty parameter leaves it off.
bool CqReportJsonNarrative::IsOn(const char* key) const
{
    return vexa::EqualsNoCase(m_pData->Parameter(key), "1");
}

// The reverse default: anything but "0", including an absent or empty parameter, counts as on.
bool CqReportJsonNarrative::IsNotOff(const char* key) const
{
    return !vexa::EqualsNoCase(m_pData->Parameter(key), "0");
}

// Every fixed section sits at level 1; only item sections take their level from the data.
CqJsonObject* CqReportJsonNarrative::AddSection(CqJsonArray& sections, const char* oid,
                                                const std::string& heading) const
{
    auto* pSection = new CqJsonObject;
    sections.Add(pSection);
    pSection->AddString("OID", oid);
    pSection->AddString("Heading", heading);
    pSection->AddInt("Level", 1);
    return pSection;
}

// --- report and encounter information ---------------------------------------------------

void CqReportJsonNarrative::AddReportInfo(CqJsonObject& root)
{
    CqJsonObject* pInfo = AddNarrativeObject(root, "ReportInfo");
    // An empty culture name falls back to "en-US".
    pInfo->AddString("CultureName", m_pData->cultureName.empty() ? std::string("en-US") : m_pData->cultureName);
    pInfo->AddString("FileVersion", "1");
    // GetLocalTime also reports milliseconds, which the date text does not use.
    int32_t nMillisecond = 0;
    pInfo->AddString("ReportCreatedDate", CqUtility::FormatDateTimeWithBias(m_pEnvironment->GetLocalTime(nMillisecond),
                                                                            m_pEnvironment->GetTimeZoneBias()));
}

void CqReportJsonNarrative::AddEncounterInfo(CqJsonObject& root)
{
    CqJsonObject* pEncounter = AddNarrativeObject(root, "EncounterInfo");
    pEncounter->AddString("EncounterDate",
                          CqUtility::FormatDateTimeWithBias(m_pData->startTime, m_pEnvironment->GetTimeZoneBias()));
    pEncounter->AddString("EncounterId", m_pData->encounterId);
    AddPatient(*pEncounter);
    AddProvider(*pEncounter);
    AddQuestionnaires(*pEncounter);
    AddHistorian(*pEncounter);
    AddHealthInsurance(*pEncounter);
}

void CqReportJsonNarrative::AddPatient(CqJsonObject& encounter)
{
    const CqJsonNarrativeData& d = *m_pData;
    CqJsonObject* pPatient = AddNarrativeObject(encounter, "Patient");
    pPatient->AddString("FirstName", d.firstName);
    pPatient->AddString("MiddleName", d.middleName);
    pPatient->AddString("LastName", d.lastName);
    // Any gender value other than 1 is written as "female".
    pPatient->AddString("Gender", d.nGender == 1 ? "male" : "female");

    // An invalid birth date is replaced by the current local time; if that is invalid too, the
    // year, month and day are each written as -1.
    COleDateTime birth = d.birthDate;
    if (birth.GetStatus() != COleDateTime::valid) {
        int32_t nMillisecond = 0;
        birth = m_pEnvironment->GetLocalTime(nMillisecond);
    }
    CqJsonObject* pBirth = AddNarrativeObject(*pPatient, "DateOfBirth");
    const bool bCalendar = birth.GetStatus() == COleDateTime::valid;
    pBirth->AddInt("Year", bCalendar ? birth.GetYear() : -1);
    pBirth->AddInt("Month", bCalendar ? birth.GetMonth() : -1);
    pBirth->AddInt("Day", bCalendar ? birth.GetDay() : -1);

    int32_t years = -1, months = -1;
    // The age is worked out from the stored birth date, not from the fallback above; a negative
    // result, or -1 left unchanged, becomes 0, so an unknown birth date gives an age of 0 years
    // and 0 months.
    FormatAgeText(d.startTime, d.birthDate, years, months);
    years = std::max(years, 0);
    months = std::max(months, 0);
    CqJsonObject* pAge = AddNarrativeObject(*pPatient, "Age");
    pAge->AddInt("Years", years);
    pAge->AddInt("Months", months);

    pPatient->AddString("PatientId", d.patientId);
    pPatient->AddString("SSN", d.ssn);
    CqJsonObject* pEmployer = AddNarrativeObject(*pPatient, "Employer");
    pEmployer->AddString("Name", d.employerName);
    // The description sentence gets the clamped age, so it never sees negative values.
    pPatient->AddString("Description",
                        CqResourceManager::GetAgeSexSentence(d.language, d.fullName, years, months, d.nGender));
}

void CqReportJsonNarrative::AddProvider(CqJsonObject& encounter)
{
    CqJsonObject* pProvider = AddNarrativeObject(encounter, "Provider");
    pProvider->AddString("Name", m_pData->providerName);
    pProvider->AddString("Location", m_pData->providerLocation);
    pProvider->AddString("ProviderId", m_pData->providerId);
    CqJsonArray* pSpecialities = pProvider->AddArray("MedicalSpecialties");
    for (const CqJsonNarrativeSpeciality& speciality : m_pData->specialities) {
        auto* p = new CqJsonObject;
        pSpecialities->Add(p);
        p->AddString("Name", speciality.name);
        p->AddString("Abbreviation", speciality.abbreviation);
        p->AddString("Group", speciality.group);
    }
}

void CqReportJsonNarrative::AddQuestionnaires(CqJsonObject& encounter)
{
    CqJsonArray* pArray = encounter.AddArray("Questionnaires");
    for (const CqJsonNarrativeQuestionnaire& q : m_pData->questionnaires) {
        auto* p = new CqJsonObject;
        pArray->Add(p);
        p->AddString("Name", q.name);
        // ReportName is left out entirely rather than written empty.
        if (!q.reportName.empty())
            p->AddString("ReportName", q.reportName);
    }
}

void CqReportJsonNarrative::AddHistorian(CqJsonObject& encounter)
{
    CqJsonObject* p = AddNarrativeObject(encounter, "Historian");
    p->AddString("Name", m_pData->historian);
}

void CqReportJsonNarrative::AddHealthInsurance(CqJsonObject& encounter)
{
    CqJsonObject* p = AddNarrativeObject(encounter, "HealthInsurance");
    p->AddString("Provider", m_pData->insuranceProvider);
    p->AddBool("Enrolled", m_pData->bInsuranceEnrolled);
}

// --- report sections --------------------------------------------------------------------

void CqReportJsonNarrative::AddReportSections(CqJsonObject& root)
{
    CqJsonArray& sections = *root.AddArray("ReportSections");
    AddCarePlanSection(sections);
    AddHealthRiskSection(sections);
    AddChiefComplaintSection(sections);
    AddReportItemSections(sections);
    AddScaleSection(sections);
    AddQuestionSection(sections);
    AddSkippedQuestionSection(sections);
    AddAdditionalCommentsSection(sections);
}

void CqReportJsonNarrative::AddCarePlanSection(CqJsonArray& sections)
{
    // The section needs the parameter set to "1" and at least one care plan; plans with an empty
    // heading are skipped below, so the section can still end up with an empty CarePlans array.
    if (!IsOn("VEXA_PARAM_INCLUDE_CARE_PLAN") || m_pData->carePlans.empty())
        return;
    CqJsonObject* pSection = AddSection(sections, kOidCarePlan, CqResourceManager::GetCarePlanLabel(m_pData->language));
    CqJsonArray* pPlans = pSection->AddArray("CarePlans");
    // Writes the findings of one key index, adding no Findings key when that index is out of range
    // or has no findings.
    auto addFindings = [](CqJsonObject& obj, const CqJsonNarrativeCarePlan& plan, size_t group) {
        if (group >= plan.findings.size() || plan.findings[group].empty())
            return;
        CqJsonArray* pFindings = obj.AddArray("Findings");
        for (const CqJsonNarrativeCarePlanFinding& finding : plan.findings[group]) {
            auto* p = new CqJsonObject;
            pFindings->Add(p);
            p->AddString("Text", finding.text);
            p->AddString("PatientResponse", finding.patientResponse);
        }
    };
    for (size_t i = 0; i < m_pData->carePlans.size(); ++i) {
        const CqJsonNarrativeCarePlan& plan = m_pData->carePlans[i];
        if (plan.heading.empty())
            continue;
        auto* pPlan = new CqJsonObject;
        pPlans->Add(pPlan);
        // PlanNumber counts every plan, skipped ones included, so plans with headings "A", "" and
        // "B" are numbered 1 and 3.
        pPlan->AddInt("PlanNumber", static_cast<int32_t>(i + 1));
        pPlan->AddString("Heading", plan.heading);
        pPlan->AddInt("Level", 2);
        addFindings(*pPlan, plan, 0);
        // Sub-headings are added as level 3 siblings right after their plan in the same array, not
        // nested in it, and take findings from index j + 1.
        for (size_t j = 0; j < plan.subHeadings.size(); ++j) {
            auto* pSub = new CqJsonObject;
            pPlans->Add(pSub);
            pSub->AddString("Heading", plan.subHeadings[j]);
            pSub->AddInt("Level", 3);
            addFindings(*pSub, plan, j + 1);
        }
    }
}

// Decides whether a risk name is shown and what text to show. Without a namespace, names starting
// with '{' are hidden; with namespace "abc", "{abc}Falls" is shown as "Falls" while "{xyz}Falls"
// and "Falls" are hidden. An empty name is never shown.
bool CqReportJsonNarrative::FilterRiskName(const std::string& name, const std::string& ns, std::string& shown)
{
    if (name.empty())
        return false;
    if (ns.empty()) {
        shown = name;
        return name.front() != '{';
    }
    const std::string prefix = "{" + ns + "}";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    shown = name.substr(prefix.size());
    return true;
}

// A positive factor with value 3 gives " - 3", one with value 0 or less gives an empty text, a
// negative factor gives "0", and not-asked or other factors give "n/a".
std::string CqReportJsonNarrative::RiskFactorScore(const CqJsonNarrativeRiskFactor& factor)
{
    using State = CqJsonNarrativeRiskFactor::State;
    switch (factor.state) {
    case State::Positive:
        return factor.nValue > 0 ? " - " + std::to_string(factor.nValue) : std::string();
    case State::Negative:
        return "0";
    default:
        return "n/a";
    }
}

void CqReportJsonNarrative::AddHealthRiskSection(CqJsonArray& sections)
{
    if (!IsOn("VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT") || m_pData->risks.empty())
        return;
    using State = CqJsonNarrativeRiskFactor::State;
    const std::string ns = m_pData->Parameter("VEXA_PARAM_HRA_NAMESPACE");
    const bool bFactors = IsOn("VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS");
    const bool bNegative = IsOn("VEXA_PARAM_INCLUDE_HRA_NEGATIVE_RISK_FACTORS");
    const bool bNotAsked = IsOn("VEXA_PARAM_INCLUDE_HRA_NOT_ASKED_RISK_FACTORS");
    const bool bHigh = IsOn("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH");
    const bool bAverage = IsOn("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE");
    const bool bLow = IsOn("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW");

    // The section is added up front and removed again by this index if no risk passes the filters,
    // which keeps the section list free of empty health risk sections.
    const int32_t nPosition = sections.GetCount();
    CqJsonObject* pSection =
        AddSection(sections, kOidHealthRisk, CqResourceManager::GetHealthRiskAssessmentLabel(m_pData->language));
    CqJsonArray* pRisks = pSection->AddArray("HealthRisks");
    for (const CqJsonNarrativeRisk& risk : m_pData->risks) {
        // A risk without a level always passes the level filter; a named level needs its own
        // parameter switched on.
        const bool bLevel = risk.level.empty() || (bHigh && risk.level == "high") ||
                            (bAverage && risk.level == "average") || (bLow && risk.level == "low");
        std::string name;
        if (!bLevel || !FilterRiskName(risk.name, ns, name))
            continue;
        auto* pRisk = new CqJsonObject;
        pRisks->Add(pRisk);
        pRisk->AddString("Text", name);
        pRisk->AddString("PatientRiskLevel", risk.level);
        if (!bFactors)
            continue;
        CqJsonArray* pFactors = nullptr;
        for (const CqJsonNarrativeRiskFactor& factor : risk.factors) {
            // Positive factors are always listed; negative and not-asked ones only when their
            // parameters are on, and other states never.
            const bool bListed = factor.state == State::Positive || (factor.state == State::Negative && bNegative) ||
                                 (factor.state == State::NotAsked && bNotAsked);
            if (!bListed)
                continue;
            // Created on the first listed factor, so a risk with none has no RiskFactors key.
            if (pFactors == nullptr)
                pFactors = pRisk->AddArray("RiskFactors");
            auto* p = new CqJsonObject;
            pFactors->Add(p);
            p->AddString("Text", factor.name);
            p->AddBool("Modifiable", factor.bModifiable);
            p->AddString("PatientScore", RiskFactorScore(factor));
        }
    }
    if (pRisks->GetCount() == 0)
        sections.RemoveAt(nPosition);
}

void CqReportJsonNarrative::AddChiefComplaintSection(CqJsonArray& sections)
{
    // On by default, and written even when the chief complaint text is empty.
    if (!IsNotOff("VEXA_PARAM_INCLUDE_SECTION_CHIEF_COMPLAINT"))
        return;
    AddSection(sections, kOidChiefComplaint, CqResourceManager::GetChiefComplaintLabel(m_pData->language))
        ->AddString("Text", m_pData->chiefComplaint);
}

// "%D" is first turned into "%d", so "Problem #%D." with 2 becomes "Problem #2.".
std::string CqReportJsonNarrative::NumberTitle(const std::string& title, int32_t n)
{
    // Plain substitution: the title is knowledge-base text, never a format.
    return vexa::ReplaceAll(vexa::ReplaceAll(title, "%D", "%d"), "%d", std::to_string(n));
}

void CqReportJsonNarrative::AddReportItemSections(CqJsonArray& sections)
{
    // The item sections are skipped only when all four section parameters are "0"; any one left on
    // writes every item, whatever its section.
    if (!IsNotOff("VEXA_PARAM_INCLUDE_SECTION_HISTORY_OF_PRESENT_ILLNESS") &&
        !IsNotOff("VEXA_PARAM_INCLUDE_SECTION_PAST_FAMILY_AND_SOCIAL_HISTORY") &&
        !IsNotOff("VEXA_PARAM_INCLUDE_SECTION_REVIEW_OF_SYSTEMS") &&
        !IsNotOff("VEXA_PARAM_INCLUDE_SECTION_RISK_FACTORS_PREVENTION_AND_PATIENT_ISSUES"))
        return;
    const int32_t nStart = sections.GetCount();
    // Position of the last item section of each level.
    std::vector<int32_t> levels;
    // Counts numbered items whose titles carry "#%d."; other numbered items reuse the current
    // count in their OID.
    int32_t n = 0;
    for (const CqJsonNarrativeItem& item : m_pData->items) {
        std::string heading = item.title;
        std::vector<uint32_t> oid = item.oid;
        if (item.bNumbered) {
            if (item.title.find("#%d.") != std::string::npos) {
                ++n;
                heading = NumberTitle(item.title, n);
            }
            // Component 999 stands for the item's number: OID components 1, 999, 3 with a count of
            // 2 become kOidArc plus ".1.2.3".
            std::replace(oid.begin(), oid.end(), 999u, static_cast<uint32_t>(n));
        }
        std::string dotted = kOidArc;
        for (uint32_t component : oid)
            dotted += "." + std::to_string(component);

        auto* pSection = new CqJsonObject;
        sections.Add(pSection);
        pSection->AddString("OID", dotted);
        pSection->AddString("Heading", heading);
        pSection->AddInt("Level", item.nLevel);
        // GC marks a section with no findings so far; it is 1 until the section itself or a deeper
        // section after it has findings.
        pSection->AddInt("GC", 1);
        if (!item.positive.empty())
            AddStringArray(*pSection, "PositiveFindings", item.positive, false);
        if (!item.denied.empty())
            AddStringArray(*pSection, "NegativeDeniedFindings", item.denied, false);
        if (!item.reported.empty())
            AddStringArray(*pSection, "NegativeReportedFindings", item.reported, false);
        const int32_t nLevel = std::max(item.nLevel, 0);
        if (levels.size() <= static_cast<size_t>(nLevel))
            levels.resize(static_cast<size_t>(nLevel) + 1, 0);
        // Records where this level's latest section sits, so later, deeper items can reach their
        // ancestors.
        levels[static_cast<size_t>(nLevel)] = sections.GetCount() - 1;

        // A section with findings clears GC on itself and on the latest section of every shallower
        // level, keeping headings above findings. With levels 1 (no findings), 2 (findings), 2 (no
        // findings), the first two are kept and the third is removed.
        if (!item.positive.empty() || !item.denied.empty() || !item.reported.empty()) {
            pSection->GetNumber("GC")->SetValue(0);
            for (int32_t k = nLevel - 1; k >= 0; --k)
                if (CqJsonObject* pParent = sections.GetObjectAt(levels[static_cast<size_t>(k)]))
                    if (CqJsonNumber* pGC = pParent->GetNumber("GC"))
                        pGC->SetValue(0);
        }
    }
    // Runs backwards so removals do not shift the indices still to be visited, and only over the
    // sections this method added, from nStart on.
    for (int32_t i = sections.GetCount() - 1; i >= nStart; --i) {
        CqJsonObject* pSection = sections.GetObjectAt(i);
        if (pSection == nullptr)
            continue;
        // Sections still marked and any level 0 section are removed; the rest lose the GC helper
        // key.
        if (pSection->GetInt("GC", 0) == 1 || pSection->GetInt("Level", 0) == 0)
            sections.RemoveAt(i);
        else
            pSection->RemoveKey("GC");
    }
}

void CqReportJsonNarrative::AddScaleSection(CqJsonArray& sections)
{
    if (m_pData->scales.empty())
        return;
    // The chart parameter is compared upper-cased; "DEFAULT" and "LONG" add description and
    // reference, "MEDIUM" adds only the scoring key, and any other value writes neither.
    const std::string chart = vexa::MakeUpper(m_pData->Parameter("VEXA_PARAM_SCALE_CHART"));
    const bool bDefault = chart == "DEFAULT", bMedium = chart == "MEDIUM", bLong = chart == "LONG";
    CqJsonObject* pSection =
        AddSection(sections, kOidScales, CqResourceManager::GetSelfAssessmentScalesLabel(m_pData->language));
    CqJsonArray* pScales = pSection->AddArray("Scales");
    for (const CqJsonNarrativeScale& scale : m_pData->scales) {
        auto* p = new CqJsonObject;
        pScales->Add(p);
        p->AddString("OID", std::string(kOidScales) + "." + scale.oid);
        p->AddString("Title", scale.title);
        if (bDefault || bLong)
            p->AddString("Description", scale.description);
        p->AddString("PatientScore", scale.scoreText);
        p->AddString("PatientScoreDescription", scale.interpretation);
        if ((bDefault || bMedium || bLong) && !scale.bandTexts.empty()) {
            CqJsonArray* pKey = p->AddArray("ScoringKeyItems");
            // At most five bands are written, however many texts the scale has.
            const size_t nBands = std::min<size_t>(scale.bandTexts.size(), 5);
            for (size_t j = 0; j < nBands; ++j) {
                // A band the scored scale has no bounds for is written 0 to 0.
                const int32_t lower = j < scale.lower.size() ? scale.lower[j] : 0;
                int32_t upper = j < scale.upper.size() ? scale.upper[j] : 0;
                // The first band of a percent-of-maximum scale always ends at 100, whatever bound
                // was stored.
                if (j == 0 && scale.bPercentOfMaximum)
                    upper = 100;
                auto* pBand = new CqJsonObject;
                pKey->Add(pBand);
                pBand->AddInt("Lower", lower);
                pBand->AddInt("Upper", upper);
                pBand->AddString("Description", scale.bandTexts[j]);
            }
        }
        if (bDefault || bLong)
            p->AddString("Reference", scale.reference);
        // Definition, responses and ScaleCompleted are written only for scales with a definition
        // in the report language.
        if (scale.bHasDefinition)
            AddScaleDefinition(*p, scale);
    }
}

// The definition, the patient's answer choice per question and whether the
// scale was answered completely.
void CqReportJsonNarrative::AddScaleDefinition(CqJsonObject& object, const CqJsonNarrativeScale& scale) const
{
    if (IsOn("VEXA_PARAM_INCLUDE_SCALE_DEFINITION"))
        scale.definition.WriteJson(&object);
    if (IsOn("VEXA_PARAM_INCLUDE_SCALE_PATIENT_RESPONSES") && !scale.responseQuestions.empty()) {
        CqJsonArray* pResponses = object.AddArray("PatientResponses");
        for (size_t i = 0; i < scale.responseQuestions.size(); ++i) {
            const CqScaleDefinitionQuestion& question = scale.responseQuestions[i];
            // A question with no stored choice gets a default-constructed choice, so its ID, text
            // and value come from that empty choice.
            const CqScaleDefinitionAnswerChoice choice =
                i < scale.responseChoices.size() ? scale.responseChoices[i] : CqScaleDefinitionAnswerChoice();
            auto* pResponse = new CqJsonObject;
            pResponses->Add(pResponse);
            pResponse->AddString("QuestionId", question.GetId());
            pResponse->AddString("QuestionText", question.GetText());
            pResponse->AddBool("ResponseRequiredForCompleteScore", question.IsResponseRequired());
            pResponse->AddString("AnswerChoiceId", choice.GetId());
            pResponse->AddString("AnswerChoiceText", choice.GetText());
            pResponse->AddString("AnswerChoiceValue", choice.GetValue());
        }
    }
    // Written whenever the definition is present, even when both parameters above are off.
    object.AddBool("ScaleCompleted", scale.bScaleCompleted);
}

void CqReportJsonNarrative::AddQuestionSection(CqJsonArray& sections)
{
    if (!IsOn("VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS"))
        return;
    const bool bNotSelected = IsOn("VEXA_PARAM_INCLUDE_NOT_SELECTED_ANSWER_CHOICES");
    CqJsonObject* pSection =
        AddSection(sections, kOidQuestions, CqResourceManager::GetQuestionsAndResponsesLabel(m_pData->language));
    CqJsonArray* pQuestions = pSection->AddArray("Questions");
    for (const CqJsonNarrativeQuestion& question : m_pData->questions) {
        auto* p = new CqJsonObject;
        pQuestions->Add(p);
        p->AddString("QuestionText", question.text);
        if (question.bHasResponses)
            AddStringArray(*p, "UserResponses", question.responses, true);
        if (bNotSelected && question.bHasNotSelected)
            AddStringArray(*p, "NotSelectedAnswerChoices", question.notSelected, true);
    }
}

void CqReportJsonNarrative::AddSkippedQuestionSection(CqJsonArray& sections)
{
    if (!IsOn("VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS") || m_pData->skippedQuestions.empty())
        return;
    CqJsonObject* pSection =
        AddSection(sections, kOidSkippedQuestions, CqResourceManager::GetSkippedQuestionsLabel(m_pData->language));
    AddStringArray(*pSection, "SkippedQuestions", m_pData->skippedQuestions, false);
}

void CqReportJsonNarrative::AddAdditionalCommentsSection(CqJsonArray& sections)
{
    // The comments come straight from the template parameters, not from the screening data.
    const std::string comments = m_pData->Parameter("VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS");
    if (comments.empty())
        return;
    AddSection(sections, kOidAdditionalComments, CqResourceManager::GetAdditionalCommentsLabel(m_pData->language))
        ->AddString("Text", comments);
}

// --- SNOMED concepts and report data ----------------------------------------------------

bool CqReportJsonNarrative::ResolveSnomedValue(const CqJsonNarrativeSnomedCandidate& candidate,
                                               std::string& valueJson) const
{
    // Returns true with the value unchanged when there is no value JSON, no "Value" object or no
    // "Value" text.
    valueJson = candidate.valueJson;
    if (valueJson.empty())
        return true;
    CqJsonDocument doc;
    CqJsonParser().Parse(valueJson, &doc);
    CqJsonObject* pRoot = doc.GetRoot();
    CqJsonObject* pValue = pRoot != nullptr ? pRoot->GetObject("Value") : nullptr;
    if (pValue == nullptr)
        return true;
    std::string text = vexa::JsonUnescapeText(pValue->GetString("Text"));
    if (text.empty())
        return true;
    // Form variables are filled in first, then a named scale's "{Score}" and "{Interpretation}"
    // placeholders, and the JSON-escaped text is written back after each step.
    text = CqUtility::ReplaceArgs(text, candidate.formVariables);
    pValue->SetString("Text", text);
    const std::string scale = vexa::JsonUnescapeText(pRoot->GetString("Scale"));
    if (!scale.empty()) {
        // Scale names are matched upper-cased, so "abc" finds the score stored as "ABC"; an
        // unscored scale is the only case that returns false and drops the candidate.
        auto it = m_pData->scaleScores.find(vexa::MakeUpper(scale));
        if (it == m_pData->scaleScores.end())
            return false;
        text = vexa::ReplaceAll(vexa::ReplaceAll(text, "{Score}", it->second.score), "{Interpretation}",
                                it->second.interpretation);
        pValue->SetString("Text", text);
    }
    // The value is written back as the whole reparsed document, not just the "Value" object.
    valueJson = pRoot->ToString();
    return true;
}

void CqReportJsonNarrative::AddSnomedConcepts(CqJsonObject& root)
{
    // Needs both the parameter and the knowledge base's lookup structures; once both hold, a
    // SnomedConcepts object is written even if it has no findings.
    if (!IsOn("VEXA_PARAM_INCLUDE_SNOMED_CONCEPTS") || !m_pData->bHasSnomedLookups)
        return;
    struct Kept {
        const CqJsonNarrativeSnomedCandidate* pCandidate;
        std::string valueJson;
    };
    std::vector<Kept> kept;
    std::set<int32_t> seen;
    for (const CqJsonNarrativeSnomedCandidate& candidate : m_pData->snomed) {
        // The first answer that leads to a finding decides, kept or not.
        if (!seen.insert(candidate.nFindingId).second || candidate.nFindingId == 1)
            continue;
        std::string valueJson;
        if (ResolveSnomedValue(candidate, valueJson))
            kept.push_back({&candidate, valueJson});
    }
    CqJsonObject* pConcepts = AddNarrativeObject(root, "SnomedConcepts");
    CqJsonArray* pFindings = pConcepts->AddArray("Findings");
    for (const Kept& k : kept) {
        // Candidates without a term still take up their finding ID in the first pass and are only
        // left out here.
        if (!k.pCandidate->bTermFound)
            continue;
        auto* p = new CqJsonObject;
        pFindings->Add(p);
        // The concept ID is written as a string, not a number.
        p->AddString("ID", std::to_string(k.pCandidate->nConceptId));
        p->AddString("FullySpecifiedName", k.pCandidate->fullySpecifiedName);
        if (!k.valueJson.empty()) {
            CqJsonDocument doc;
            CqJsonParser().Parse(k.valueJson, &doc);
            if (doc.GetRoot() != nullptr)
                doc.GetRoot()->MoveObject("Value", p);
        }
        p->AddString("Type", "positive");
    }
}

void CqReportJsonNarrative::AddReportData(CqJsonObject& root)
{
    // Without the PED code map no ReportData object is written at all.
    if (!m_pData->bHasPEDCodeMap)
        return;
    std::vector<std::string> fields[kMedicationFields];
    std::string date, caregiver;
    for (const CqJsonNarrativeCodedAnswer& answer : m_pData->codedAnswers) {
        const int32_t offset = answer.nPEDCodeId - kFirstMedicationCode;
        if (offset >= 0 && offset < kMedicationSlots * kMedicationFields) {
            // The slot comes from the code, but the field comes from the answer's field text: code
            // 34549 gives offset 7 and slot 1, and a field text "dose" in any case fills the Dose
            // entry of slot 1.
            const size_t slot = static_cast<size_t>(offset / kMedicationFields);
            for (int32_t f = 0; f < kMedicationFields; ++f) {
                if (!vexa::EqualsNoCase(answer.field, kMedicationFieldNames[f]))
                    continue;
                if (fields[f].size() <= slot)
                    fields[f].resize(slot + 1);
                // A later answer for the same slot and field overwrites an earlier one; the same
                // holds for the date and caregiver below.
                fields[f][slot] = vexa::Trim(answer.formValue);
            }
        } else if (answer.nPEDCodeId == kAppointmentDateCode) {
            date = vexa::Trim(answer.formValue);
        } else if (answer.nPEDCodeId == kCaregiverCode) {
            caregiver = vexa::Trim(answer.formValue);
        }
    }
    CqJsonObject* pData = nullptr;
    // Creates ReportData on first use, so it appears only when there is a renewal or a follow-up
    // appointment.
    auto reportData = [&]() {
        if (pData == nullptr)
            pData = AddNarrativeObject(root, "ReportData");
        return pData;
    };
    CqJsonArray* pRenewals = nullptr;
    // A slot becomes a renewal only when its medication name is not empty; its other fields are
    // written empty when missing.
    for (size_t i = 0; i < fields[0].size(); ++i) {
        if (fields[0][i].empty())
            continue;
        if (pRenewals == nullptr)
            pRenewals = reportData()->AddArray("PrescriptionRenewals");
        auto* p = new CqJsonObject;
        pRenewals->Add(p);
        for (int32_t f = 0; f < kMedicationFields; ++f)
            p->AddString(kMedicationFieldNames[f], i < fields[f].size() ? fields[f][i] : std::string());
    }
    // Each of the two follow-up keys is left out when its value is empty.
    if (!date.empty() || !caregiver.empty()) {
        CqJsonObject* p = AddNarrativeObject(*reportData(), "FollowupAppointment");
        if (!date.empty())
            p->AddString("AppointmentDate", date);
        if (!caregiver.empty())
            p->AddString("Caregiver", caregiver);
    }
}
