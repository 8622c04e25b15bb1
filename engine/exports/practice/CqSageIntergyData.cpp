/*
 * Turns a finished report into the plain record the practice-system encounter writer reads.
 * FromReport copies the visit frame and the scale scores, then looks up the knowledge-base maps of
 * the report's data file. Only if at least one layout's maps are there does it walk the selected
 * result items, once each. For every item, SageReadFindings fills the second layout's PED codes
 * and their findings, and SageReadTerms fills the first layout's filtered properties and terms, so
 * one item can carry both. Type records are flattened to code text by SageTypeCode, so the writer
 * never touches the knowledge base.
 */
#include "exports/practice/CqSageIntergyData.h"

#include "interview/CqScreeningData.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqMapPEDCodeToMedicalTermPtrArray.h"
#include "report/CqReport.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqMedicalTerm.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeProperty.h"

namespace {

// Result items as the report engine selects them for its own items.
constexpr int32_t kSageResultOptions = 7;

// The code text of a type record; empty when absent or the placeholder.
std::string SageTypeCode(const CqMedcinTypeEntry* p)
{
    // Id 1 counts as the placeholder record; the empty text that results makes the writer's
    // SageChildIf leave the element out.
    return p != nullptr && p->GetId() != 1 ? p->GetCode() : std::string();
}

// Numeric fields keep their stored values, where -1 is what the writer reads as absent, and each
// type record becomes its code text.
CqSageMedcinRecord SageRecordOf(const CqMedcinFinding& f)
{
    CqSageMedcinRecord m;
    m.nRecordId = f.GetId();
    m.nMedcinId = f.GetMedcinId();
    m.modifier = SageTypeCode(f.GetModifier());
    m.prefix = SageTypeCode(f.GetPrefix());
    m.result = SageTypeCode(f.GetResult());
    m.dValue = f.GetValue();
    m.valueUnit = SageTypeCode(f.GetValueUnit());
    m.dDuration = f.GetDuration();
    m.durationUnit = SageTypeCode(f.GetDurationUnit());
    m.episode = SageTypeCode(f.GetEpisode());
    m.dLastFrom = f.GetLastFrom();
    m.dLastTo = f.GetLastTo();
    m.dOccurFrom = f.GetOccurFrom();
    m.dOccurTo = f.GetOccurTo();
    m.lastFromUnit = SageTypeCode(f.GetLastFromUnit());
    m.lastToUnit = SageTypeCode(f.GetLastToUnit());
    m.occurFromUnit = SageTypeCode(f.GetOccurFromUnit());
    m.occurToUnit = SageTypeCode(f.GetOccurToUnit());
    m.ros = f.GetRos();
    m.note = f.GetNote();
    m.status = SageTypeCode(f.GetStatus());
    return m;
}

// The second layout: each PED code of the answer and the MEDCIN finding of
// its medical finding.
void SageReadFindings(const CqResultItem& r, const CqMapQQAToPEDCodePtrArray& codeMap,
                      const CqMapPEDCodeFindingToMedicalFindingPtr& findingMap, CqSageItem& item)
{
    CqPEDCodePtrArray* pCodes = nullptr;
    // Both a successful lookup and a non-null array are needed; when either fails the loop never
    // runs and the writer later notes the item as having no PED code.
    item.bHasPEDCodes = codeMap.Lookup(r.GetQSetQAIdKey(), pCodes) && pCodes != nullptr;
    for (int32_t i = 0; item.bHasPEDCodes && i < pCodes->GetSize(); ++i) {
        const CqPEDCode* pCode = pCodes->GetAt(i);
        if (pCode == nullptr)
            continue;
        CqSagePEDCode ped;
        ped.nId = pCode->GetId();
        ped.text = pCode->GetText();
        CqMedicalFinding* pFinding = nullptr;
        // The key pairs the PED code with the answer's category, so one PED code can map to
        // different findings under different categories.
        ped.bHasMedicalFinding =
            findingMap.Lookup(CqPEDCodeFinding(pCode->GetId(), r.GetAnswerRef().GetCategory()), pFinding) &&
            pFinding != nullptr;
        // A medical finding without a linked finding leaves bHasMedicalFinding true but medcin
        // empty, and the writer then skips that code without a note.
        if (ped.bHasMedicalFinding && pFinding->GetMedcinFinding() != nullptr)
            ped.medcin = SageRecordOf(*pFinding->GetMedcinFinding());
        item.pedCodes.push_back(std::move(ped));
    }
}

bool SageIsScaleProperty(const CqPEDCodeProperty* p)
{
    // A property missing its name or value is never taken as a scale code, so it stays in the
    // working copy.
    if (p == nullptr || p->GetName() == nullptr || p->GetValue() == nullptr)
        return false;
    // Scale codes under either name the knowledge bases use for them.
    const std::string oid = p->GetName()->GetOIDRef().GetText();
    // Both tests must hold: a matching name whose value text does not start with "Scale;" is kept.
    return (oid == "2.3.2.3" || oid == "3.2.5.5") && p->GetValue()->GetText().starts_with("Scale;");
}

// The first layout: the answer's PED properties without scale codes, the
// MEDCIN terms the map gives for them, else the free-text term of the
// answer's HV code (a "|" typed into it stays).
void SageReadTerms(const CqResultItem& r, const CqDataFile& file, const CqMapPEDCodeToMedicalTermPtrArray& termMap,
                   CqSageItem& item)
{
    item.categoryTitle = r.GetCategory().GetTitle();
    item.bPositive = r.IsPositive();
    CqPEDCodePropertyPtrArray working;
    // The working copy only borrows the report's properties: it does not own them and is emptied
    // at the end before it goes out of scope.
    working.SetOwnsElements(false);
    if (const CqPEDCodePropertyPtrArray* pProperties = r.GetPEDCodeProperties())
        for (int32_t i = 0; i < pProperties->GetSize(); ++i)
            if (CqPEDCodeProperty* p = pProperties->GetAt(i); p != nullptr && !SageIsScaleProperty(p))
                working.Add(p);
    item.bWorkingCopy = working.GetSize() > 0;
    if (item.bWorkingCopy) {
        item.pedText = working.GetText();
        // Only the property at index 1 is checked for the duration name; a matching name at any
        // other index gives no timing.
        const CqPEDCodeProperty* pSecond = working.GetSize() >= 2 ? working.GetAt(1) : nullptr;
        item.bTiming = pSecond != nullptr && pSecond->GetName() != nullptr && pSecond->GetValue() != nullptr &&
                       pSecond->GetName()->GetOIDRef().GetText() == "2.2.2.2.2";
        if (item.bTiming)
            item.timingText = pSecond->GetValue()->GetText();
    }

    CqMedcinTermItem facts;
    facts.strCategoryOid = r.GetCategory().GetOID().GetText();
    const CqHVCode& code = r.GetHVCodeRef();
    // Worked out once, the doctor text serves both as a fact for the term lookup and as the note
    // of the free-text fallback below.
    facts.strHVDoctorText = code.GetDisplayDoctorText(file.GetAnswerHVCode(code.GetId()));
    facts.bNegativeDenied = r.IsNegativeDenied();
    CqMedcinTermPtrArray terms;
    // Without a working copy the map gets a null property list and works from the facts alone.
    termMap.GetMedcinTerms(item.bWorkingCopy ? &working : nullptr, &facts, terms);
    for (int32_t i = 0; i < terms.GetSize(); ++i)
        if (const CqMedcinTerm* pTerm = terms.GetAt(i))
            item.terms.push_back({pTerm->GetMedcinId(), pTerm->GetPrefix(), pTerm->GetNote()});
    // An answer without an HV code (never set, -1) leaves no trace either.
    const int32_t idHVCode = r.GetHVCodeRef().GetId();
    // The fallback runs only when the map gave no term at all.
    if (item.terms.empty() && !r.GetHVCodeRef().IsEmptyCode() && idHVCode != -1) {
        CqMedcinTerm rosFreeText;
        rosFreeText.InitRosFreeText();
        item.terms.push_back({rosFreeText.GetMedcinId(), rosFreeText.GetPrefix(), facts.strHVDoctorText});
    }
    working.RemoveAll();
}

}  // namespace

