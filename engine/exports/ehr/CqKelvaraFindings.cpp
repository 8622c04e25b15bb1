/*
 * Maps every answered result item through the knowledge base to vendor findings and writes them as
 * entries of the vendor object's Findings array. WriteMappedFindings works in three passes. First
 * it collects a copied candidate for each kept vendor finding, records error texts for answers
 * that reach none, and sets coding-update findings aside through IsDropped. Then it folds combined
 * findings that share a key into their first candidate. Last, it groups candidates per answer into
 * entries, starting a new entry where StartsNewEntry says so, and hands the array to
 * CqKelvaraHistoryMerge.
 */
#include "exports/ehr/CqKelvaraFindings.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "exports/ehr/CqKelvaraDhpi.h"
#include "exports/ehr/CqKelvaraEncounterTemplates.h"
#include "exports/ehr/CqKelvaraHistoryMerge.h"
#include "exports/ehr/CqKelvaraVendorFindings.h"
#include "exports/ehr/CqReportKelvaraJson.h"
#include "interview/CqResultItem.h"
#include "kbfiles/CqDataFile.h"
#include "kelvara/CqKelvaraFinding.h"
#include "kelvara/CqKelvaraRows.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetPtrArray.h"
#include "platform/StringUtil.h"
#include "services/CqJsonText.h"
#include "services/CqJsonValue.h"
#include "services/CqVariableName.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqPEDCode.h"

const char* const CqKelvaraFindings::kBirthHistoryTable = "[KVProd].[dbo].[VKM_PMH_BirthHistory_]";

namespace {

const char* const kHistoriesMaster = "Histories_Master";
const char* const kFamilyHistory = "Family_Hx_Dtl_";
const char* const kObHistory = "OB_postpartPregHx_extended_";
const char* const kPatientHpiFindings = "[patient_hpi_findings_]";

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// A vendor finding copied for one answer.
struct FindingCandidate {
    // p owns the copied finding; iItem is the index of its answer in the result items and is used
    // to group rows per answer.
    std::unique_ptr<CqKelvaraFinding> p;
    size_t iItem;
};

// The table of an entry's last row; empty without rows.
std::string LastRowTable(const CqJsonObject& entry)
{
    const CqJsonArray* pRows = entry.GetArray("DbValues");
    const CqJsonObject* pLast = pRows == nullptr ? nullptr : pRows->GetLastObject();
    // The stored table name is unescaped before callers compare it.
    return pLast == nullptr ? std::string() : vexa::JsonUnescapeText(pLast->GetString("TableName"));
}

// A history-table family the candidate enters while the entry's last row
// is outside it starts an entry of its own.
bool StartsNewEntry(const std::string& table, const CqJsonObject* pTarget)
{
    // An answer with no entry yet, or a patient-HPI table, always starts a new entry.
    if (pTarget == nullptr || Contains(table, kPatientHpiFindings))
        return true;
    const std::string last = LastRowTable(*pTarget);
    // Example: a last row in Histories_Master_ followed by a Family_Hx_Dtl_ candidate starts a new
    // entry, while two Histories_Master rows in a row share one entry.
    for (const char* family : {kHistoriesMaster, kFamilyHistory, kObHistory})
        if (Contains(table, family) && !Contains(last, family))
            return true;
    // Any other table joins the answer's current entry.
    return false;
}

}  // namespace

