#pragma once
// Page building: the next page of questions from the to-do list, with
// its detail-level filter and the answers of an undone page pre-selected,
// and the question-at-a-time cursor over the pages.
#include <cstdint>
#include <vector>

#include "interview/CqInterviewPage.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "vexa/vexaapi.h"

class CqQSet;
class CqQuestionPtrArray;
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;

class CqSessionPages {
public:
    CqSessionPages(CqSession& session, CqSharedInterviewSlot& state) : m_session(session), m_state(state)
    {
        m_arrCandidates.SetOwnsElements(false);
    }
    CqSessionPages(const CqSessionPages&) = delete;
    CqSessionPages& operator=(const CqSessionPages&) = delete;

    // The page being asked, this part's own.
    CqInterviewPage& Page() { return m_page; }
    const CqInterviewPage& Page() const { return m_page; }

    // The id array stays valid until the next page is built.
    [[nodiscard]] bool GetNextQuestionIds(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    [[nodiscard]] bool GetInterviewCursor(int32_t* piQuestionOverall, QBOOL* pbComplete, CqStatus& status);
    [[nodiscard]] bool SetInterviewCursor(int32_t nMove, CqStatus& status);
    [[nodiscard]] bool TakeNextQSet(CqQSet** ppQSet, CqStatus& status);
    // The steps of GetNextQuestionIds.
    [[nodiscard]] bool BeginPage(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    [[nodiscard]] bool ChoosePageQuestions(CqThreadedQuestionPtrArray& candidates,
                                           CqQuestionPtrArray*& pLanguageQuestions, CqStatus& status);
    void FillPage(const CqThreadedQuestionPtrArray& candidates, const CqQuestionPtrArray* pLanguageQuestions);
    void HandOutPageIds(const int32_t** ppIds, int32_t* pcIds);
    // The ids of the questions to ask on the page shown, in the same array
    // a page build hands out (rebuilt if the page changed since).
    void HandOutCurrentPageIds(const int32_t** ppIds, int32_t* pcIds);
    bool IsPageAnsweredBefore();
    void EndPage(bool bResult, const CqStatus& status);
    void RecordQSetEncounterInfo(int32_t id);
    void ApplyDetailLevelFilter(CqThreadedQuestionPtrArray& candidates, const CqQSet* pQSet);

private:
    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    CqInterviewPage m_page;
    // The ids handed out for the last page built; kept until the next build.
    std::vector<int32_t> m_arrQuestionIdsOut;
    // The candidates of the page being built (not owned), kept so that their
    // buffer serves every page; dead once the page is filled.
    CqThreadedQuestionPtrArray m_arrCandidates;
};
