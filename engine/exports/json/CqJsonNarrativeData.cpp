/*
 * Collects what the JSON narrative needs from a report into one record: the listed template
 * parameters, report language, patient, provider and known specialities, and questionnaires. It
 * also gathers care plans, health risks, report items with their finding texts, scales with their
 * definitions and patient responses, questions and answers, skipped questions, and coded answers
 * with SNOMED candidates. FromReport is the single entry point, and each helper in the unnamed
 * namespace fills one part of the record from the report and screening data. The language is read
 * before the items because item headings are fetched in it.
 */
#include "exports/json/CqJsonNarrativeData.h"

#include "interview/CqDataFileScaleKnowledge.h"
#include "interview/CqScreeningData.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportTexts.h"
#include "scales/CqScaleAnswer.h"
#include "scales/CqScaleScorer.h"
#include "risk/CqCarePlanRule.h"
#include "risk/CqHealthRisk.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqSnomed.h"

namespace {

// The parameters the writer reads.
const char* const kParameterKeys[] = {
    "VEXA_PARAM_INCLUDE_CARE_PLAN",
    "VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT",
    "VEXA_PARAM_HRA_NAMESPACE",
    "VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS",
    "VEXA_PARAM_INCLUDE_HRA_NEGATIVE_RISK_FACTORS",
    "VEXA_PARAM_INCLUDE_HRA_NOT_ASKED_RISK_FACTORS",
    "VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH",
    "VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE",
    "VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW",
    "VEXA_PARAM_INCLUDE_SECTION_CHIEF_COMPLAINT",
    "VEXA_PARAM_INCLUDE_SECTION_HISTORY_OF_PRESENT_ILLNESS",
    "VEXA_PARAM_INCLUDE_SECTION_PAST_FAMILY_AND_SOCIAL_HISTORY",
    "VEXA_PARAM_INCLUDE_SECTION_REVIEW_OF_SYSTEMS",
    "VEXA_PARAM_INCLUDE_SECTION_RISK_FACTORS_PREVENTION_AND_PATIENT_ISSUES",
    "VEXA_PARAM_SCALE_CHART",
    "VEXA_PARAM_INCLUDE_SCALE_DEFINITION",
    "VEXA_PARAM_INCLUDE_SCALE_PATIENT_RESPONSES",
    "VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS",
    "VEXA_PARAM_INCLUDE_NOT_SELECTED_ANSWER_CHOICES",
    "VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS",
    "VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS",
    "VEXA_PARAM_INCLUDE_SNOMED_CONCEPTS",
};

// Copies in index order; an empty array gives an empty vector.
std::vector<std::string> ToVector(const CStringArray& arr)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < arr.GetSize(); ++i)
        out.push_back(arr[i]);
    return out;
}

// The checks run in order, so a factor that is both positive and negative reports Positive, and
// Other means none of the three flags holds.
CqJsonNarrativeRiskFactor::State FactorState(const CqRiskFactor& factor)
{
    using State = CqJsonNarrativeRiskFactor::State;
    if (factor.IsPositive())
        return State::Positive;
    if (factor.IsNegative())
        return State::Negative;
    return factor.IsNotAsked() ? State::NotAsked : State::Other;
}

// Adds one plan per care-plan rule, in rule order, even when the rule has no heading; the report
// is not read.
void ReadCarePlans(const CqReport& report, const CqScreeningData& screening, CqJsonNarrativeData& data)
{
    for (const CqCarePlanRule& rule : screening.Derived().GetCarePlanRules()) {
        CqJsonNarrativeCarePlan plan;
        // With no headings the heading stays empty, and no finding groups are read at all.
        plan.heading = rule.GetHeadings().empty() ? std::string() : rule.GetHeading();
        CStringArray subHeadings;
        rule.GetSubHeadings(subHeadings);
        plan.subHeadings = ToVector(subHeadings);
        if (!plan.heading.empty()) {
            // The bound is inclusive: N sub-headings give N + 1 groups, numbered 0 to N, each
            // requested separately.
            for (size_t group = 0; group <= plan.subHeadings.size(); ++group) {
                CStringArray codes, answers;
                std::vector<bool> matched;
                rule.GetPlanItems(static_cast<int32_t>(group), screening.People().GetPatient(), codes, answers,
                                  matched);
                std::vector<CqJsonNarrativeCarePlanFinding> findings;
                for (int32_t k = 0; k < codes.GetSize(); ++k)
                    findings.push_back({codes[k], k < answers.GetSize() ? answers[k] : std::string()});
                plan.findings.push_back(std::move(findings));
            }
        }
        data.carePlans.push_back(std::move(plan));
    }
    (void)report;
}

