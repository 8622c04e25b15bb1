// The read-only questions a caller asks of a session about its questions:
// the current one, any one by id, answers by id, what was processed so far
// and a preview of what is still to come.
#include "interview/CqSessionQuestions.h"

#include <algorithm>
#include <unordered_set>

#include "kbfiles/CqDataFile.h"
#include "model/CqDetailLevelFilter.h"
#include "model/CqGender.h"
#include "model/CqAgeRange.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "model/CqQQADetail.h"
#include "model/CqQuestionForm.h"
#include "model/CqQuestion.h"
#include "interview/CqSession.h"
#include "interview/CqSessionPages.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqAnsweredQuestions.h"
#include "interview/CqSessionToDo.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionSettings.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"

// Maps the cursor's index within the current page's questions-to-ask to a question id, then fills
// pInfo through GetQuestionInfo. The current question therefore gets the same language, blank-text
// and form handling as a lookup by id. The id is written out only when that lookup succeeds.
bool CqSessionQuestions::GetCurrentQuestion(int32_t* pidQuestion, QQuestionInfo* pInfo, CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    const CqInterviewCursor& cursor = state.m_screeningData.Encounter().GetInterviewCursor();
    const CqThreadedQuestionPtrArray& toAsk = m_pages.Page().GetQuestionsToAsk();
    // An index outside the page is reported as an invalid cursor and nothing is read. For example,
    // -1 before any page is built, or 3 on a page of three questions.
    if (cursor.m_iQuestionInPage < 0 || cursor.m_iQuestionInPage >= toAsk.GetSize()) {
        status.SetErc(VEXA_ERC_CURSOR_INVALID);
        return false;
    }
    const int32_t idQuestion = toAsk.GetAt(cursor.m_iQuestionInPage)->GetQuestionId();
    // GetQuestionInfo resets the status itself, so any error code it sets is what the caller sees.
    const bool bResult = GetQuestionInfo(idQuestion, pInfo, status);
    if (bResult && pidQuestion != nullptr)
        *pidQuestion = idQuestion;
    return bResult;
}

// Null output pointers return true and nothing is written. Otherwise both outputs are cleared
// first, so an empty page hands back null and zero. Only a page with questions asks the pages
// object for its id list. Every path returns true.
bool CqSessionQuestions::GetCurrentQuestionIds(const int32_t** ppIds, int32_t* pcIds, CqStatus& status)
{
    status.Reset();
    if (ppIds == nullptr || pcIds == nullptr)
        return true;
    *ppIds = nullptr;
    *pcIds = 0;
    if (m_pages.Page().GetQuestionsToAsk().IsEmpty())
        return true;
    m_pages.HandOutCurrentPageIds(ppIds, pcIds);
    return true;
}

// Looks the id up in the data file's question list for the session language. It then copies either
// the knowledge-base record or, when bit 2 of the client word is set, the session's form for that
// id. TakeEncounterSettings sets that bit when the client supports form questions.
bool CqSessionQuestions::GetQuestionInfo(int32_t idQuestion, QQuestionInfo* pInfo, CqStatus& status)
{
    status.Reset();
    const CqDataFile* pData = m_session.GetDataFile();
    CqQuestionPtrArray* pQuestions = nullptr;
    if (pData == nullptr) {
        status.SetErc(VEXA_ERC_NO_SUCH_QUESTION);
        return false;
    }
    if (!pData->GetQuestions(m_session.Properties().GetLanguage(), &pQuestions, status))
        return false;
    const CqQuestion* pQuestion = pQuestions ? pQuestions->Lookup(idQuestion) : nullptr;
    if (pQuestion == nullptr) {
        status.SetErc(VEXA_ERC_NO_SUCH_QUESTION);
        return false;
    }
    // A question whose text is "<blank>" (case ignored) is swapped for the question named by the
    // data file's NoTranslationAvailable property. If the property is absent (-1) or names no
    // question, the blank question is kept.
    if (vexa::EqualsNoCase(pQuestion->GetTextRef(), "<blank>")) {
        const int32_t idSubstitute = pData->GetPropertyLong("NoTranslationAvailable", -1);
        if (const CqQuestion* pSubstitute = pQuestions->Lookup(idSubstitute))
            pQuestion = pSubstitute;
    }
    if ((m_session.Records().GetClientParameterWord() & 2u) == 0)
        return pQuestion->CopyTo(pInfo, status);
    CqSharedInterviewState& state = m_state.Get();
    // The form path looks up the requested idQuestion, not a substitute's id. A question the data
    // file holds but the shared state has no form for still fails with no such question.
    auto it = state.m_mapQuestionForms.find(idQuestion);
    if (it == state.m_mapQuestionForms.end()) {
        status.SetErc(VEXA_ERC_NO_SUCH_QUESTION);
        return false;
    }
    // ExpandGrids is called on the form object kept in the shared state itself, before it is
    // copied out.
    if (m_session.Properties().GetEncounterSettings().GetConvertGridsToGroups())
        it->second->ExpandGrids();
    return it->second->CopyTo(pInfo, status);
}