std::string CqKelvaraFindings::ErrorText(Miss miss, const CqPEDCode* pCode, const CqResultItem& item) const
{
    // The question-set name stays empty when the data file, its set list or the lookup fails.
    std::string qsetName;
    const CqDataFile* pDataFile = m_writer.Data().pDataFile;
    CqQSet* pQSet = nullptr;
    if (pDataFile != nullptr && pDataFile->GetQSets() != nullptr &&
        pDataFile->GetQSets()->Lookup(item.GetQSetId(), &pQSet) && pQSet != nullptr)
        qsetName = pQSet->GetName();
    // The prefix names the first lookup step that failed; the code's id and text are added only
    // for the two later steps.
    std::string text = miss == Miss::kNoPedCode          ? "NO PEDCODE: "
                       : miss == Miss::kNoMedicalFinding ? "NO MEDICAL FINDING: "
                                                         : "NO KELVARA FINDING: ";
    if (miss != Miss::kNoPedCode && pCode != nullptr)
        text += "idPEDCode=" + std::to_string(pCode->GetId()) + ", PEDCode=" + pCode->GetText() + ", ";
    text += "idQSet=" + std::to_string(item.GetQSetId()) + ", idQuestion=" + std::to_string(item.GetQuestionId()) +
            ", idAnswer=" + std::to_string(item.GetAnswerRef().GetId()) + ", QSet=" + qsetName +
            ", Question=" + item.GetQuestionText() + ", Answer=" + item.GetAnswerRef().GetText();
    return text;
}

bool CqKelvaraFindings::IsDropped(const CqKelvaraFinding& finding)
{
    const std::string& table = finding.GetTableName();
    // Comment-table findings are always dropped; the table name is compared without case.
    if (vexa::EqualsNoCase(table, CqReportKelvaraJson::kHopiCommentsTable))
        return true;
    if (vexa::EqualsNoCase(table, kBirthHistoryTable) && vexa::EqualsNoCase(finding.GetColumnName(), "FullPreTerm")) {
        // The age defaults to 0 when the property is missing, so "full term" is then dropped and
        // "preterm" is kept. Example: at 38 weeks "preterm" is dropped; at 36 weeks "full term" is
        // dropped.
        const int32_t nWeeks = CqVariableName::GetInt(m_writer.CodeProperties(), "PregnancyHistory.GestationalAge", 0);
        if ((vexa::EqualsNoCase(finding.GetValue(), "preterm") && nWeeks >= 37) ||
            (vexa::EqualsNoCase(finding.GetValue(), "full term") && nWeeks <= 36))
            return true;
    }
    if (Contains(table, CqKelvaraDhpi::kHopiUpdateTable)) {
        // The coding-update finding is copied into the writer's list before it is dropped, so the
        // chief-complaint commands can fill it in.
        m_writer.HopiUpdateFindings().Add(new CqKelvaraFinding(finding));
        return true;
    }
    return false;
}

