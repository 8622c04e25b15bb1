// The session's complaint lookup (first generation on the whole phrase and
// on its parts, then the second generation), the wording check, queue
// updates by name or key, and the specialty filter and interviews.
#include "interview/CqSessionLookup.h"

#include <algorithm>
#include <cstring>

#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionToDo.h"
#include "interview/CqSessionKnowledge.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqInterview.h"
#include "model/CqQSet.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqSpecialtyInterview.h"
#include "platform/StringUtil.h"
#include "services/CqLogFileManager.h"
#include "services/CqStatus.h"
#include "services/CqVexaConfig.h"
#include "services/CxTrace.h"
#include "terminology/CqNLQEngine.h"
#include "terminology/CqNLQEngineV2.h"
#include "terminology/CqNLQItemV2.h"
#include "terminology/CqNLQSynonym.h"
#include "terminology/CqUmls.h"

namespace {

// The lookups read at most this many bytes of a phrase (a record field).
constexpr size_t kMaxLookupPhrase = 254;
// The score threshold NLQLookupEx passes to the second generation when the first generation
// matches neither the whole phrase nor any of its parts.
constexpr float kSecondGenerationThreshold = 0.8f;
// A phrase that starts with this prefix names a question set directly, but only when the switch is
// on.
constexpr const char* kQSetByNamePrefix = "~~~";

// The size field is set to the record's size because NLQLookup reads the phrase only when that
// size matches; the rest of the record stays zeroed.
QNLQItemInfo MakeLookupRecord(const std::string& phrase)
{
    QNLQItemInfo info{};
    info.cbSize = static_cast<int32_t>(sizeof info);
    vexa::CopyToField(info.szPhrase, kMaxLookupPhrase + 1, phrase);
    return info;
}

}  // namespace

// --- complaint lookup -----------------------------------------------------------

// --- questionnaire queue ------------------------------------------------------------

// --- specialities -------------------------------------------------------------------

const CqMedicalSpecialityPtrArray* CqSessionLookup::GetMedicalSpecialities() const
{
    // Null when the session has no knowledge interface or that interface gives no speciality list.
    return m_session.GetSessionKnowledge() ? m_session.GetSessionKnowledge()->GetSessionMedicalSpecialities() : nullptr;
}

CqSessionLookup::CqSessionLookup(CqSession& session) : m_session(session)
{
    // The filter holds pointers into the speciality list it was parsed against and must not delete
    // them.
    m_arrSpecialtyFilter.SetOwnsElements(false);
}

std::vector<int32_t> CqSessionLookup::GetSpecialtyFilterIds() const
{
    // Null entries are skipped, so the ids may be fewer than the filter's entries.
    std::vector<int32_t> ids;
    for (const CqMedicalSpeciality* p : m_arrSpecialtyFilter)
        if (p != nullptr)
            ids.push_back(p->GetId());
    return ids;
}

// Gives the concept text followed by "|1" or "|0": with no concept list the text stays "|", so the
// flag set gives "||1". An id that is not found falls back to concept 1.
std::string CqSessionLookup::MakeNLQItemText(int32_t idConcept, bool bConceptFlag) const
{
    std::string text = "|";
    const CqDataFile* pData = m_session.GetDataFile();
    if (const CqUmlsConceptIdentifierPtrArray* pConcepts = pData ? pData->GetUmlsConceptIdentifiers() : nullptr) {
        CqUmlsConceptIdentifier* pConcept = nullptr;
        if (!pConcepts->LookupById(idConcept, &pConcept) || pConcept == nullptr)
            pConcepts->LookupById(1, &pConcept);
        if (pConcept != nullptr)
            text = pConcept->GetText();
    }
    return text + (bConceptFlag ? "|1" : "|0");
}

bool CqSessionLookup::IsQSetByNameOn() const
{
    // A session property decides alone when present, and only an exact "1" turns the switch on;
    // the configuration value is trimmed first, so " 1 " there also counts.
    const std::string* pSwitch = m_session.Records().FindProperty(kQSetByNameSwitch);
    if (pSwitch != nullptr)
        return *pSwitch == "1";
    const CqVexaConfig config = CqVexaConfig::GetConfig();
    auto found = config.GetGeneral().find(kQSetByNameSwitch);
    return found != config.GetGeneral().end() && vexa::Trim(found->second) == "1";
}