// Null risks and null factors are skipped, and the order of risks and of each risk's factors is
// kept.
void ReadRisks(const CqScreeningData& screening, CqJsonNarrativeData& data)
{
    for (const CqHealthRisk* pRisk : screening.Derived().GetHealthRisks().GetElements()) {
        if (pRisk == nullptr)
            continue;
        CqJsonNarrativeRisk risk{pRisk->GetName(), pRisk->GetRiskLevel(), {}};
        for (const CqRiskFactor* pFactor : pRisk->GetRiskFactors().GetElements())
            if (pFactor != nullptr)
                risk.factors.push_back(
                    {pFactor->GetName(), pFactor->IsModifiable(), FactorState(*pFactor), pFactor->GetValue()});
        data.risks.push_back(std::move(risk));
    }
}

// Null report items are skipped. Every other item gives one entry, titled in data.language, which
// FromReport sets before calling this.
void ReadItems(CqReport& report, CqJsonNarrativeData& data)
{
    for (const std::unique_ptr<CqReportItem>& pItem : report.GetReportItems()) {
        if (!pItem)
            continue;
        CqJsonNarrativeItem item;
        const CqQSetCategory& category = pItem->GetCategory();
        item.title = pItem->GetHeading(data.language, report.GetDataFile());
        item.bNumbered = category.IsFlag1();
        const CqOID oid = category.GetOID();
        // The OID is stored component by component rather than as text.
        for (int32_t i = 0; i < oid.GetComponentCount(); ++i)
            item.oid.push_back(oid.GetComponent(i));
        item.nLevel = category.GetLevel();
        // The three calls differ only in which flag is true, selecting the positive, denied and
        // reported texts in turn.
        report.Texts().FindingTexts(*pItem, true, false, false, item.positive);
        report.Texts().FindingTexts(*pItem, false, true, false, item.denied);
        report.Texts().FindingTexts(*pItem, false, false, true, item.reported);
        data.items.push_back(std::move(item));
    }
}

// The scale's definition in the report language and the answer choice the
// patient gave to each of its questions, from the answers' scale codes.
void ReadNarrativeScaleDefinition(const CqReport& report, const CqScreeningData& screening, const CqScale& scale,
                                  CqJsonNarrativeScale& out)
{
    const CqScaleDefinitionPtrArray* pDefinitions = report.Texts().ScaleDefinitions();
    CqScaleDefinition* pDefinition = nullptr;
    // Without a definition for this scale's id, the out values keep their defaults, bHasDefinition
    // included.
    if (pDefinitions == nullptr || !pDefinitions->Lookup(scale.GetId(), &pDefinition) || pDefinition == nullptr)
        return;
    out.bHasDefinition = true;
    out.definition = *pDefinition;
    CqScaleAnswers answers;
    // Answers are built from every non-null result item, keyed by its question-answer id key. They
    // are handed to the scorer, along with the data-file knowledge, to get this scale's question
    // and answer ids.
    for (const CqResultItem* p : screening.Results().GetResultItems().GetElements())
        if (p != nullptr)
            answers.push_back(CqScaleAnswer{p->GetQSetQAIdKey(), p->GetFormValue()});
    const CqDataFileScaleKnowledge knowledge(report.GetDataFile());
    CqScaleScorer scorer;
    scorer.SetAnswers(&answers);
    scorer.SetDataFile(&knowledge);
    std::vector<std::string> questionIds, answerIds;
    scorer.GetScaleResponses(scale, questionIds, answerIds);
    // This is set to true before MatchResponses receives its address, so it stays true unless that
    // call writes false.
    out.bScaleCompleted = true;
    pDefinition->MatchResponses(questionIds, answerIds, out.responseQuestions, out.responseChoices,
                                &out.bScaleCompleted);
}

void ReadScales(const CqReport& report, const CqScreeningData& screening, CqJsonNarrativeData& data)
{
    for (const CqScale& scale : screening.Derived().GetScales()) {
        CqJsonNarrativeScale out;
        out.oid = scale.GetOID().GetText();
        report.Texts().ScaleTexts(scale, out.title, out.description, out.reference, out.interpretation, out.bandTexts);
        out.bPercentOfMaximum = scale.IsPercentOfMaximum();
        // A percent-of-maximum score gets a "%" suffix: score text "75" becomes "75%".
        out.scoreText = scale.GetScoreText() + (out.bPercentOfMaximum ? "%" : "");
        CStringArray unused;
        scale.GetScoringKey(unused, out.lower, out.upper);
        ReadNarrativeScaleDefinition(report, screening, scale, out);
        data.scales.push_back(std::move(out));
        CqJsonNarrativeScaleScore score;
        // Scores are keyed by the upper-cased OID text and stored only when GetScaleTexts returns
        // true; a later scale with the same OID replaces the earlier entry.
        if (screening.Derived().GetScaleTexts(scale.GetOID().GetText(), score.score, score.interpretation))
            data.scaleScores[vexa::MakeUpper(scale.GetOID().GetText())] = score;
    }
}