CqSageIntergyData CqSageIntergyData::FromReport(const CqReport& report)
{
    CqSageIntergyData data;
    const CqScreeningData& screening = report.GetReportScreeningData();
    const auto& properties = screening.Properties().GetStringProperties();
    // The document source is optional; left empty here, the writer puts in its own default.
    if (auto it = properties.find("Sage.Intergy.DocumentSource"); it != properties.end())
        data.documentSource = it->second;
    data.providerId = screening.People().GetProvider().GetId();
    data.patientId = screening.People().GetPatientId();
    data.patientGuid = screening.People().GetPatientGuid();
    data.startTime = screening.Encounter().GetStartTime();
    data.bOutputIds = report.Context().Parameters().IsDebugOutputIDs();
    for (const CqScale& scale : screening.Derived().GetScales())
        data.scales.push_back({scale.GetOID().GetText(), scale.GetScore()});

    const CqDataFile* pFile = report.GetDataFile();
    const CqMapQQAToPEDCodePtrArray* pCodeMap = pFile != nullptr ? pFile->GetQQAToPEDCodeMap() : nullptr;
    const CqMapPEDCodeFindingToMedicalFindingPtr* pFindingMap =
        pFile != nullptr ? pFile->GetPEDCodeFindingToMedicalFindingMap() : nullptr;
    const CqMapPEDCodeToMedicalTermPtrArray* pTermMap =
        pFile != nullptr ? pFile->GetPEDCodeToMedicalTermMap() : nullptr;
    // The second layout needs both maps, the first only the term map; a report without a data file
    // sets both flags false.
    data.bKnowledgeBase = pCodeMap != nullptr && pFindingMap != nullptr;
    data.bTermMap = pTermMap != nullptr;
    // With neither layout possible no items are read, and both writers then print only the frame
    // and the scales.
    if (!data.bKnowledgeBase && !data.bTermMap)
        return data;

    std::vector<CqResultItem> results;
    screening.Results().CopyResultItems(kSageResultOptions, results);
    for (const CqResultItem& r : results) {
        CqSageItem item;
        item.nSequence = r.GetSequence();
        item.nQSetId = r.GetQSetId();
        item.nQuestionId = r.GetQuestionId();
        item.nAnswerId = r.GetAnswerRef().GetId();
        item.bReviewOfSystems = r.GetCategory().IsFlag3();
        // Each layout's part is filled only when its maps are present, so the other part keeps its
        // defaults.
        if (data.bKnowledgeBase)
            SageReadFindings(r, *pCodeMap, *pFindingMap, item);
        if (data.bTermMap)
            SageReadTerms(r, *pFile, *pTermMap, item);
        data.items.push_back(std::move(item));
    }
    return data;
}