bool CqSessionLookup::NLQLookup(QNLQItemInfo* pItem, CqNLQItem& itemOut, CqStatus& status)
{
    status.Reset();
    CqNLQItem query;
    // The caller's phrase is read only when the record's size field matches; otherwise the query
    // keeps an empty phrase.
    if (pItem != nullptr && pItem->cbSize == static_cast<int32_t>(sizeof(QNLQItemInfo)))
        query.SetPhrase(std::string(pItem->szPhrase, strnlen(pItem->szPhrase, sizeof pItem->szPhrase)));
    // The query is written back into the caller's record first; if that fails, the lookup is not
    // attempted.
    if (!query.CopyToInfo(pItem, status))
        return false;
    const std::string phrase = query.GetPhrase();

    const CqDataFile* pData = m_session.GetDataFile();
    const std::vector<int32_t> filter = GetSpecialtyFilterIds();
    CqNLQEngine engine;
    engine.SetItems(pData ? pData->GetNLQItems() : nullptr);
    // The filter is a local, so the engine only uses it during this lookup.
    engine.SetSpecialities(&filter);
    CqNLQItem found;
    bool bMatched = engine.Lookup(query, found, status);
    if (bMatched) {
        found.CopyToInfo(pItem, status);
        itemOut = found;
    } else if (phrase.rfind(kQSetByNamePrefix, 0) == 0 && IsQSetByNameOn()) {
        // Testers start any question set by its name.
        const std::string name = phrase.substr(std::strlen(kQSetByNamePrefix));
        const CqQSetPtrArray* pSets = pData ? pData->GetQSets() : nullptr;
        const CqQSet* pSet = nullptr;
        // The first set whose name matches case-insensitively wins; with no set list, an empty
        // vector is walked and nothing is found.
        for (const CqQSet* p : pSets ? pSets->GetElements() : std::vector<CqQSet*>{})
            if (p != nullptr && vexa::EqualsNoCase(p->GetName(), name)) {
                pSet = p;
                break;
            }
        if (pSet != nullptr) {
            CqNLQItem item;
            // The item carries the by-name id and the set's id as its target, so queuing it starts
            // that set.
            item.Set(kQSetByNameItemId, phrase, phrase, pSet->GetId(), -1, false, -1, -1, -1, 1, "", "", "", "", "");
            CqStatus fillStatus;
            item.CopyToInfo(pItem, fillStatus);
            itemOut = item;
            // Clears the engine's no-match error, because the by-name match counts as a success.
            status.Reset();
            bMatched = true;
        }
    }
    // Every lookup is counted, matched or not, under the phrase as the query holds it.
    if (CqLogFileManager* pLogs = m_session.GetEngine().GetLogFileManager())
        pLogs->CountNLQ(phrase);
    return bMatched;
}

// The appended "&" flushes the last part: "Headache and cough, fever" splits into "Headache",
// "cough" and "fever". Separators match case-insensitively, and a blank or empty part is dropped.
std::vector<std::string> CqSessionLookup::SplitCompoundPhrase(const std::string& phrase)
{
    static const char* const kSeparators[] = {" and ", " also ", ",", "&", ";"};
    const std::string text = phrase + "&";
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t n = 0; n < text.size(); ++n) {
        for (const char* separator : kSeparators) {
            const size_t len = std::strlen(separator);
            if (n + len > text.size() || !vexa::EqualsNoCase(std::string_view(text).substr(n, len), separator))
                continue;
            std::string part = vexa::Trim(std::string_view(text).substr(start, n - start));
            if (!part.empty())
                parts.push_back(std::move(part));
            n += len;
            start = n;
        }
    }
    return parts;
}