void ReadQuestions(const CqReport& report, CqJsonNarrativeData& data)
{
    std::vector<std::string> texts;
    std::map<int, std::vector<std::string>> answers, notSelected;
    // The answer maps are keyed by question index, so entry i of texts matches key i, and a
    // question missing from a map keeps the matching bHas flag false.
    report.Texts().QuestionsAndAnswers(texts, answers, notSelected);
    for (size_t i = 0; i < texts.size(); ++i) {
        CqJsonNarrativeQuestion question;
        question.text = texts[i];
        if (auto it = answers.find(static_cast<int>(i)); it != answers.end()) {
            question.bHasResponses = true;
            question.responses = it->second;
        }
        if (auto it = notSelected.find(static_cast<int>(i)); it != notSelected.end()) {
            question.bHasNotSelected = true;
            question.notSelected = it->second;
        }
        data.questions.push_back(std::move(question));
    }
}

// Makes two passes over the result items. The first records every coded answer once the
// question-answer-to-code map exists. The second runs only when the finding map and the SNOMED
// terms also exist, and turns each code in the namespace into a SNOMED candidate.
void ReadSnomed(const CqDataFile* pDataFile, const CqScreeningData& screening, const std::string& ns,
                CqJsonNarrativeData& data)
{
    const CqMapQQAToPEDCodePtrArray* pCodeMap = pDataFile != nullptr ? pDataFile->GetQQAToPEDCodeMap() : nullptr;
    const CqMapPEDCodeFindingToMedicalFindingPtr* pFindingMap =
        pDataFile != nullptr ? pDataFile->GetPEDCodeFindingToMedicalFindingMap() : nullptr;
    const CqSnomedTermPtrArray* pTerms = pDataFile != nullptr ? pDataFile->GetSnomedTerms() : nullptr;
    data.bHasPEDCodeMap = pCodeMap != nullptr;
    // Both flags are set before the early returns, so they describe the data file even when
    // nothing else is read.
    data.bHasSnomedLookups = pCodeMap != nullptr && pFindingMap != nullptr && pTerms != nullptr;
    if (pCodeMap == nullptr)
        return;

    for (const CqResultItem* pItem : screening.Results().GetResultItems().GetElements()) {
        CqPEDCodePtrArray* pCodes = nullptr;
        if (pItem == nullptr || !pCodeMap->Lookup(pItem->GetQSetQAIdKey(), pCodes) || pCodes == nullptr)
            continue;
        // The form value is trimmed once and shared by every code of the item.
        const std::string value = vexa::Trim(pItem->GetFormValue());
        // Each non-null code of the item adds one entry, so one answer can appear several times.
        for (const CqPEDCode* pCode : pCodes->GetData())
            if (pCode != nullptr)
                data.codedAnswers.push_back({pCode->GetId(), pCode->GetValueText(2), value});
    }
    if (!data.bHasSnomedLookups)
        return;

    std::vector<CqResultItem> items;
    // The second pass works on copies of the result items rather than on the live ones.
    screening.Results().CopyResultItems(71, items);
    for (const CqResultItem& item : items) {
        CqPEDCodePtrArray* pCodes = nullptr;
        if (!pCodeMap->Lookup(item.GetQSetQAIdKey(), pCodes) || pCodes == nullptr)
            continue;
        for (const CqPEDCode* pCode : pCodes->GetData()) {
            // Codes outside the encounter's namespace are skipped here, though the first pass kept
            // them.
            if (pCode == nullptr || !pCode->MatchesOid(ns))
                continue;
            CqMedicalFinding* pFinding = nullptr;
            // The finding is looked up by code id and the answer's category; a missing finding, or
            // one without a SNOMED finding, adds no candidate.
            if (!pFindingMap->Lookup(CqPEDCodeFinding(pCode->GetId(), item.GetAnswerRef().GetCategory()), pFinding) ||
                pFinding == nullptr || pFinding->GetSnomedFinding() == nullptr)
                continue;
            const CqSnomedFinding& finding = *pFinding->GetSnomedFinding();
            CqJsonNarrativeSnomedCandidate candidate;
            candidate.nFindingId = finding.GetId();
            candidate.valueJson = finding.GetValueJson();
            CStringArray variables;
            item.GetFormVariables(variables);
            candidate.formVariables = ToVector(variables);
            CqSnomedTerm* pTerm = nullptr;
            // A missing term still adds the candidate, with bTermFound false and the concept
            // fields left at their defaults.
            if (pTerms->LookupById(finding.GetTermId(), &pTerm) && pTerm != nullptr) {
                candidate.bTermFound = true;
                candidate.nConceptId = pTerm->GetConceptId();
                candidate.fullySpecifiedName = pTerm->GetFullySpecifiedName();
            }
            data.snomed.push_back(std::move(candidate));
        }
    }
}

}  // namespace

