/*
 * Turns answers into scale scores. A process-wide registry, filled from the built-in table and
 * guarded by a shared mutex, maps scale ids to the classes CreateScale builds. Each answer's key
 * is looked up in the knowledge base for semicolon-separated scale codes. ComputeScales splits
 * them, makes one scale per id, feeds it the item answers and finalises it. ScoreScales then adds
 * to the session's list a knowledge-base copy carrying each new result.
 */
#include "scales/CqScaleScorer.h"

#include <mutex>
#include <shared_mutex>

#include "platform/CArchive.h"
#include "platform/CMapStringToString.h"
#include "platform/StringUtil.h"
#include "scales/CqScale.h"
#include "scales/CqScaleKnowledge.h"
#include "scales/CqScaleSession.h"
#include "services/CqUtility.h"
#include "services/CxTrace.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeProperty.h"

IMPLEMENT_SERIAL(CqScaleScorer, CObject, CqScaleScorer::kVersion)

namespace {

// Filled with the built-in table on first use; sessions on any thread read
// it while a test may register a class of its own.
struct ScaleRegistryStore {
    std::shared_mutex mutex;
    CqScaleScorer::Registry map;

    // Runs once, during the thread-safe initialisation of the static below, so filling needs no
    // lock; a later row with the same id overwrites an earlier one.
    ScaleRegistryStore()
    {
        for (const CqScaleRegistration& row : GetBuiltInScaleRegistrations())
            map[row.pszScaleId] = row.pClass;
    }
};

ScaleRegistryStore& ScaleRegistryInstance()
{
    static ScaleRegistryStore store;
    return store;
}

// "{0}" in each code filled with the form value; a code the filling would
// leave empty stays as it was.
void FillScaleCodePlaceholders(std::vector<std::string>& arrCodes, const std::string& strFormValue)
{
    // With no form value the codes are left as they are, placeholders included.
    if (strFormValue.empty())
        return;
    const CqUtility::StringArray args = {strFormValue};
    for (std::string& code : arrCodes) {
        std::string filled = CqUtility::ReplaceArgs(code, args);
        if (!filled.empty())
            code = std::move(filled);
    }
}

}  // namespace

// Replaces any class already registered under the id, under the exclusive lock, and always reports
// true.
bool CqScaleScorer::RegisterScale(const std::string& strScaleId, const CRuntimeClass* pClass)
{
    ScaleRegistryStore& store = ScaleRegistryInstance();
    std::unique_lock lock(store.mutex);
    store.map[strScaleId] = pClass;
    return true;
}

CqScaleScorer::Registry CqScaleScorer::GetRegistry()
{
    ScaleRegistryStore& store = ScaleRegistryInstance();
    std::shared_lock lock(store.mutex);
    // Returns a copy, so the caller iterates it without holding the lock.
    return store.map;
}