bool CqSessionLookup::NLQLookupEx2(const std::string& phrase, float fThreshold, bool bBestOnly,
                                   std::vector<CqNLQMatch>& matches, CqStatus& status)
{
    status.Reset();
    matches.clear();
    const CqDataFile* pData = m_session.GetDataFile();
    const CqNLQItemV2PtrArray* pItems = pData ? pData->GetNLQItemsV2() : nullptr;
    const CqNLQSynonymEngine* pSynonyms = pData ? pData->GetNLQSynonymEngine() : nullptr;
    // Both the second-generation items and the synonym engine are needed; without either one the
    // call fails as missing.
    if (pItems == nullptr || pSynonyms == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    CqNLQEngineV2 engine;
    engine.SetItems(pItems);
    engine.SetSynonymEngine(pSynonyms);
    CqNLQItemV2PtrArray results;
    // A compound lookup that fails still returns true, with no matches; the status keeps its
    // error.
    if (!engine.LookupCompound(phrase, results, fThreshold, status))
        return true;
    std::vector<std::string> queryParts;
    CqNLQEngineV2::GetLookupPhrases(results, queryParts);
    CqNLQItemV2PtrArray selected;
    // Only points into results, which owns the items, so the selection must not outlive results.
    selected.SetOwnsElements(false);
    // Each part of the query adds either its best item or all of its items, in the order of the
    // parts.
    for (const std::string& part : queryParts) {
        if (bBestOnly)
            CqNLQEngineV2::SelectBestForPhrase(part, results, selected);
        else
            CqNLQEngineV2::SelectAllForPhrase(part, results, selected);
    }
    for (const CqNLQItemV2* p : selected.GetData()) {
        CqNLQMatch match;
        match.strPhrase = p->GetPhrase();
        match.strQueryPart = p->GetLookupPhrase();
        match.fScore = p->GetScore();
        match.idInterview = p->GetInterviewId();
        match.idItem = p->GetId();
        match.idConcept = p->GetUmlsConceptId();
        match.bConceptFlag = p->GetConceptFlag();
        matches.push_back(std::move(match));
    }
    return true;
}

bool CqSessionLookup::NLQLookupEx(const std::string& phraseIn, int32_t* pcItemsRet, const QNLQItemInfo** ppItemsRet,
                                  CqStatus& status)
{
    status.Reset();
    if (pcItemsRet)
        *pcItemsRet = 0;
    if (ppItemsRet)
        *ppItemsRet = nullptr;
    // The previous call's items and records are discarded here, so pointers handed out by an
    // earlier call no longer hold.
    m_arrNLQItems.DeleteAll();
    m_nlqItemInfos.clear();
    if (IsTraceEnabled())
        WriteTrace("CqSession::NLQLookupEx <astrInputPhraseParam=%s>\n", phraseIn.c_str());

    // The settings a request carries are taken out and kept; the phrase
    // remains.
    const std::string phrase = m_questionnaireSettings.ParseRequest(phraseIn);
    // A culture named in the request switches the session language; a failure to switch is
    // ignored.
    if (!m_questionnaireSettings.GetCultureName().empty()) {
        CqStatus cultureStatus;
        (void)m_session.Properties().SetLanguageByCulture(m_questionnaireSettings.GetCultureName(), cultureStatus);
    }

    // A first-generation match as an item with its NQA key and concept text.
    auto appendMatch = [this](const CqNLQItem& found) {
        auto* p = new CqNLQItem(found);
        // First-generation items are keyed "NQA", with the item id, 1 and the target question set.
        p->SetQueueKey(CqQuestionnaireQueueItem::MakeKey("NQA", found.GetId(), 1, found.GetTargetId()));
        p->SetConceptText(MakeNLQItemText(found.GetUmlsConceptId(), found.GetConceptFlag()));
        m_arrNLQItems.Add(p);
    };

    bool bResult = false;
    QNLQItemInfo whole = MakeLookupRecord(phrase);
    CqNLQItem found;
    CqStatus wholeStatus;
    // The whole phrase is tried first; a match gives exactly one item and the parts are never
    // looked up.
    if (NLQLookup(&whole, found, wholeStatus)) {
        appendMatch(found);
        bResult = true;
        if (IsTraceEnabled())
            WriteTrace("CqSession::NLQLookupEx <cItemsRet=%d>\n", 1);
    } else {
        const std::vector<std::string> parts = SplitCompoundPhrase(phrase);
        if (IsTraceEnabled())
            WriteTrace("CqSession::NLQLookupEx <rgstrCompoundPhraseTokens.GetSize()=%d>\n",
                       static_cast<int32_t>(parts.size()));
        bool bAnyPart = false;
        // When the phrase splits into no parts, the call fails with the whole-phrase lookup's
        // error.
        if (parts.empty())
            status.SetErc(wholeStatus.GetErc());
        // True only when every part matches. For "cough and xyz", cough is matched, xyz becomes an
        // item with its phrase alone, the call is false with xyz's error, and since a part
        // matched, the second generation is not tried.
        bResult = !parts.empty();
        for (const std::string& part : parts) {
            QNLQItemInfo record = MakeLookupRecord(part);
            CqNLQItem partItem;
            CqStatus partStatus;
            if (NLQLookup(&record, partItem, partStatus)) {
                appendMatch(partItem);
                bAnyPart = true;
            } else {
                auto* p = new CqNLQItem;
                p->SetPhrase(part);
                m_arrNLQItems.Add(p);
                bResult = false;
                status.SetErc(partStatus.GetErc());
            }
        }
        // The second generation runs only when no part matched, including when there were no
        // parts.
        if (!bAnyPart) {
            if (IsTraceEnabled())
                WriteTrace("CqSession::NLQLookupEx - calling NLQLookupEx2\n");
            std::vector<CqNLQMatch> matches;
            const bool bDone = NLQLookupEx2(phrase, kSecondGenerationThreshold, true, matches, status);
            // Fails unless the second generation gives matches, even when the parts were all
            // placeholders.
            bResult = false;
            if (bDone && !matches.empty()) {
                if (IsTraceEnabled())
                    WriteTrace("CqSession::NLQLookupEx - <*pcItemsRet=%ld>\n", static_cast<long>(matches.size()));
                const CqInterviewPtrArray* pInterviews =
                    m_session.GetDataFile() ? m_session.GetDataFile()->GetInterviews() : nullptr;
                // The placeholder items of the first generation are replaced by the second
                // generation's matches.
                m_arrNLQItems.DeleteAll();
                bResult = true;
                for (const CqNLQMatch& match : matches) {
                    auto* p = new CqNLQItem;
                    p->SetId(match.idItem);
                    if (match.strPhrase.empty()) {
                        // A part that matched nothing.
                        p->SetPhrase(match.strQueryPart);
                        p->SetTargetId(-1);
                        p->SetConceptText(MakeNLQItemText(1, false));
                        status.SetErc(VEXA_ERC_NO_MATCH);
                        bResult = false;
                    } else {
                        // The question set comes from the match's interview; without an interview
                        // list the target is the null set id.
                        const int32_t idQSet =
                            pInterviews ? pInterviews->GetQSetId(match.idInterview) : CqQSet::kNullQSetId;
                        p->SetPhrase(match.strPhrase);
                        p->SetTargetId(idQSet);
                        p->SetUmlsConceptId(match.idConcept);
                        p->SetConceptFlag(match.bConceptFlag);
                        p->SetQueueKey(
                            CqQuestionnaireQueueItem::MakeKey("NQB", match.idItem, match.idInterview, idQSet));
                        p->SetConceptText(MakeNLQItemText(match.idConcept, match.bConceptFlag));
                    }
                    m_arrNLQItems.Add(p);
                }
            }
        }
    }

    // One record per item, kept in the member, so the array handed out stays valid until the next
    // lookup.
    m_nlqItemInfos.resize(static_cast<size_t>(m_arrNLQItems.GetSize()));
    for (int32_t i = 0; i < m_arrNLQItems.GetSize(); ++i) {
        QNLQItemInfo& info = m_nlqItemInfos[static_cast<size_t>(i)];
        info.cbSize = static_cast<int32_t>(sizeof info);
        CqStatus fillStatus;
        m_arrNLQItems[i]->CopyToInfo(&info, fillStatus);
    }
    if (pcItemsRet)
        *pcItemsRet = static_cast<int32_t>(m_nlqItemInfos.size());
    if (ppItemsRet)
        *ppItemsRet = m_nlqItemInfos.empty() ? nullptr : m_nlqItemInfos.data();
    return bResult;
}

bool CqSessionLookup::NLQIsValidComplaint(const std::string& phrase, const char** ppszValidText, CqStatus& status)
{
    // Cleared first, so the text handed out is empty unless a correction is found below.
    m_strComplaintCheck.clear();
    int32_t cItems = 0;
    const QNLQItemInfo* pItems = nullptr;
    // The records and m_arrNLQItems are filled together in the same order, so index i names the
    // same item in both.
    const bool bResult = NLQLookupEx(phrase, &cItems, &pItems, status);
    if (bResult) {
        bool bCorrected = false;
        std::vector<std::string> wording;
        for (int32_t i = 0; i < cItems; ++i) {
            const QNLQItemInfo& info = pItems[i];
            const std::string own =
                vexa::Trim(std::string(info.szPhrase, strnlen(info.szPhrase, sizeof info.szPhrase)));
            // The record holds the phrase here when the item has no
            // correction of its own.
            const std::string corrected = vexa::Trim(m_arrNLQItems[i]->GetCorrectedPhrase());
            // A correction counts only when it differs from the record's phrase other than in
            // letter case.
            if (!corrected.empty() && !vexa::EqualsNoCase(corrected, own))
                bCorrected = true;
            wording.push_back(corrected.empty() ? own : corrected);
        }
        // Built only when some part was corrected: one part gives "headache", two give "headache
        // and cough", three give "headache, cough, and fever".
        if (bCorrected) {
            if (wording.size() == 1)
                m_strComplaintCheck = wording[0];
            else if (wording.size() == 2)
                m_strComplaintCheck = wording[0] + " and " + wording[1];
            else
                m_strComplaintCheck = vexa::Join(std::vector<std::string>(wording.begin(), wording.end() - 1), ", ") +
                                      ", and " + wording.back();
        }
    }
    // Pointed at the member even on failure, so the caller always gets a string, empty unless a
    // correction was found.
    if (ppszValidText)
        *ppszValidText = m_strComplaintCheck.c_str();
    return bResult;
}

bool CqSessionLookup::SetSpecialtyFilter(const char* pszFilter, CqStatus& status)
{
    status.Reset();
    // Without a speciality list the filter keeps what it had and the call still succeeds; a null
    // filter text is parsed as an empty list.
    if (const CqMedicalSpecialityPtrArray* pList = GetMedicalSpecialities())
        pList->ParseAbbreviationList(pszFilter ? pszFilter : "", m_arrSpecialtyFilter);
    return true;
}

bool CqSessionLookup::GetSpecialtyFilter(const char** ppszFilter, CqStatus& status)
{
    status.Reset();
    if (ppszFilter == nullptr)
        return true;
    // Rebuilt on each call; the pointer stays valid until the next call.
    m_strSpecialtyFilter = m_arrSpecialtyFilter.GetAbbreviationList();
    *ppszFilter = m_strSpecialtyFilter.c_str();
    return true;
}

bool CqSessionLookup::GetMedicalSpecialities(int32_t* pcItemsRet, const QMedicalSpecialityInfo** ppItemsRet,
                                             CqStatus& status)
{
    status.Reset();
    if (pcItemsRet == nullptr) {
        status.SetErc(VEXA_ERC_SPECIALITY_COUNT_NULL);
        return false;
    }
    if (ppItemsRet == nullptr) {
        status.SetErc(VEXA_ERC_SPECIALITY_ARRAY_NULL);
        return false;
    }
    *pcItemsRet = 0;
    *ppItemsRet = nullptr;
    // Copied from the knowledge base once and then reused for later calls.
    if (m_arrSpecialities.IsEmpty())
        if (const CqMedicalSpecialityPtrArray* pList = GetMedicalSpecialities())
            pList->CopyTo(m_arrSpecialities);
    // The previous info array is freed before a new one is made, so pointers from an earlier call
    // no longer hold.
    m_arrSpecialities.FreeInfoArray();
    // With no specialities the call succeeds with a count of 0 and a null array.
    if (m_arrSpecialities.IsEmpty())
        return true;
    QMedicalSpecialityInfo* pInfos = nullptr;
    const bool bResult = m_arrSpecialities.ToInfoArray(pcItemsRet, &pInfos, status);
    *ppItemsRet = pInfos;
    return bResult;
}

bool CqSessionLookup::GetSpecialtyInterviews(const std::string& specialty, int32_t nGender, int32_t nYear,
                                             int32_t nMonth, int32_t nDay, const char** ppszText, CqStatus& status)
{
    status.Reset();
    const CqDataFile* pData = m_session.GetDataFile();
    const CqSpecialtyInterviewPtrArray* pList = pData ? pData->GetSpecialtyInterviews() : nullptr;
    // Without a specialty-interview list the text is empty and the call still succeeds.
    m_strSpecialtyInterviews = pList ? pList->GetListText(specialty, nGender, nYear, nMonth, nDay) : std::string();
    if (ppszText)
        *ppszText = m_strSpecialtyInterviews.c_str();
    return true;
}

bool CqSessionLookup::GetSpecialtyInterview(int32_t idInterview, const char** ppszText, CqStatus& status)
{
    status.Reset();
    const CqDataFile* pData = m_session.GetDataFile();
    const CqSpecialtyInterviewPtrArray* pList = pData ? pData->GetSpecialtyInterviews() : nullptr;
    std::string text;
    // A missing list or an unknown id fails and leaves the previously returned text in place.
    if (pList == nullptr || !pList->GetInterviewText(idInterview, text)) {
        status.SetErc(VEXA_ERC_NO_SUCH_SPECIALTY_INTERVIEW);
        return false;
    }
    m_strSpecialtyInterview = text;
    if (ppszText)
        *ppszText = m_strSpecialtyInterview.c_str();
    return true;
}
