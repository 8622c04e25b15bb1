/*
 * Wraps one engine session handle. Each method calls the engine through m_pEngine with
 * m_hQSession, turns a failure's error code into a CxCVLError through Fail, and converts the
 * engine's C records and texts into station objects. Logon must come first; it applies the
 * remembered language again, and the destructor logs off a session that is still open. Complaints
 * are looked up as whole text, then part by part, mapped to question sets and categories, and then
 * added. Screening files are filled from the engine's data and saved through the output folders,
 * and the log goes into the last folder that takes it.
 */
#include "station/app/CxVexaSession.h"

#include <cstring>

#include "platform/StringUtil.h"
#include "station/app/CxEngineText.h"
#include "station/app/CxFavorite.h"
#include "station/app/CxInterviewTemplate.h"
#include "station/app/CxScreeningOutputFile.h"
#include "station/app/CxScreeningOutputFileLog.h"
#include "station/app/CxScreeningOutputFolder.h"

IMPLEMENT_DYNAMIC(CxVexaSession, CObject)

namespace {

// Every field starts at zero and cbSize holds the record's own size before the record reaches the
// engine. The memset suits only plain C records, which all the records passed in here are.
template <class T>
T ZeroedRecord()
{
    T record;
    std::memset(&record, 0, sizeof record);
    record.cbSize = static_cast<int32_t>(sizeof record);
    return record;
}

using station::EngineText;
using station::FieldText;

// The answers of an engine question record; texts are UTF-8.
std::vector<CxAnswer> SessionAnswers(const QQuestionInfo& info)
{
    std::vector<CxAnswer> answers;
    // A null answer array gives no answers, whatever the count says.
    for (uint16_t i = 0; info.rgAnswerItems != nullptr && i < info.cAnswers; ++i) {
        const QAnswerItemInfo& item = info.rgAnswerItems[i];
        CxAnswer answer;
        // The id and hot-key index are copied as the engine gives them. The UTF-8 text is
        // converted to UTF-16 for CxAnswer.
        answer.Set(item.idAnswer, item.ichHotKey, vexa::Utf8ToUtf16(EngineText(item.pszText)));
        answers.push_back(answer);
    }
    return answers;
}

}  // namespace

// The engine is taken once, at construction, so a later SetStationEngine does not affect sessions
// that already exist.
CxVexaSession::CxVexaSession() : m_pEngine(&GetStationEngine()) {}

CxVexaSession::CxVexaSession(IxVexaEngine& engine) : m_pEngine(&engine) {}

CxVexaSession::~CxVexaSession()
{
    // Logoff errors are dropped because a destructor has no way to report them.
    if (IsLoggedOn()) {
        CxCVLError dropped;
        Logoff(dropped);
    }
}

bool CxVexaSession::Fail(CxCVLError& err, int32_t erc)
{
    // Fail always returns false, so callers can write "return Fail(err, erc)" in one step.
    err.SetEngineError(&erc);
    return false;
}

// --- Session life ------------------------------------------------------------

bool CxVexaSession::Logon(CxCVLError& err)
{
    // The handle starts as kNoSession and is stored only after QLogon succeeds, so a failed logon
    // leaves m_hQSession as it was.
    int32_t erc = 0;
    QHSESSION h = kNoSession;
    if (!m_pEngine->QLogon(&h, &erc))
        return Fail(err, erc);
    m_hQSession = h;
    // Complaints added in an earlier session belong to that session's engine state, so they are
    // dropped here.
    m_complaints.clear();
    // The remembered language is applied to the new session. If that fails, the session is closed
    // again and the language error stays in err, while the logoff error is discarded.
    if (!SetLanguage(m_language, err)) {
        CxCVLError dropped;
        Logoff(dropped);
        return false;
    }
    return true;
}

bool CxVexaSession::Logoff(CxCVLError& err)
{
    int32_t erc = 0;
    // The handle is reset whether or not the engine's logoff succeeded.
    const bool bOk = m_pEngine->QLogoff(m_hQSession, &erc) != 0;
    m_hQSession = kNoSession;
    return bOk ? true : Fail(err, erc);
}

bool CxVexaSession::SetLanguage(const CxLanguage& language, CxCVLError& err)
{
    int32_t erc = 0;
    // There are three ways to succeed: the engine takes the language; it lacks the language and
    // en-US is used instead; or it reports the session invalid and the language is only
    // remembered. Logon passes m_language back in, so in that last case the language takes effect
    // at the next logon.
    if (m_pEngine->QSetLanguage(m_hQSession, language.GetLangId(), &erc)) {
        m_language = language;
        return true;
    }
    if (erc == VEXA_ERC_LANGUAGE) {
        m_language = CxLanguage::MakeEnUS();
        return true;
    }
    if (erc == VEXA_ERC_INVALID_SESSION) {
        m_language = language;
        return true;
    }
    return Fail(err, erc);
}

bool CxVexaSession::GetLanguages(std::vector<CxLanguage>& languages, CxCVLError& err)
{
    auto info = ZeroedRecord<QLanguagesInfo>();
    int32_t erc = 0;
    if (!m_pEngine->QGetLanguages(&info, &erc))
        return Fail(err, erc);
    // The engine's count is clamped to the range 0 to QLANGUAGES_MAX, so a negative count reads
    // nothing and an oversized one stops at the array's end. Languages are appended, not replaced.
    const int32_t n = std::min<int32_t>(std::max<int32_t>(info.cLanguages, 0), QLANGUAGES_MAX);
    for (int32_t i = 0; i < n; ++i)
        languages.emplace_back(info.rgwLangId[i]);
    return true;
}

// --- Patient, provider and encounter ------------------------------------------