// Returns a copy, which is empty for a key that is missing or stored empty.
std::string CqJsonNarrativeData::Parameter(const std::string& key) const
{
    auto it = parameters.find(key);
    return it != parameters.end() ? it->second : std::string();
}

// Keeps only the provider specialities whose abbreviation appears in the data file's list, in the
// provider's order, taking the data file's name, abbreviation and group. The inner loop stops at
// the first match, and without a data file list the result is empty.
std::vector<CqJsonNarrativeSpeciality> CqJsonNarrativeData::KnownSpecialities(const CqReport& report)
{
    std::vector<CqJsonNarrativeSpeciality> known;
    const CqDataFile* pDataFile = report.GetDataFile();
    const CqMedicalSpecialityPtrArray* pSpecialities =
        pDataFile != nullptr ? pDataFile->GetMedicalSpecialities() : nullptr;
    if (pSpecialities == nullptr)
        return known;
    for (const CqMedicalSpeciality& speciality :
         report.GetReportScreeningData().People().GetProvider().GetSpecialities())
        for (const CqMedicalSpeciality* pKnown : pSpecialities->GetElements())
            if (pKnown != nullptr && pKnown->GetAbbreviation() == speciality.GetAbbreviation()) {
                known.push_back({pKnown->GetName(), pKnown->GetAbbreviation(), pKnown->GetGroup()});
                break;
            }
    return known;
}

CqJsonNarrativeData CqJsonNarrativeData::FromReport(CqReport& report)
{
    CqJsonNarrativeData data;
    const CqScreeningData& screening = report.GetReportScreeningData();
    const CqReportTemplate& tmpl = report.GetTemplate();
    // Every listed key gets an entry in parameters; no other key is read.
    for (const char* key : kParameterKeys)
        data.parameters[key] = tmpl.GetValue(key);
    data.language = report.Context().Parameters().GetReportLanguage();
    data.cultureName = data.language.GetCultureName();

    data.startTime = screening.Encounter().GetStartTime();
    data.encounterId = screening.People().GetPatientGuid();
    data.firstName = screening.People().GetPatientFirstName();
    data.middleName = screening.People().GetPatientMiddleName();
    data.lastName = screening.People().GetPatientLastName();
    data.fullName = screening.People().GetPatientFullName(false);
    data.nGender = screening.People().GetPatientGender().GetGender();
    data.birthDate = screening.People().GetPatientBirthDate();
    data.patientId = screening.People().GetPatientId();
    data.ssn = screening.People().GetPatient().GetSSN();
    data.employerName = screening.People().GetEmployerName();

    const CqProvider& provider = screening.People().GetProvider();
    data.providerName = provider.GetName();
    data.providerLocation = provider.GetLocation();
    data.providerId = provider.GetId();
    const CqDataFile* pDataFile = report.GetDataFile();
    data.specialities = KnownSpecialities(report);

    for (const CqComplaint& complaint : screening.GetComplaints()) {
        // The complaint text is preferred over its name, and a complaint with neither is left out.
        const std::string name = complaint.GetText().empty() ? complaint.GetName() : complaint.GetText();
        if (!name.empty())
            data.questionnaires.push_back({name, complaint.GetReportName()});
    }
    data.historian = report.Texts().HistorianText();
    data.insuranceProvider = report.Texts().InsuranceProvider();
    data.bInsuranceEnrolled = report.Texts().InsuranceEnrolled();

    ReadCarePlans(report, screening, data);
    ReadRisks(screening, data);
    data.chiefComplaint = report.Texts().ChiefComplaintParagraph(true);
    ReadItems(report, data);
    ReadScales(report, screening, data);
    ReadQuestions(report, data);
    report.Texts().SkippedQuestionTexts(data.skippedQuestions);
    // The SNOMED namespace comes from the encounter settings, and codes outside it give no
    // candidates.
    ReadSnomed(pDataFile, screening, screening.Encounter().GetEncounterSettings().GetNamespace().GetNamespace(), data);
    return data;
}