void CqKelvaraFindings::WriteMappedFindings(CqJsonObject& vendor)
{
    const CqKelvaraJsonData& data = m_writer.Data();
    const CqDataFile* pDataFile = data.pDataFile;
    if (pDataFile == nullptr)
        return;
    const CqMapQQAToPEDCodePtrArray* pCodeMap = pDataFile->GetQQAToPEDCodeMap();
    const CqMapPEDCodeFindingToMedicalFindingPtr* pFindingMap = pDataFile->GetPEDCodeFindingToMedicalFindingMap();
    const CqQSetCategoryPtrArray* pCategories = pDataFile->GetQCategories();
    // If any of these lists is missing, nothing is written, not even an empty Findings array.
    if (pCodeMap == nullptr || pFindingMap == nullptr || pDataFile->GetQSets() == nullptr || pCategories == nullptr)
        return;
    CqJsonArray* pFindings = vendor.AddArray("Findings");
    const std::vector<CqResultItem>& items = data.resultItems;
    CqKelvaraVendorFindings operations(m_writer);

    std::vector<FindingCandidate> candidates;
    std::set<int32_t> takenIds;
    std::vector<std::string> errors;
    for (size_t i = 0; i < items.size(); ++i) {
        const CqResultItem& item = items[i];
        CqPEDCodePtrArray* pCodes = nullptr;
        // An answer without PED codes records an error and adds no candidate.
        if (!pCodeMap->Lookup(item.GetQSetQAIdKey(), pCodes) || pCodes == nullptr) {
            errors.push_back(ErrorText(Miss::kNoPedCode, nullptr, item));
            continue;
        }
        for (int32_t c = 0; c < pCodes->GetSize(); ++c) {
            const CqPEDCode* pCode = pCodes->GetAt(c);
            CqMedicalFinding* pMedical = nullptr;
            // The medical finding is looked up only for a code that matches the writer's
            // namespace; for any other code it stays null and the error says there is no medical
            // finding.
            if (pCode != nullptr && pCode->MatchesOid(m_writer.GetNamespace()))
                pFindingMap->Lookup(CqPEDCodeFinding(pCode->GetId(), item.GetAnswerRef().GetCategory()), pMedical);
            const CqKelvaraFinding* pVendor = pMedical == nullptr ? nullptr : pMedical->GetKelvaraFinding();
            // A dropped finding is treated as missing, so it gets a "NO KELVARA FINDING" error
            // like an unmapped one.
            if (pVendor != nullptr && IsDropped(*pVendor))
                pVendor = nullptr;
            std::string reason, complaint;
            // The complaint is collected before the null check, so answers whose vendor finding is
            // missing or dropped still pass through CollectDhpiComplaint.
            const bool bDhpi = operations.CollectDhpiComplaint(pCode, pVendor, reason, complaint);
            if (pVendor == nullptr) {
                errors.push_back(
                    ErrorText(pMedical != nullptr ? Miss::kNoKelvaraFinding : Miss::kNoMedicalFinding, pCode, item));
                continue;
            }
            // A non-repeating finding that an earlier answer already took is skipped without an
            // error.
            if (!pVendor->AllowsRepeats() && takenIds.count(pVendor->GetId()) != 0)
                continue;
            if (pVendor->WritesNoRow())
                continue;
            // The DHPI texts and placeholder values go onto the copy, not onto the knowledge
            // base's finding.
            auto pCopy = std::make_unique<CqKelvaraFinding>(*pVendor);
            if (bDhpi && !reason.empty()) {
                pCopy->SetDhpiReason(reason);
                pCopy->SetDhpiChiefComplaint(complaint);
            }
            operations.ApplyValuePlaceholders(item, pCopy.get());
            const CqHVCode& hv = item.GetHVCodeRef();
            // An answer that has form variables but no value is skipped after its placeholders are
            // applied.
            if (hv.HasFormVariables() && !hv.HasFormVariableValue())
                continue;
            // The id is taken only by a finding that is kept: a later answer
            // that fills the placeholders may still write it.
            if (!pVendor->AllowsRepeats())
                takenIds.insert(pVendor->GetId());
            candidates.push_back({std::move(pCopy), i});
        }
    }

    // Combined findings: one row per table and column, the values joined.
    std::map<std::string, std::string> combined;
    // k only advances when the candidate stays; an erased slot is refilled by the next candidate.
    // Example: three combined candidates with one key leave only the first, and the map holds the
    // value after two CombineValue folds.
    for (size_t k = 0; k < candidates.size();) {
        const CqKelvaraFinding& f = *candidates[k].p;
        if (!f.IsCombined()) {
            ++k;
            continue;
        }
        const auto found = combined.find(f.GetKey());
        if (found == combined.end()) {
            combined.emplace(f.GetKey(), f.GetValue());
            ++k;
            continue;
        }
        found->second = f.CombineValue(found->second);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }

    // operator[] starts an answer's entry as null, which StartsNewEntry reads as a reason to start
    // one.
    std::map<size_t, CqJsonObject*> latestEntry;
    for (const FindingCandidate& candidate : candidates) {
        const CqKelvaraFinding& f = *candidate.p;
        const CqResultItem& item = items[candidate.iItem];
        const std::string& table = f.GetTableName();
        CqJsonObject*& pEntry = latestEntry[candidate.iItem];
        const bool bNew = StartsNewEntry(table, pEntry);
        if (bNew) {
            const CqQSetCategory& category = item.GetCategory();
            // SortOrder is the category's position in the knowledge base's category list, or empty
            // when the category is not found.
            const int32_t nSort = pCategories->IndexOf(category.GetId());
            pEntry = new CqJsonObject;
            pFindings->Add(pEntry);
            // The JSON writer escapes the name, which doubles a backslash.
            pEntry->AddString("Category", category.GetName());
            pEntry->AddString("SortOrder", nSort < 0 ? std::string() : std::to_string(nSort));
            const CqHVCode& code = item.GetHVCodeRef();
            pEntry->AddString("DisplayText",
                              vexa::Trim(code.GetDisplayDoctorText(pDataFile->GetAnswerHVCode(code.GetId()))));
            pEntry->AddString("PatientResponse", item.IsPositive() ? "reported" : "denied");
            // bSeqNo records whether any history sequence number was written, and it chooses
            // "encounterID" over "enc_id".
            bool bSeqNo = false;
            if (Contains(table, kHistoriesMaster)) {
                pEntry->AddString("HistoriesMasterSeqNo", m_writer.NewGuid());
                bSeqNo = true;
            }
            if (!f.GetDhpiReason().empty())
                pEntry->AddString("DhpiReason", f.GetDhpiReason());
            if (!f.GetDhpiChiefComplaint().empty())
                pEntry->AddString("DhpiChiefComplaint", f.GetDhpiChiefComplaint());
            if (Contains(table, kFamilyHistory)) {
                pEntry->AddString("FamilyHxDtlSeqNo", m_writer.NewGuid());
                bSeqNo = true;
            }
            if (Contains(table, kObHistory)) {
                pEntry->AddString("ObPostPartPregHxExtendedSeqNo", m_writer.NewGuid());
                bSeqNo = true;
            }
            pEntry->AddString("EncounterIdColumnName", bSeqNo ? "encounterID" : "enc_id");
            pEntry->AddArray("DbValues");
        }
        // A finding with commands writes no row; its commands are copied only into an entry that
        // it started itself.
        if (f.HasCommands()) {
            if (bNew)
                CqKelvaraVendorFindings::CopyCommands(pEntry, &f);
        } else {
            // Only the first candidate of a combined key is still here, so it writes the one
            // joined row.
            const std::string value = f.IsCombined() ? combined[f.GetKey()] : f.GetValue();
            CqKelvaraRows::AddRow(*pEntry->GetArray("DbValues"), table, f.GetColumnName(), value);
        }
        operations.RegisterTemplateForTable(table);
    }

    // Errors are written only when the writer outputs ids, each as its own object under a key such
    // as "Error[0]".
    if (m_writer.IsOutputIds()) {
        CqJsonArray* pErrors = vendor.AddArray("Errors");
        for (size_t e = 0; e < errors.size(); ++e) {
            auto* pError = new CqJsonObject;
            pErrors->Add(pError);
            pError->AddString("Error[" + std::to_string(e) + "]", errors[e]);
        }
    }
    // The history merge runs after every entry exists, because it moves rows between entries and
    // removes entries.
    CqKelvaraHistoryMerge::Run(pFindings, [this] { return m_writer.NewGuid(); });
}

void CqKelvaraFindings::WriteGenericFindings(CqJsonObject& vendor)
{
    const std::vector<std::string>& complaints = m_writer.ChiefComplaints();
    // The first chief complaint becomes the concern, or empty text when there is none.
    const std::string concern = complaints.empty() ? std::string() : complaints.front();
    CqKelvaraEncounterTemplates templates(m_writer);
    // Here the narrative entry's sort text is "1", the same as the concern's.
    templates.AppendGenericEntries(*vendor.AddArray("Findings"), "1",
                                   CqKelvaraEncounterTemplates::GenericNarrative(m_writer.Data()), concern);
}