bool CxVexaSession::SetPatient(const CxPatient& patient, CxCVLError& err)
{
    // The patient is remembered before the engine calls, so FillScreeningFile uses it even when
    // the engine refuses it here.
    m_patient = patient;
    QUserInfo info;
    patient.FillUserInfo(&info);
    int32_t erc = 0;
    // The station's texts are UTF-8.
    if (!m_pEngine->QSetUserInfoUtf8(m_hQSession, &info, &erc))
        return Fail(err, erc);
    // A failure on the SSN leaves the user info already set in the engine.
    if (!m_pEngine->QSetPatientSSN(m_hQSession, patient.GetSSN().c_str(), &erc))
        return Fail(err, erc);
    return true;
}

bool CxVexaSession::SetProviderInfo(const std::string& name, const std::string& id, const std::string& location,
                                    const std::string& specialty, CxCVLError& err)
{
    auto info = ZeroedRecord<QProviderInfo2>();
    vexa::CopyToField(info.szName, sizeof info.szName, name);
    vexa::CopyToField(info.szId, sizeof info.szId, id);
    vexa::CopyToField(info.szLocation, sizeof info.szLocation, location);
    vexa::CopyToField(info.szSpeciality, sizeof info.szSpeciality, specialty);
    int32_t erc = 0;
    return m_pEngine->QSetProviderInfo2(m_hQSession, &info, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::SetEncounterSettings(bool bClientShowsForms, bool bFlag, int32_t nTimeZoneMinutes,
                                         const std::string& culture, const std::vector<std::string>& namespaceParts,
                                         CxCVLError& err)
{
    auto info = ZeroedRecord<QEncounterSettingsInfo>();
    info.bQuestionFormMode = bClientShowsForms ? 1 : 0;
    info.bGridsAsGroups = bFlag ? 1 : 0;
    info.lTimeZoneBias = nTimeZoneMinutes;
    vexa::CopyToField(info.szCulture, sizeof info.szCulture, culture);
    // Namespace parts map by position to root, company, organization, location, department, group
    // and provider. Extra parts are ignored, and missing ones leave their fields zeroed. Each part
    // is copied with a limit of 64.
    char* fields[] = {info.szRoot,       info.szCompany, info.szOrganization, info.szLocation,
                      info.szDepartment, info.szGroup,   info.szProvider};
    for (size_t i = 0; i < std::size(fields) && i < namespaceParts.size(); ++i)
        vexa::CopyToField(fields[i], 64, namespaceParts[i]);
    int32_t erc = 0;
    return m_pEngine->QSetEncounterSettings(m_hQSession, &info, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::DeidentifyPatient(CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QDeidentifyPatient(m_hQSession, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::SetSessionProperty(const std::string& name, const std::string& value)
{
    int32_t erc = 0;
    // Only success or failure is reported; the engine's error code is discarded.
    return m_pEngine->QSetSessionProperty(m_hQSession, name.c_str(), value.c_str(), &erc) != 0;
}

bool CxVexaSession::SetSpecialtyFilter(const std::string& filter, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QSetSpecialtyFilter(m_hQSession, filter.c_str(), &erc) ? true : Fail(err, erc);
}

// --- Complaints ------------------------------------------------------------------

std::vector<std::string> CxVexaSession::SplitComplaintText(const std::string& text)
{
    static const char* const kDelimiters[] = {" and ", " also ", ",", "&", ";"};
    // A "&" is appended so that the last part is closed by the same delimiter check as the others.
    // Matching is case-sensitive, and empty or blank parts are dropped. Example: "cough and fever"
    // becomes "cough and fever&". " and " matches at 5 and gives "cough"; "&" matches at 15 and
    // gives "fever".
    const std::string work = text + "&";
    std::vector<std::string> parts;
    size_t start = 0;
    size_t pos = 0;
    while (pos < work.size()) {
        for (const char* pszDelimiter : kDelimiters) {
            const size_t n = std::strlen(pszDelimiter);
            // Every delimiter is tried in list order at the current position. After a match the
            // position moves past the delimiter, and the remaining delimiters are tried at the new
            // position.
            if (work.compare(pos, n, pszDelimiter) == 0) {
                std::string part = vexa::Trim(work.substr(start, pos - start));
                if (!part.empty())
                    parts.push_back(std::move(part));
                pos += n;
                start = pos;
            }
        }
        ++pos;
    }
    return parts;
}

bool CxVexaSession::NLQLookup(const std::string& text, std::vector<CxNLQItem>& items, CxCVLError& err)
{
    // The lambda returns the engine's success together with the item, so the same code serves the
    // whole text and each part.
    auto lookUp = [&](const std::string& phrase, int32_t& erc) {
        auto info = ZeroedRecord<QNLQItemInfo>();
        vexa::CopyToField(info.szPhrase, sizeof info.szPhrase, phrase);
        const bool bOk = m_pEngine->QNLQLookup(m_hQSession, &info, &erc) != 0;
        // The phrase is written back after the call, so the item carries the caller's phrase and
        // not whatever the engine left in the field.
        vexa::CopyToField(info.szPhrase, sizeof info.szPhrase, phrase);
        CxNLQItem item;
        item.FromInfo(&info);
        return std::make_pair(bOk, item);
    };
    int32_t erc = 0;
    // The whole text is tried first. It is split into parts only when the engine does not take it
    // as it stands.
    auto [bWhole, whole] = lookUp(text, erc);
    if (bWhole) {
        items.push_back(whole);
        return true;
    }
    // Text that splits into nothing (blank or delimiters only) reports the whole-text lookup's
    // error.
    const std::vector<std::string> parts = SplitComplaintText(text);
    if (parts.empty())
        return Fail(err, erc);
    bool bAll = true;
    for (const std::string& part : parts) {
        int32_t ercPart = 0;
        auto [bOk, item] = lookUp(part, ercPart);
        // The item of a failed part is kept too, so callers can see which phrases did not match.
        // err ends up with the last failing part's code, and the result is false if any part
        // failed.
        items.push_back(item);
        if (!bOk) {
            bAll = false;
            err.SetEngineError(&ercPart);
        }
    }
    return bAll;
}

bool CxVexaSession::NLQLookupFiltered(const std::string& text, const std::string& filter, std::vector<CxNLQItem>& items,
                                      CxCVLError& err)
{
    CxCVLError dropped;
    // Filter errors are dropped, and the filter is cleared afterwards so that the next lookup runs
    // unfiltered.
    SetSpecialtyFilter(filter, dropped);
    const bool bOk = NLQLookup(text, items, err);
    SetSpecialtyFilter(std::string(), dropped);
    return bOk;
}

bool CxVexaSession::NLQLookupEx(const std::string& text, const std::string& filter, std::vector<CxNLQItem>& items,
                                CxCVLError& err)
{
    CxCVLError dropped;
    SetSpecialtyFilter(filter, dropped);
    int32_t count = 0;
    const QNLQItemInfo* pItems = nullptr;
    int32_t erc = 0;
    // The engine returns its own item array. Items are read from it even when the call fails, and
    // each one takes the engine's corrected phrase as its phrase.
    const bool bOk = m_pEngine->QNLQLookupEx(m_hQSession, text.c_str(), &count, &pItems, &erc) != 0;
    for (int32_t i = 0; pItems != nullptr && i < count; ++i) {
        CxNLQItem item;
        item.FromInfo(&pItems[i]);
        item.SetPhrase(FieldText(pItems[i].szCorrectedPhrase, sizeof pItems[i].szCorrectedPhrase));
        items.push_back(item);
    }
    if (!bOk)
        err.SetEngineError(&erc);
    SetSpecialtyFilter(std::string(), dropped);
    return bOk;
}

bool CxVexaSession::LookupComplaints(const std::string& text, std::vector<CxComplaint>& complaints,
                                     std::vector<std::string>& unmatched, CxCVLError& err)
{
    // Both output lists are cleared first, so they hold only this call's results.
    complaints.clear();
    unmatched.clear();
    std::vector<CxNLQItem> items;
    if (!NLQLookup(text, items, err)) {
        // On a failed lookup, only items with id -1 count as unmatched, and no complaint is built
        // from the others.
        for (const CxNLQItem& item : items)
            if (item.GetID() == -1)
                unmatched.push_back(item.GetPhrase());
        return false;
    }
    for (const CxNLQItem& item : items) {
        CxQSet qset(item.GetID());
        CxQCategory category;
        CxCVLError local;
        // An item whose question set gives no category info is skipped without an error.
        if (GetQSetQCategoryInfo(qset, category, local)) {
            CxComplaint complaint;
            complaint.Set(qset, category, item.GetCorrectedPhrase(), item.GetPhrase());
            complaints.push_back(complaint);
        }
    }
    // A successful lookup that yields no usable complaint is still reported as a failure.
    if (complaints.empty()) {
        err.SetEngineError(VEXA_ERC_NO_MATCH);
        err.SetNumber(VEXA_ERC_INVALID_SESSION);
        return false;
    }
    return true;
}

bool CxVexaSession::ComplaintsFromText(const std::string& text, std::vector<CxComplaint>& complaints, CxCVLError& err)
{
    (void)err;  // the lookups use records of their own
    std::vector<CxNLQItem> items;
    CxCVLError local;
    // The lookup's own error is discarded, and complaints is appended to, not cleared.
    if (!NLQLookup(text, items, local))
        return false;
    // The result reflects only the last item's category lookup. Example: items A and B, where A
    // succeeds and B fails, add A and return false; if A fails and B succeeds, B is added and true
    // is returned. No items gives true.
    bool bLast = true;
    for (size_t i = 0; i < items.size(); ++i) {
        CxQSet qset(items[i].GetID());
        CxQCategory category;
        CxCVLError localCategory;
        bLast = GetQSetQCategoryInfo(qset, category, localCategory);
        if (bLast) {
            CxComplaint complaint;
            // Only the first complaint carries the original text as its phrase.
            complaint.Set(qset, category, items[i].GetCorrectedPhrase(), i == 0 ? text : std::string());
            complaints.push_back(complaint);
        }
    }
    return bLast;
}

void CxVexaSession::AppendComplaintsFromItems(const std::vector<CxNLQItem>& items, std::vector<CxComplaint>& complaints)
{
    // The same mapping as LookupComplaints, but it appends to the list and reports nothing.
    for (const CxNLQItem& item : items) {
        CxQSet qset(item.GetID());
        CxQCategory category;
        CxCVLError local;
        if (!GetQSetQCategoryInfo(qset, category, local))
            continue;
        CxComplaint complaint;
        complaint.Set(qset, category, item.GetCorrectedPhrase(), item.GetPhrase());
        complaints.push_back(complaint);
    }
}

void CxVexaSession::FavoritesToComplaints(const std::vector<CxFavorite>& favorites,
                                          std::vector<CxComplaint>& complaints)
{
    complaints.clear();
    for (const CxFavorite& favorite : favorites) {
        std::vector<CxNLQItem> items;
        CxCVLError local;
        // Each favourite is looked up on its own. A favourite whose lookup fails, even for one
        // part, adds no complaint at all.
        if (NLQLookup(favorite.m_strScreenings, items, local))
            AppendComplaintsFromItems(items, complaints);
    }
}

bool CxVexaSession::AddComplaint(const std::vector<CxComplaint>& complaints, CxCVLError& err)
{
    for (const CxComplaint& complaint : complaints) {
        QComplaintInfo info;
        complaint.FillComplaintInfo(&info);
        int32_t erc = 0;
        // Adding stops at the first refusal. Complaints before it stay in the engine and in
        // m_complaints, so the list mirrors what the engine took.
        if (!m_pEngine->QAddComplaint(m_hQSession, &info, &erc))
            return Fail(err, erc);
        m_complaints.push_back(complaint);
    }
    return true;
}

bool CxVexaSession::AddInterviewTemplates(const std::vector<CxInterviewTemplate>& templates, CxCVLError& err)
{
    std::vector<CxComplaint> all;
    bool bSettingsTaken = false;
    for (const CxInterviewTemplate& t : templates) {
        all.insert(all.end(), t.m_complaints.begin(), t.m_complaints.end());
        // Detail-level settings come from the first template whose settings are non-empty.
        // Templates before it apply their empty settings text first. Example: settings "", "X",
        // "Y" set "", then "X", and then stop.
        if (!bSettingsTaken) {
            SetQCategoryDetailLevelSettings(t.m_strDetailLevelSettings, err);
            bSettingsTaken = !t.m_strDetailLevelSettings.empty();
        }
    }
    // All templates' complaints go to the engine in one call and in template order. Errors are
    // left in err, but the method returns true regardless.
    AddComplaint(all, err);
    return true;
}

bool CxVexaSession::AddToDoQSets(const std::vector<int32_t>& ids, CxCVLError& err)
{
    for (int32_t id : ids) {
        int32_t erc = 0;
        // Stops at the first id the engine refuses. Ids before it stay added.
        if (!m_pEngine->QAddToDoQSetEx(m_hQSession, id, 1, &erc))
            return Fail(err, erc);
    }
    return true;
}

bool CxVexaSession::GetRandomComplaint(std::vector<CxComplaint>& complaints, uint32_t randomIndex, CxCVLError& err)
{
    complaints.clear();
    std::vector<CxTOCItem> items;
    if (!GetTOCItems("TOCNurseTop", 2, items, err))
        return false;
    // Only items that lead to a question set can be picked; without any
    // there is no complaint to give.
    std::vector<const CxTOCItem*> candidates;
    for (const CxTOCItem& item : items)
        if (item.GetQSetID() != CxTOCItem::kHeadingQSet)
            candidates.push_back(&item);
    // No candidate means an empty list and true.
    if (candidates.empty())
        return true;
    // The caller supplies the randomness, and the modulo keeps it in range. Example: 3 candidates
    // and randomIndex 7 pick candidates[1].
    const CxTOCItem& chosen = *candidates[randomIndex % candidates.size()];
    CxQSet qset(chosen.GetQSetID());
    CxQCategory category;
    CxCVLError categoryErr;
    // A set outside every category (a question library's) still runs.
    if (GetQSetQCategoryInfo(qset, category, categoryErr) ||
        categoryErr.GetEngineError() == VEXA_ERC_NO_SUCH_CATEGORY) {
        CxComplaint complaint;
        complaint.Set(qset, category, chosen.GetName(), std::string());
        complaints.push_back(complaint);
    } else {
        // Any other category error is copied into err, while true is still returned with an empty
        // list.
        err = categoryErr;
    }
    return true;
}

// --- Questions and answers ------------------------------------------------------

bool CxVexaSession::FillQuestion(int32_t idQuestion, bool bAnswerKinds, CxQuestion& question, int32_t& erc)
{
    auto info = ZeroedRecord<QQuestionInfo>();
    if (!m_pEngine->QGetQuestionInfo(m_hQSession, idQuestion, &info, &erc))
        return false;
    std::vector<CxAnswer> answers = SessionAnswers(info);
    // Kinds are asked for answer by answer. An answer whose info call fails keeps its default
    // kind.
    for (CxAnswer& answer : answers) {
        if (!bAnswerKinds)
            break;
        auto answerInfo = ZeroedRecord<QAnswerInfo>();
        int32_t ercAnswer = 0;
        if (m_pEngine->QGetAnswerInfo(m_hQSession, answer.GetID(), &answerInfo, &ercAnswer))
            answer.SetKind(answerInfo.lCategory);
    }
    question.Set(idQuestion, vexa::Utf8ToUtf16(EngineText(info.pszText)), answers, info.bControl != 0);
    return true;
}

bool CxVexaSession::ReadPage(bool bNext, std::vector<CxQuestion>& questions, CxCVLError& err)
{
    questions.clear();
    const int32_t* pIds = nullptr;
    int32_t count = 0;
    int32_t erc = 0;
    // Both pages share this path. Only the next page asks for answer kinds, because bNext is
    // passed on to FillQuestion.
    const bool bOk = bNext ? m_pEngine->QGetNextQuestionIds(m_hQSession, &pIds, &count, &erc) != 0
                           : m_pEngine->QGetCurrentQuestionIds(m_hQSession, &pIds, &count, &erc) != 0;
    if (!bOk)
        return Fail(err, erc);
    // The id array is the engine's until its next page: copy it first.
    const std::vector<int32_t> ids =
        pIds != nullptr && count > 0 ? std::vector<int32_t>(pIds, pIds + count) : std::vector<int32_t>();
    for (int32_t id : ids) {
        CxQuestion question;
        // One question that fails fails the page. Questions gathered before it stay in the vector.
        if (!FillQuestion(id, bNext, question, erc))
            return Fail(err, erc);
        questions.push_back(question);
    }
    return true;
}

bool CxVexaSession::GetNextQuestions(std::vector<CxQuestion>& questions, CxCVLError& err)
{
    return ReadPage(true, questions, err);
}

bool CxVexaSession::GetCurrentQuestions(std::vector<CxQuestion>& questions, CxCVLError& err)
{
    return ReadPage(false, questions, err);
}

bool CxVexaSession::GetCurrentQuestionForm(CxQuestion& question, CxCVLError& err)
{
    auto info = ZeroedRecord<QQuestionInfo>();
    int32_t id = -1;
    int32_t erc = 0;
    // The form comes back in a single call with id and text, and no answer kinds are filled.
    if (!m_pEngine->QGetCurrentQuestion(m_hQSession, &id, &info, &erc))
        return Fail(err, erc);
    question.Set(id, vexa::Utf8ToUtf16(EngineText(info.pszText)), SessionAnswers(info), info.bControl != 0);
    return true;
}

bool CxVexaSession::GetQuestion(int32_t idQuestion, CxQuestion& question, CxCVLError& err)
{
    (void)err;
    int32_t erc = 0;
    CxQuestion filled;
    // Always true. When the engine does not know the question, the caller's question is left
    // unchanged and err is not touched.
    if (FillQuestion(idQuestion, false, filled, erc))
        question = filled;
    return true;
}

bool CxVexaSession::AnswerQuestion(int32_t idQuestion, int32_t idAnswer, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QAnswerQuestion(m_hQSession, idQuestion, idAnswer, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::AnswerQuestionForm(int32_t idQuestion, const std::string& response, CxQuestion& out,
                                       CxCVLError& err)
{
    const char* pszText = nullptr;
    int32_t erc = 0;
    const bool bOk = m_pEngine->QAnswerQuestionForm(m_hQSession, idQuestion, response.c_str(), &pszText, &erc) != 0;
    // The engine's reply text is handed back even when the call fails. It replaces the question
    // with one that has no answers.
    if (pszText != nullptr)
        out.Set(idQuestion, vexa::Utf8ToUtf16(pszText), {}, false);
    return bOk ? true : Fail(err, erc);
}

bool CxVexaSession::ProcessAnswers(CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QProcessAnswers(m_hQSession, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::CanUndoProcessAnswers(CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QCanUndoProcessAnswers(m_hQSession, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::UndoProcessAnswers(CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QUndoProcessAnswers(m_hQSession, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::ChangeAnswer(const CxQuestion& question, CxCVLError& err)
{
    int32_t erc = 0;
    // The question's current answer is the one sent as the change.
    return m_pEngine->QChangeAnswer(m_hQSession, question.GetID(), question.GetCurrentAnswer(), &erc) ? true
                                                                                                      : Fail(err, erc);
}

bool CxVexaSession::LookupAnswer(int32_t idQuestion, int32_t* pidAnswer, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QLookupAnswer(m_hQSession, idQuestion, pidAnswer, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::GetQuestionsDoneCount(int32_t* pCount, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QGetQuestionsDoneCount(m_hQSession, pCount, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::GetQuestionDoneAt(int32_t index, CxQuestion& question, CxCVLError& err)
{
    int32_t id = -1;
    int32_t erc = 0;
    if (!m_pEngine->QGetQuestionDoneAt(m_hQSession, index, &id, &erc))
        return Fail(err, erc);
    // The question is filled by GetQuestion, which never fails, and only then are its current and
    // original answers looked up.
    GetQuestion(id, question, err);
    int32_t idAnswer = -1;
    if (!m_pEngine->QLookupAnswer(m_hQSession, id, &idAnswer, &erc))
        return Fail(err, erc);
    question.SetCurrentAnswer(idAnswer);
    int32_t idOriginal = -1;
    if (!m_pEngine->QLookupAnswerOriginal(m_hQSession, id, &idOriginal, &erc))
        return Fail(err, erc);
    question.SetOriginalAnswer(idOriginal);
    return true;
}

int32_t CxVexaSession::GetAnswerCategory(int32_t idAnswer)
{
    auto info = ZeroedRecord<QAnswerInfo>();
    int32_t erc = 0;
    // A failed call and an answer that is really not applicable both give kAnswerNotApplicable.
    return m_pEngine->QGetAnswerInfo(m_hQSession, idAnswer, &info, &erc) ? info.lCategory : kAnswerNotApplicable;
}

bool CxVexaSession::GetPreviewQuestions(std::vector<CxPreviewQuestion>& questions, bool bApplyDetailLevels,
                                        CxCVLError& err)
{
    const char* pszText = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetPreviewQuestions(m_hQSession, &pszText, bApplyDetailLevels ? 1 : 0, &erc))
        return Fail(err, erc);
    ParsePreviewQuestions(EngineText(pszText), questions);
    return true;
}

bool CxVexaSession::SetInterviewCursor(int32_t nMove, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QSetInterviewCursor(m_hQSession, nMove, &erc) ? true : Fail(err, erc);
}

// --- Categories --------------------------------------------------------------------

bool CxVexaSession::GetQCategories(std::vector<CxQCategory>& categories, CxCVLError& err)
{
    int32_t count = 0;
    const QCategoryInfo* pItems = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetQCategoryItems(m_hQSession, &count, &pItems, &erc))
        return Fail(err, erc);
    // The engine's array may not outlive the count calls: copy it first.
    const std::vector<QCategoryInfo> items = pItems != nullptr && count > 0
                                                 ? std::vector<QCategoryInfo>(pItems, pItems + count)
                                                 : std::vector<QCategoryInfo>();
    for (size_t i = 0; i < items.size(); ++i) {
        const QCategoryInfo& info = items[i];
        CxQCategory category;
        // The last argument records each category's position in the engine's list. Categories are
        // appended, not replaced.
        category.Set(info.idQCategory, info.idParent, FieldText(info.szTitle, sizeof info.szTitle), info.nLevel,
                     static_cast<int32_t>(info.dwDetailLevel), info.bFlag != 0, static_cast<int32_t>(i));
        CxQCategory::Counts a{};
        CxQCategory::Counts b{};
        // When the counts call fails, both count arrays stay zero and the error is not reported.
        if (m_pEngine->QGetQCategoryQuestionCounts(m_hQSession, info.idQCategory, 10, a.data(), b.data(), &erc)) {
            category.SetQuestionCounts1(a);
            category.SetQuestionCounts2(b);
        }
        categories.push_back(category);
    }
    return true;
}

bool CxVexaSession::GetQCategoryInfo(int32_t idCategory, CxQCategory& category, CxCVLError& err)
{
    auto info = ZeroedRecord<QCategoryInfo>();
    int32_t erc = 0;
    if (!m_pEngine->QGetQCategoryInfo(m_hQSession, idCategory, &info, &erc))
        return Fail(err, erc);
    // This takes the requested id, unlike GetQSetQCategoryInfo, which takes the id the engine
    // returns.
    category.Set(idCategory, info.idParent, FieldText(info.szTitle, sizeof info.szTitle), info.nLevel,
                 static_cast<int32_t>(info.dwDetailLevel), info.bFlag != 0, 0);
    return true;
}

bool CxVexaSession::GetQSetQCategoryInfo(const CxQSet& qset, CxQCategory& category, CxCVLError& err)
{
    auto info = ZeroedRecord<QCategoryInfo>();
    int32_t erc = 0;
    if (!m_pEngine->QGetQSetQCategoryInfo(m_hQSession, qset.GetID(), &info, &erc)) {
        // An engine without the category query still runs complaints: they
        // go without a category (it only names the detail level shown). An
        // unavailable item (-1) stays a failure.
        if (erc == VEXA_ERC_NOT_IMPLEMENTED && qset.GetID() >= 0) {
            category = CxQCategory();
            return true;
        }
        return Fail(err, erc);
    }
    // The category is the one the engine returns for the set, so its id comes from the record.
    category.Set(info.idQCategory, info.idParent, FieldText(info.szTitle, sizeof info.szTitle), info.nLevel,
                 static_cast<int32_t>(info.dwDetailLevel), info.bFlag != 0, 0);
    return true;
}

bool CxVexaSession::SetQCategoryDetailLevels(const std::vector<CxQCategory>& categories, CxCVLError& err)
{
    bool bAll = true;
    // Every category is tried even after a failure. err holds the last failure.
    for (const CxQCategory& category : categories)
        if (!SetQCategoryDetailLevel(category, err))
            bAll = false;
    return bAll;
}

bool CxVexaSession::SetQCategoryDetailLevel(const CxQCategory& category, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QSetQCategoryDetailLevel(m_hQSession, category.GetID(), category.GetDetailLevel(), &erc)
               ? true
               : Fail(err, erc);
}

bool CxVexaSession::GetQCategoryDetailLevelSettings(std::string& out, CxCVLError& err)
{
    // Cleared first, so a failure leaves an empty text.
    out.clear();
    const char* psz = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetQCategoryDetailLevelSettings(m_hQSession, &psz, &erc))
        return Fail(err, erc);
    out = EngineText(psz);
    return true;
}

bool CxVexaSession::SetQCategoryDetailLevelSettings(const std::string& text, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QSetQCategoryDetailLevelSettings(m_hQSession, text.c_str(), &erc) ? true : Fail(err, erc);
}

// --- Scales --------------------------------------------------------------------------

namespace {

// Opens a session for the call when the wrapper has none, and closes it
// again afterwards whatever happened.
class CxTemporaryLogon {
public:
    CxTemporaryLogon(CxVexaSession& session, CxCVLError& err) : m_session(session)
    {
        // When a session is already open, Ok is true, and that session is used and left open.
        if (!session.IsLoggedOn()) {
            m_bOwned = true;
            m_bOk = session.Logon(err);
        }
    }
    ~CxTemporaryLogon()
    {
        // Only a session this object opened is closed. A failed Logon has already closed its own
        // session.
        if (m_bOwned && m_session.IsLoggedOn()) {
            CxCVLError dropped;
            m_session.Logoff(dropped);
        }
    }
    bool Ok() const { return m_bOk; }

private:
    CxVexaSession& m_session;
    bool m_bOwned = false;
    bool m_bOk = true;
};

}  // namespace

bool CxVexaSession::GetScaleCategories(const std::string& filter, bool bFlag, std::vector<CxScaleCategory>& categories,
                                       CxCVLError& err)
{
    categories.clear();
    CxTemporaryLogon logon(*this, err);
    if (!logon.Ok())
        return false;
    int32_t count = 0;
    const QScaleCategoryInfo* pCategories = nullptr;
    const QScaleInfo* pScales = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetScaleCategories(m_hQSession, filter.c_str(), bFlag ? 1 : 0, &count, &pCategories, &pScales,
                                        &erc))
        return Fail(err, erc);
    // Categories and scales are parallel arrays: entry i of each belongs together, so both must be
    // present.
    for (int32_t i = 0; pCategories != nullptr && pScales != nullptr && i < count; ++i) {
        const QScaleCategoryInfo& c = pCategories[i];
        const QScaleInfo& s = pScales[i];
        CxScaleCategory category;
        category.Set(c.lCategoryId, FieldText(c.szName, sizeof c.szName), c.lDefaultScaleId, s.lScaleId,
                     FieldText(s.szName, sizeof s.szName), FieldText(s.szReference, sizeof s.szReference),
                     FieldText(s.szDescription, sizeof s.szDescription));
        categories.push_back(category);
    }
    return true;
}

bool CxVexaSession::GetScalesForCategory(const CxScaleCategory& category, std::vector<CxScale>& scales, CxCVLError& err)
{
    CxTemporaryLogon logon(*this, err);
    if (!logon.Ok())
        return false;
    auto info = ZeroedRecord<QScaleCategoryInfo>();
    info.lCategoryId = category.GetCategoryID();
    int32_t count = 0;
    const QScaleInfo* pScales = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetScalesForCategory(m_hQSession, &info, &count, &pScales, &erc))
        return Fail(err, erc);
    // Scales are appended and never cleared, unlike GetScaleCategories.
    for (int32_t i = 0; pScales != nullptr && i < count; ++i) {
        const QScaleInfo& s = pScales[i];
        CxScale scale;
        scale.Set(s.lScaleId, 0, FieldText(s.szName, sizeof s.szName), FieldText(s.szReference, sizeof s.szReference),
                  FieldText(s.szDescription, sizeof s.szDescription), {}, {}, {});
        scales.push_back(scale);
    }
    return true;
}

bool CxVexaSession::GetScaleCategoryFilters(std::vector<std::string>& filters, CxCVLError& err)
{
    const char* psz = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetScaleCategoryFilters(m_hQSession, &psz, &erc))
        return Fail(err, erc);
    // Zero-terminated texts ending with an empty one.
    while (psz != nullptr && *psz != '\0') {
        // Example: "a\0b\0\0" gives "a" and "b". Filters are appended.
        filters.emplace_back(psz);
        psz += std::strlen(psz) + 1;
    }
    return true;
}

bool CxVexaSession::GetScaleCategorySettings(std::string& out, CxCVLError& err)
{
    const char* psz = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetScaleCategorySettings(m_hQSession, &psz, &erc))
        return Fail(err, erc);
    out = EngineText(psz);
    return true;
}

bool CxVexaSession::SetScaleCategorySettings(const std::string& text, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QSetScaleCategorySettings(m_hQSession, text.c_str(), &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::SetScaleForCategory(int32_t nCategory, int32_t nScale, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QSetScaleForCategory(m_hQSession, nCategory, nScale, &erc) ? true : Fail(err, erc);
}

// --- Screening data and files ------------------------------------------------------

bool CxVexaSession::GetScreeningData(CxScreeningData& data, CxCVLError& err)
{
    auto info = ZeroedRecord<QScreeningDataInfo>();
    int32_t erc = 0;
    if (!m_pEngine->QGetScreeningData(m_hQSession, &info, &erc))
        return Fail(err, erc);
    // A zero or negative byte count gives empty data.
    data.SetBytes(info.pData, info.cbData > 0 ? static_cast<uint32_t>(info.cbData) : 0);
    return true;
}

bool CxVexaSession::SetScreeningData(const CxScreeningData& data, CxCVLError& err)
{
    QScreeningDataInfo info;
    data.FillInfo(&info);
    int32_t erc = 0;
    return m_pEngine->QSetScreeningData(m_hQSession, &info, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::ReadScreeningData(const std::string& fileName, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QReadScreeningData(m_hQSession, fileName.c_str(), &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::GetScreeningState(int32_t* pcbState, const uint8_t** ppState, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QGetScreeningState(m_hQSession, pcbState, ppState, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::SetScreeningState(int32_t cbState, const uint8_t* pState, CxCVLError& err)
{
    int32_t erc = 0;
    return m_pEngine->QSetScreeningState(m_hQSession, cbState, pState, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::CreateReport(const CxScreeningData& data, const QReportTemplateInfo* pTemplate,
                                 QReportInfo* pReport, CxCVLError& err)
{
    QScreeningDataInfo info;
    data.FillInfo(&info);
    int32_t erc = 0;
    return m_pEngine->QCreateReport(m_hQSession, &info, pTemplate, pReport, &erc) ? true : Fail(err, erc);
}

bool CxVexaSession::FillScreeningFile(CxScreeningOutputFile& file, CxCVLError& err)
{
    CxScreeningData data;
    if (!GetScreeningData(data, err))
        return false;
    // The patient is the one from the last SetPatient, not one read back from the engine.
    file.SetPatient(m_patient);
    file.SetScreeningData(data);
    return true;
}

bool CxVexaSession::SaveScreening(const std::vector<CxScreeningOutputFolder>& folders, CxScreeningOutputFile& file,
                                  bool bWriteLog, bool bFileFilled, CxCVLError& err)
{
    if (!bFileFilled && !FillScreeningFile(file, err))
        return false;
    // The file is always filled by this point, so true is passed on.
    const bool bSaved = SaveScreeningFile(folders, file, true, err);
    if (!bWriteLog)
        return bSaved;
    // The log is written even when the file was not saved, and the result is true only when both
    // succeed. Example: file saved but log refused gives false.
    return SaveScreeningLog(folders, file, err) && bSaved;
}

bool CxVexaSession::SaveScreeningFile(const std::vector<CxScreeningOutputFolder>& folders, CxScreeningOutputFile& file,
                                      bool bFileFilled, CxCVLError& err, std::vector<CxCVLError>* pFailures)
{
    if (!bFileFilled && !FillScreeningFile(file, err))
        return false;
    // A folder that refuses the file, or fails to take it whole (a full
    // disk), is no failure while a later one takes it.
    return file.SaveToFirstFolder(folders, err, pFailures);
}

bool CxVexaSession::SaveScreeningLog(const std::vector<CxScreeningOutputFolder>& folders,
                                     const CxScreeningOutputFile& file, CxCVLError& err)
{
    // The log takes the screening data from the engine again, not from the file.
    CxScreeningData data;
    if (!GetScreeningData(data, err))
        return false;
    CxScreeningOutputFileLog log;
    log.CopyFrom(file);
    log.SetPatient(m_patient);
    log.SetScreeningData(data);
    // The log must never land on the screening's own path: it gets a path
    // only from a folder that accepts it, the last one that does (an
    // earlier one when the write there fails).
    CxCVLError logFolderError;
    // Folders are tried from the last to the first. Example: with A, B and C, C is tried first, B
    // only if C fails, and the loop stops at the first success.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        // The path is cleared before every attempt, so SaveFile names the log afresh for each
        // folder instead of reusing a path from one that failed.
        log.SetPath(std::string());
        CxCVLError attempt;
        if (it->SaveFile(log, true, attempt) && log.Write(attempt))
            return true;
        logFolderError = attempt;
    }
    // Each failure overwrites the last one, so err receives the error from the first folder in the
    // list. With no folders, err is left unchanged.
    if (logFolderError.IsSet())
        err = logFolderError;
    return false;
}

// --- Commands and lists ---------------------------------------------------------------

void CxVexaSession::ParsePropertyLines(const std::string& text, std::map<std::string, std::string>& props)
{
    props.clear();
    size_t start = 0;
    // Only lines that end in '\n' count, so text after the last newline is ignored. Example:
    // "Name\tCough\nAge\t3\n" gives Name = Cough and Age = 3.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        // The key ends at the first tab and the value may contain further tabs. A repeated key
        // keeps its last value.
        props[line.substr(0, tab)] = line.substr(tab + 1);
    }
}

bool CxVexaSession::RunCommandProperties(int32_t nCommand, int32_t a, int32_t b, int32_t c,
                                         std::map<std::string, std::string>& props)
{
    props.clear();
    const char* psz = nullptr;
    int32_t erc = 0;
    // A failure returns false with an empty map, and the error code is dropped.
    if (!m_pEngine->QDoCommand(m_hQSession, nCommand, a, b, c, &psz, &erc))
        return false;
    ParsePropertyLines(EngineText(psz), props);
    return true;
}

bool CxVexaSession::GetCurrentQSetProperties(std::map<std::string, std::string>& props)
{
    return RunCommandProperties(1, 0, 0, 0, props);
}

bool CxVexaSession::GetQuestionProperties(int32_t idQSet, int32_t idQuestion, std::map<std::string, std::string>& props)
{
    return RunCommandProperties(2, idQSet, idQuestion, 0, props);
}

bool CxVexaSession::GetAnswerProperties(int32_t idQSet, int32_t idQuestion, int32_t idAnswer,
                                        std::map<std::string, std::string>& props)
{
    return RunCommandProperties(3, idQSet, idQuestion, idAnswer, props);
}

bool CxVexaSession::GetQSetProperties(int32_t idQSet, std::map<std::string, std::string>& props)
{
    return RunCommandProperties(5, idQSet, 0, 0, props);
}

bool CxVexaSession::GetQSetName(int32_t idQSet, std::string& name, CxCVLError& err)
{
    (void)err;
    std::map<std::string, std::string> props;
    const bool bOk = GetQSetProperties(idQSet, props);
    // Without a Name property, name keeps what the caller passed in.
    if (auto it = props.find("Name"); it != props.end())
        name = it->second;
    return bOk;
}

bool CxVexaSession::GetQuestionsDone(std::vector<CxQuestionDone>& questions)
{
    questions.clear();
    const char* psz = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QDoCommand(m_hQSession, 4, 0, 0, 0, &psz, &erc))
        return false;
    const std::string text = EngineText(psz);
    size_t start = 0;
    // Records end in '\r', not '\n', and text after the last one is ignored.
    for (size_t end = text.find('\r'); end != std::string::npos; end = text.find('\r', start)) {
        const std::vector<std::string> f = vexa::Split(text.substr(start, end - start), '\t');
        start = end + 1;
        auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
        CxQuestionDone done;
        done.SetNumber(vexa::ToInt32(field(0)));
        done.SetQSetID(vexa::ToInt32(field(1)));
        done.SetQSetName(field(2));
        done.SetQuestionID(vexa::ToInt32(field(3)));
        done.SetQuestionTextUtf8(field(4));
        done.SetAnswerTextUtf8(field(5));
        std::string rest;
        // Fields from the seventh on are joined again with tabs. Example:
        // "1\t20\tCough\t300\tQ\tYes\ta\tb\r" gives the follow-up text "a\tb".
        for (size_t i = 6; i < f.size(); ++i)
            rest += (i > 6 ? "\t" : "") + f[i];
        done.SetFollowUpText(rest);
        questions.push_back(done);
    }
    return true;
}

bool CxVexaSession::GetTOCItems(const std::string& start, int32_t nReaderType, std::vector<CxTOCItem>& items,
                                CxCVLError& err)
{
    int32_t count = 0;
    const QTOCItemInfo* pItems = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetTOCItems(m_hQSession, start.c_str(), nReaderType, &count, &pItems, &erc))
        return Fail(err, erc);
    // Items are appended to what the caller passed in.
    for (int32_t i = 0; pItems != nullptr && i < count; ++i) {
        CxTOCItem item;
        item.Set(pItems[i].nLevel, pItems[i].idQSet, EngineText(pItems[i].pszText), EngineText(pItems[i].pszReserved));
        items.push_back(item);
    }
    return true;
}

bool CxVexaSession::GetMedicalSpecialities(std::vector<std::string>& abbreviations, std::vector<std::string>& names,
                                           std::vector<std::string>& groups, CxCVLError& err)
{
    CxTemporaryLogon logon(*this, err);
    if (!logon.Ok())
        return false;
    int32_t count = 0;
    const QMedicalSpecialityInfo* pItems = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetMedicalSpecialities(m_hQSession, &count, &pItems, &erc))
        return Fail(err, erc);
    // The three lists are appended in step, so the same index describes one speciality.
    for (int32_t i = 0; pItems != nullptr && i < count; ++i) {
        abbreviations.push_back(FieldText(pItems[i].szAbbreviation, sizeof pItems[i].szAbbreviation));
        names.push_back(FieldText(pItems[i].szName, sizeof pItems[i].szName));
        groups.push_back(FieldText(pItems[i].szGroup, sizeof pItems[i].szGroup));
    }
    return true;
}

bool CxVexaSession::GetSpecialtyInterviews(const std::string& specialty, int32_t nMode, int32_t nYear, int32_t nMonth,
                                           int32_t nDay, std::vector<CxSpecialtyInterview>& interviews, CxCVLError& err)
{
    (void)err;
    interviews.clear();
    const char* psz = nullptr;
    int32_t erc = 0;
    if (!m_pEngine->QGetSpecialtyInterviews(m_hQSession, specialty.c_str(), nMode, nYear, nMonth, nDay, &psz, &erc))
        return false;
    const std::vector<std::string> lines = vexa::Split(EngineText(psz), '\n');
    // The first line is never parsed. Lines that are empty or that ParseLine rejects are skipped,
    // and an engine failure returns false without touching err.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        CxSpecialtyInterview interview;
        if (interview.ParseLine(lines[i]))
            interviews.push_back(interview);
    }
    return true;
}
