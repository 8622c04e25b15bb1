/*
 * Handles single vendor findings for the writer it holds. It collects a PED code's DHPI complaint
 * into the writer's three parallel lists, fills the placeholders of a finding value, moves a
 * command value's "Commands" array into an entry, and lists a table's template in the template
 * audit. The member forms read the writer's lists, placeholder values, clock and document, then
 * pass them to the static forms that hold the logic.
 */
#include "exports/ehr/CqKelvaraVendorFindings.h"

#include "exports/ehr/CqReportKelvaraJson.h"
#include "kelvara/CqKelvaraFinding.h"
#include "kelvara/CqKelvaraRows.h"
#include "interview/CqResultItem.h"
#include "platform/CStringArray.h"
#include "platform/StringUtil.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqUtility.h"
#include "terminology/CqPEDCode.h"

bool CqKelvaraVendorFindings::CollectDhpiComplaint(const CqPEDCode* pCode, const CqKelvaraFinding* pFinding,
                                                   std::string& reason, std::string& complaint)
{
    // The writer's lists are passed as references, so a new complaint lands in the writer's own
    // vectors.
    return CollectDhpiComplaint(m_writer.DhpiLists(), pCode, pFinding, reason, complaint);
}

bool CqKelvaraVendorFindings::CollectDhpiComplaint(CqKelvaraDhpiLists lists, const CqPEDCode* pCode,
                                                   const CqKelvaraFinding* pFinding, std::string& reason,
                                                   std::string& complaint)
{
    // Emptied before any check, so a false return for null input or for a code without DHPI
    // information leaves reason empty and complaint untouched.
    reason.clear();
    if (pCode == nullptr || pFinding == nullptr)
        return false;
    std::string dhpiReason, dhpiComplaint, specialty;
    if (!pCode->GetDhpiInfo(dhpiReason, dhpiComplaint, specialty))
        return false;
    reason = vexa::JsonUnescapeText(dhpiReason);
    complaint = vexa::JsonUnescapeText(dhpiComplaint);
    // Reason and specialty are pushed only when the complaint is added, which keeps index i of all
    // three lists on the same complaint. A repeated complaint still returns true with its texts in
    // the out parameters.
    if (CqUtility::AddUnique(lists.complaints, complaint)) {
        lists.reasons.push_back(reason);
        lists.specialties.push_back(vexa::JsonUnescapeText(specialty));
    }
    return true;
}

void CqKelvaraVendorFindings::ApplyValuePlaceholders(const CqResultItem& item, CqKelvaraFinding* pFinding)
{
    CStringArray lines;
    item.GetFormVariables(lines);
    // The date is the writer's clock in "%Y%m%d", the same form the comment sections use.
    ApplyValuePlaceholders(lines.GetVector(), m_writer.PlaceholderValues(), m_writer.Now().Format("%Y%m%d"), pFinding);
}

void CqKelvaraVendorFindings::ApplyValuePlaceholders(const std::vector<std::string>& variables,
                                                     const CqKelvaraPlaceholderValues& values, const std::string& date,
                                                     CqKelvaraFinding* pFinding)
{
    if (pFinding == nullptr)
        return;
    // A command document's placeholders are left to ReplacePlaceholders; the positional, GUID,
    // date and phone steps below apply only to plain values.
    if (pFinding->HasCommands()) {
        CqKelvaraRows::ReplacePlaceholders(*pFinding, variables, values);
        return;
    }
    std::string text = CqUtility::ReplaceArgs(pFinding->GetValue(), variables);
    // One GUID for every "{GUID}" of the value, and the export's own date
    // for "{DATE}", so one document never holds two dates.
    if (text.find("{GUID}") != std::string::npos && values.newGuid)
        vexa::Replace(text, "{GUID}", values.newGuid());
    if (text.find("{DATE}") != std::string::npos)
        vexa::Replace(text, "{DATE}", date);
    // Phone tokens are replaced last, from the same form variables.
    text = CqUtility::ReplacePhoneTokens(text, variables);
    pFinding->SetValue(text);
}

void CqKelvaraVendorFindings::CopyCommands(CqJsonObject* pTarget, const CqKelvaraFinding* pFinding)
{
    // Only a command value carries a "Commands" array; for a plain value the target is left
    // unchanged.
    if (pTarget == nullptr || pFinding == nullptr || !pFinding->HasCommands())
        return;
    CqJsonDocument doc;
    CqJsonParser().Parse(pFinding->GetValue(), &doc);
    CqJsonObject* pRoot = doc.GetRoot();
    // The array is detached from the parsed document before that document goes out of scope, then
    // added as the target's value. A text without an object root or without that array changes
    // nothing.
    CqJsonArray* pCommands = pRoot == nullptr ? nullptr : pRoot->DetachArray("Commands");
    if (pCommands == nullptr)
        return;
    // One "Commands" member per entry: a copied list replaces an earlier one.
    while (pTarget->GetValue("Commands") != nullptr)
        pTarget->RemoveKey("Commands");
    pTarget->AddKey("Commands");
    pTarget->AddValue(pCommands);
}

void CqKelvaraVendorFindings::RegisterTemplateForTable(const std::string& table)
{
    // A table with no template name mapped to it adds nothing.
    const auto found = m_writer.TableToObjectName().find(table);
    if (found == m_writer.TableToObjectName().end())
        return;
    const CqJsonObject* pRoot = m_writer.Document().GetRoot();
    // The path runs "Encounter", then "Kelvara", then "template_audit", then "Templates"; a
    // missing step anywhere ends the call without change.
    const CqJsonObject* pEncounter = pRoot == nullptr ? nullptr : pRoot->GetObject("Encounter");
    const CqJsonObject* pVendor = pEncounter == nullptr ? nullptr : pEncounter->GetObject("Kelvara");
    const CqJsonObject* pAudit = pVendor == nullptr ? nullptr : pVendor->GetObject("template_audit");
    CqJsonArray* pTemplates = pAudit == nullptr ? nullptr : pAudit->GetArray("Templates");
    if (pTemplates == nullptr)
        return;
    const std::string& name = found->second;
    // Stored names are unescaped before the case-ignoring comparison, so a template already listed
    // is not added a second time.
    for (int32_t i = 0; i < pTemplates->GetCount(); ++i) {
        const CqJsonObject* p = pTemplates->GetObjectAt(i);
        if (p != nullptr && vexa::EqualsNoCase(vexa::JsonUnescapeText(p->GetString("TemplateName")), name))
            return;
    }
    auto* pEntry = new CqJsonObject;
    pTemplates->Add(pEntry);
    pEntry->AddString("TemplateName", name);
    // Templates registered here always take "fts_soap" as their parent.
    pEntry->AddString("TemplateParentName", "fts_soap");
}