std::unique_ptr<CqScale> CqScaleScorer::CreateScale(const std::string& strScaleId)
{
    const CRuntimeClass* pClass = nullptr;
    {
        ScaleRegistryStore& store = ScaleRegistryInstance();
        std::shared_lock lock(store.mutex);
        auto it = store.map.find(strScaleId);
        if (it == store.map.end())
            return nullptr;
        pClass = it->second;
    }
    // The lock covers only the lookup; the object is built outside it, and a null class or one
    // without a creator yields null.
    if (pClass == nullptr || pClass->m_pfnCreateObject == nullptr)
        return nullptr;
    // Held in a unique_ptr so an object that turns out not to be a scale is deleted.
    std::unique_ptr<CObject> pObject;
    try {
        pObject.reset(pClass->CreateObject());
    } catch (const std::exception& e) {
        WriteTrace("CqScaleScorer::CreateScale <id=%s> failed: %s\n", strScaleId.c_str(), e.what());
        return nullptr;
    }
    // A registered class that is no scale creates nothing.
    if (dynamic_cast<CqScale*>(pObject.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<CqScale>(static_cast<CqScale*>(pObject.release()));
}

CqScaleCodeFields CqScaleScorer::SplitScaleCode(const std::string& strCode)
{
    // Piece 0, before the first ';', is never read; pieces 1 to 6 fill the six fields in order,
    // trimmed, and pieces past the end give empty fields.
    const std::vector<std::string> pieces = vexa::Tokenize(strCode, ";");
    auto field = [&pieces](size_t i) { return i < pieces.size() ? vexa::Trim(pieces[i]) : std::string(); };
    return CqScaleCodeFields{field(1), field(2), field(3), field(4), field(5), field(6)};
}

void CqScaleScorer::GetScaleCodes(const CqScaleAnswer& item, std::vector<std::string>& arrCodes) const
{
    if (m_pKnowledge == nullptr || !m_pKnowledge->HasScaleCodeMaps())
        return;
    std::vector<std::string> codes;
    // PED codes come first; the code properties are consulted only when the codes give no text.
    if (const CqPEDCodePtrArray* pCodes = m_pKnowledge->LookupPEDCodes(item.key))
        pCodes->GetScaleValueTexts(codes);
    if (codes.empty())
        if (const CqPEDCodePropertyPtrArray* pProperties = m_pKnowledge->LookupPEDCodeProperties(item.key))
            pProperties->GetValueTexts(codes);
    FillScaleCodePlaceholders(codes, item.strFormValue);
    arrCodes.insert(arrCodes.end(), codes.begin(), codes.end());
}

void CqScaleScorer::CollectScaleCodes(std::vector<std::string>& arrCodes) const
{
    arrCodes.clear();
    if (m_pAnswers == nullptr)
        return;
    for (const CqScaleAnswer& item : *m_pAnswers)
        GetScaleCodes(item, arrCodes);
}

void CqScaleScorer::ComputeScales(const CqScalePtrArray::OidIndex& kbScales, const std::vector<std::string>& arrCodes,
                                  CqScalePtrArray& arrCreated)
{
    // split must not change while fields holds pointers into it, which is why it is filled
    // completely before the pointers are taken.
    std::vector<CqScaleCodeFields> split;
    split.reserve(arrCodes.size());
    for (const std::string& code : arrCodes)
        split.push_back(SplitScaleCode(code));
    std::vector<const CqScaleCodeFields*> fields;
    fields.reserve(split.size());
    for (const CqScaleCodeFields& f : split)
        fields.push_back(&f);
    ComputeScales(kbScales, fields, arrCreated);
}

void CqScaleScorer::ComputeScales(const CqScalePtrArray::OidIndex& kbScales,
                                  const std::vector<const CqScaleCodeFields*>& arrCodes, CqScalePtrArray& arrCreated)
{
    // Borrowed pointers, by scale id, to scales already created here, so later codes of the same
    // id add answers to that scale; arrCreated owns them.
    std::map<std::string, CqScale*> created;
    for (const CqScaleCodeFields* pFields : arrCodes) {
        const CqScaleCodeFields& fields = *pFields;
        const std::string& id = fields.strScaleId;
        if (m_pSession != nullptr && !m_pSession->IsScaleInInterview(id, kbScales))
            continue;
        if (auto it = created.find(id); it != created.end()) {
            it->second->SetItemAnswer(fields.strItem, fields.strValue);
            continue;
        }
        // An id the registry cannot create is skipped, and is tried again on its next code since
        // it never enters created.
        std::unique_ptr<CqScale> pScale = CreateScale(id);
        if (!pScale)
            continue;
        // Without a knowledge-base entry the scale keeps its class defaults and is given no
        // patient data.
        if (auto kb = kbScales.find(id); kb != kbScales.end() && kb->second != nullptr) {
            // The knowledge base's texts and bands; the class takes its own
            // id and kind back in Reset.
            static_cast<CqScale&>(*pScale) = *kb->second;
            pScale->SetUser(m_user);
            pScale->Reset();
        }
        CqScale* p = pScale.release();
        arrCreated.Add(p);
        created[id] = p;
        p->SetItemAnswer(fields.strItem, fields.strValue);
    }
    // Runs only after every answer is in; Finalize gets the whole array, and variables are fetched
    // only when there is a session and the scale names some.
    for (int32_t i = 0; i < arrCreated.GetSize(); ++i) {
        CqScale* p = arrCreated.GetAt(i);
        if (p == nullptr)
            continue;
        const CStringArray* pNames = p->GetVariableNames();
        if (pNames != nullptr && !pNames->IsEmpty() && m_pSession != nullptr) {
            CMapStringToString values;
            m_pSession->GetVariableValues(*pNames, values);
            p->SetVariables(values);
        }
        p->Finalize(arrCreated);
    }
}

void CqScaleScorer::ScoreScales()
{
    if (m_pKnowledge == nullptr || m_pScales == nullptr || m_pAnswers == nullptr)
        return;
    const CqScalePtrArray* pKbScales = m_pKnowledge->GetScaleList();
    CqScalePtrArray::OidIndex kbScales;
    if (pKbScales != nullptr)
        pKbScales->BuildIndex(kbScales);
    std::vector<std::string> codes;
    CollectScaleCodes(codes);
    CqScalePtrArray computed;
    ComputeScales(kbScales, codes, computed);
    // computed owns its scales, so with no knowledge-base list the results are deleted unused on
    // return.
    if (pKbScales == nullptr || computed.IsEmpty())
        return;
    // Seeded from the session's list so an OID already scored there, or added earlier in this
    // loop, is not added again.
    CqScalePtrArray::OidIndex scored;
    m_pScales->BuildIndex(scored);
    for (int32_t i = 0; i < computed.GetSize(); ++i) {
        const CqScale* pComputed = computed.GetAt(i);
        if (pComputed == nullptr)
            continue;
        const std::string oid = pComputed->GetOID().GetText();
        if (scored.count(oid) != 0)
            continue;
        auto kb = kbScales.find(oid);
        if (kb == kbScales.end() || kb->second == nullptr)
            continue;
        // A plain CqScale copied from the knowledge-base template, then given the computed
        // results; the session's list takes ownership.
        auto pResult = std::make_unique<CqScale>(*kb->second);
        pResult->CopyResults(pComputed);
        scored[oid] = pResult.get();
        m_pScales->Add(pResult.release());
    }
}

void CqScaleScorer::GetScaleResponses(const CqScale& scale, std::vector<std::string>& arrQuestionIds,
                                      std::vector<std::string>& arrAnswerIds) const
{
    arrQuestionIds.clear();
    arrAnswerIds.clear();
    std::vector<std::string> codes;
    CollectScaleCodes(codes);
    const std::string key = ";" + scale.GetOID().GetText() + ";";
    for (const std::string& code : codes) {
        if (code.find(key) == std::string::npos)
            continue;
        const CqScaleCodeFields fields = SplitScaleCode(code);
        if (fields.strQuestionId.empty())
            continue;
        arrQuestionIds.push_back(fields.strQuestionId);
        arrAnswerIds.push_back(fields.strAnswerId);
    }
}

void CqScaleScorer::ScoreScale(CqScale* pScale) const
{
    if (pScale == nullptr || m_pKnowledge == nullptr || m_pAnswers == nullptr)
        return;
    std::vector<std::string> codes;
    CollectScaleCodes(codes);
    // Feeds only answers whose scale id equals the OID exactly, without calling Reset or Finalize.
    pScale->SetUser(m_user);
    const std::string oid = pScale->GetOID().GetText();
    for (const std::string& code : codes) {
        const CqScaleCodeFields fields = SplitScaleCode(code);
        if (fields.strScaleId == oid)
            pScale->SetItemAnswer(fields.strItem, fields.strValue);
    }
}

void CqScaleScorer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Only the version number is stored and read; the scorer keeps no other stored state.
        ar << kVersion;
    } else {
        uint32_t nVersion = 0;
        ar >> nVersion;
    }
}