bool CqSessionQuestions::GetAnswerInfo(int32_t idAnswer, QAnswerInfo* pInfo, CqStatus& status)
{
    status.Reset();
    const CqDataFile* pData = m_session.GetDataFile();
    CqAnswerPtrArray* pAnswers = nullptr;
    // A failure from GetAnswers keeps the code it set. Only a failure that carries no code, such
    // as a missing data file or a null list, is given the invalid-answer code.
    if (pData == nullptr || !pData->GetAnswers(m_session.Properties().GetLanguage(), &pAnswers, status) ||
        pAnswers == nullptr) {
        // A record that comes back filled is what TRUE promises.
        if (status.GetErc() == 0)
            status.SetErc(VEXA_ERC_INVALID_ANSWER);
        return false;
    }
    const CqAnswer* pAnswer = pAnswers->Lookup(idAnswer);
    if (pAnswer == nullptr) {
        status.SetErc(VEXA_ERC_INVALID_ANSWER);
        return false;
    }
    return pAnswer->CopyTo(pInfo, status);
}

// The index counts distinct question ids in the order they were answered, so a question answered
// twice counts once, at its first appearance. For answered ids 5, 7, 5, 9: index 0 gives 5, 1
// gives 7, 2 gives 9, and 3 is missing. A null entry counts as id -1, also only once. The output
// is preset to -1, so a miss leaves -1.
bool CqSessionQuestions::GetQuestionDoneAt(int32_t iQuestion, int32_t* pidQuestion, CqStatus& status)
{
    status.Reset();
    if (pidQuestion == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    *pidQuestion = -1;
    std::unordered_set<int32_t> seen;
    int32_t n = 0;
    for (const CqThreadedQuestion* p : m_answered.Questions()) {
        const int32_t id = p ? p->GetQuestionId() : -1;
        if (!seen.insert(id).second)
            continue;
        // The post-increment compares before counting. Repeated ids skip it through the continue
        // above, so n counts only first appearances.
        if (n++ == iQuestion) {
            *pidQuestion = id;
            return true;
        }
    }
    status.SetErc(VEXA_ERC_MISSING);
    return false;
}

// Counts distinct ids exactly as GetQuestionDoneAt does, so the count is one past its last valid
// index. For 5, 7, 5, 9 the count is 3.
bool CqSessionQuestions::GetQuestionsDoneCount(int32_t* pcQuestions, CqStatus& status)
{
    status.Reset();
    if (pcQuestions == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    std::unordered_set<int32_t> seen;
    for (const CqThreadedQuestion* p : m_answered.Questions())
        seen.insert(p ? p->GetQuestionId() : -1);
    *pcQuestions = static_cast<int32_t>(seen.size());
    return true;
}

// Walks the to-do question-set stack depth-first, taking each set's questions (optionally filtered
// by detail level), then its follow-up sets, and expanding group placeholders on the stack. It
// then writes one text line per distinct question text. The text lives in m_strPreviewQuestions,
// so the handed-out pointer stays valid until the next call. The call always returns true. With
// nothing to do, or with any needed knowledge missing, the text is empty.
bool CqSessionQuestions::GetPreviewQuestions(const char** ppszText, bool bApplyDetailLevels, CqStatus& status)
{
    status.Reset();
    const CqQSetStack& toDo = m_toDo.GetToDoQSets();
    // Cleared first, so a preview with nothing to show hands out empty text instead of the
    // previous preview.
    m_strPreviewQuestions.clear();
    const CqDataFile* pData = m_session.GetDataFile();
    const CqInterviewKnowledge* pExtra = m_session.GetInterviewKnowledge();
    const CqMapQSetQAToDetailPtr* pDetails = pData ? pData->GetQSetQAToDetailMap() : nullptr;
    const CqMapQSetQAToFollowupQSetPtr* pFollowups = pData ? pData->GetQSetQAToFollowupQSetMap() : nullptr;
    const CqQSetPtrArray* pSets = pData ? pData->GetQSets() : nullptr;
    const CqQSetGroupPtrArray* pGroups = pData ? pData->GetQSetGroups() : nullptr;
    if (!toDo.IsEmpty() && pDetails != nullptr && pExtra != nullptr && pExtra->GetQSetToScalesMap() != nullptr &&
        pSets != nullptr) {
        // The stack's top is the vector's back and is popped first.
        std::vector<CqQSet*> work = toDo.GetElements();
        std::unordered_set<int32_t> visited;
        std::vector<std::pair<CqThreadedQuestion*, CqQSet*>> preview;
        // A linear scan of the waiting sets keeps a set from being pushed a second time while it
        // already waits.
        auto onStack = [&work](int32_t id) {
            return std::any_of(work.begin(), work.end(), [id](const CqQSet* p) { return p && p->GetId() == id; });
        };
        while (!work.empty()) {
            CqQSet* pSet = work.back();
            work.pop_back();
            if (pSet == nullptr)
                continue;
            // A set is marked visited when popped, so follow-ups or group members that lead back
            // to it are not pushed again. Without this, a cycle of follow-ups would loop.
            visited.insert(pSet->GetId());
            CqThreadedQuestionPtrArray thread;
            // The local thread only borrows the set's entries, so it must not delete them when it
            // goes out of scope.
            thread.SetOwnsElements(false);
            if (const CqThreadedQuestionPtrArray* pThread = pSet->GetQuestions())
                for (CqThreadedQuestion* p : *pThread)
                    thread.Add(p);
            if (bApplyDetailLevels)
                m_pages.ApplyDetailLevelFilter(thread, pSet);
            std::vector<CqQSet*> followups;
            // Skips null sets, the null set id, sets already visited, and sets already collected
            // for this set.
            auto collect = [&](CqQSet* p) {
                if (p != nullptr && p->GetId() != CqQSet::kNullQSetId && !visited.count(p->GetId()) &&
                    std::find(followups.begin(), followups.end(), p) == followups.end())
                    followups.push_back(p);
            };
            // Each entry is paired with its own set, which later gives the detail key. Its
            // follow-ups come from two places: the entry's own follow-up set, and the map keyed by
            // (set, question, answer) for every answer of its answer set. A null answer uses
            // answer id -1 in the key.
            for (CqThreadedQuestion* pEntry : thread) {
                preview.emplace_back(pEntry, pSet);
                collect(pEntry->GetFollowupQSet());
                const CqQuestion* pQuestion = pEntry->GetQuestion();
                if (pFollowups != nullptr && pQuestion && pQuestion->GetAnswerSet())
                    for (const CqAnswer* pAnswer : pQuestion->GetAnswerSet()->GetAnswers()) {
                        CqQSetQAIdKey key(pSet->GetId(), pQuestion->GetId(), pAnswer ? pAnswer->GetId() : -1);
                        CqQSet* pNext = nullptr;
                        if (pFollowups->Lookup(key, pNext))
                            collect(pNext);
                    }
            }
            // Follow-ups are pushed in reverse so the first one collected ends on top and is
            // popped next. For follow-ups A, B: B is pushed, then A, so A comes first. Sets
            // already waiting are not pushed.
            for (auto it = followups.rbegin(); it != followups.rend(); ++it)
                if (!onStack((*it)->GetId()))
                    work.push_back(*it);
            // Bounded as on the to-do list: a group naming its own
            // placeholder would be expanded for ever.
            bool bExpanded = pGroups != nullptr;
            // Each pass replaces the first group placeholder on the stack with its members and
            // then starts the scan again. Passes end when no placeholder remains or after
            // kMaxGroupPasses.
            for (int nPass = 0; bExpanded && nPass < CqSession::kMaxGroupPasses; ++nPass) {
                bExpanded = false;
                for (size_t i = 0; i < work.size(); ++i) {
                    const CqQSetGroup* pGroup = work[i] ? pGroups->Lookup(work[i]->GetId()) : nullptr;
                    if (pGroup == nullptr)
                        continue;
                    work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
                    // Each member at the placeholder's index: the group's
                    // first set ends highest and is popped first.
                    for (int32_t idMember : pGroup->GetQSetIds()) {
                        // A member id goes through ResolveScaleQSetId before the lookup. Members
                        // not found, already visited, or already waiting are dropped, while the
                        // placeholder is still removed.
                        CqQSet* pMember = pSets->Lookup(m_session.Settings().ResolveScaleQSetId(idMember));
                        if (pMember && !visited.count(pMember->GetId()) && !onStack(pMember->GetId()))
                            work.insert(work.begin() + static_cast<std::ptrdiff_t>(i), pMember);
                    }
                    bExpanded = true;
                    break;
                }
            }
        }
        // Lines are de-duplicated by question text, not by id. Two questions sharing one text
        // appear once, as the first one met.
        std::unordered_set<std::string> written;
        int32_t nLine = 0;
        for (const auto& [pEntry, pSet] : preview) {
            const CqQuestion* pQuestion = pEntry->GetQuestion();
            if (pQuestion == nullptr || !written.insert(pQuestion->GetTextRef()).second)
                continue;
            // The "1\n" header is written only when a first line follows, so an empty preview
            // stays an empty string.
            if (nLine == 0)
                m_strPreviewQuestions = "1\n";
            const CqAnswer* pFirst = pQuestion->GetAnswerSet() ? pQuestion->GetAnswerSet()->GetAnswer(0) : nullptr;
            std::string title;
            CqQQADetail* pDetail = nullptr;
            // The report-category title is found with the key of the question's first answer,
            // using answer id 0 when there is none. A missing detail or category leaves the title
            // field empty.
            CqQSetQAIdKey key(pSet->GetId(), pQuestion->GetId(), pFirst ? pFirst->GetId() : 0);
            if (pDetails->Lookup(key, pDetail) && pDetail && pDetail->GetReportCategory())
                title = pDetail->GetReportCategory()->GetTitle();
            const std::string gender = pQuestion->GetGender() ? pQuestion->GetGender()->GetName() : std::string();
            const std::string age =
                pQuestion->GetAgeRange() ? pQuestion->GetAgeRange()->GetDescription() : std::string();
            // Fields are joined by '|': running number, detail level, title, question id, text,
            // gender name and age description. For example, the second line for question 415 at
            // level 1 with no title, gender or age reads "2|1||415|<text>||".
            m_strPreviewQuestions +=
                vexa::Format("%d|%d|%s|%d|%s|%s|%s\n", ++nLine, pEntry->GetDetailLevel(), title.c_str(),
                             pQuestion->GetId(), pQuestion->GetTextRef().c_str(), gender.c_str(), age.c_str());
        }
    }
    if (ppszText != nullptr)
        *ppszText = m_strPreviewQuestions.c_str();
    return true;
}

// The lookup goes by the requested id in the shared state's map. A stored null form is treated
// like a missing one.
void CqSessionQuestions::GetQuestionFormValueTexts(int32_t idQuestion, std::vector<std::string>& texts) const
{
    const auto& forms = m_state.Get().m_mapQuestionForms;
    const auto it = forms.find(idQuestion);
    if (it != forms.end() && it->second != nullptr)
        it->second->GetResponseValueTexts(texts);
}

void CqSessionQuestions::GetQuestionFormAnswerTexts(int32_t idQuestion, const CqAnswer& answer, std::string& labelText,
                                                    std::string& valueText) const
{
    const auto& forms = m_state.Get().m_mapQuestionForms;
    const auto it = forms.find(idQuestion);
    if (it != forms.end() && it->second != nullptr)
        it->second->GetAnswerTexts(answer, labelText, valueText);
}
