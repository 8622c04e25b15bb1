#pragma once
// Page building: the next page of questions from the to-do list, with
// its detail-level filter and the answers of an undone page pre-selected,
// and the question-at-a-time cursor over the pages.
#include <cstdint>
#include <vector>

#include "model/CqThreadedQuestionPtrArray.h"
#include "vexa/vexaapi.h"

class CqQSet;
class CqQuestionPtrArray;
class CqSession;
class CqStatus;

class CqSessionPages {
public:
    explicit CqSessionPages(CqSession& session) : m_session(session) { m_arrCandidates.SetOwnsElements(false); }
    CqSessionPages(const CqSessionPages&) = delete;
    CqSessionPages& operator=(const CqSessionPages&) = delete;

    // The id array stays valid until the next page is built.
    bool GetNextQuestionIds(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    bool GetInterviewCursor(int32_t* piQuestionOverall, QBOOL* pbComplete, CqStatus& status);
    bool SetInterviewCursor(int32_t nMove, CqStatus& status);
    bool TakeNextQSet(CqQSet** ppQSet, CqStatus& status);
    // The steps of GetNextQuestionIds.
    bool BeginPage(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    bool ChoosePageQuestions(CqThreadedQuestionPtrArray& candidates, CqQuestionPtrArray*& pLanguageQuestions,
                             CqStatus& status);
    void FillPage(const CqThreadedQuestionPtrArray& candidates, const CqQuestionPtrArray* pLanguageQuestions);
    void HandOutPageIds(const int32_t** ppIds, int32_t* pcIds);
    bool IsPageAnsweredBefore();
    void EndPage(bool bResult, const CqStatus& status);
    void ExpandTopQSetGroups();
    void RecordQSetEncounterInfo(int32_t id);
    void ApplyDetailLevelFilter(CqThreadedQuestionPtrArray& candidates, const CqQSet* pQSet);

private:
    friend class CqSession;
    friend class CqSessionQuestions;

    CqSession& m_session;
    // The ids handed out for the last page built; kept until the next build.
    std::vector<int32_t> m_arrQuestionIdsOut;
    // The candidates of the page being built (not owned), kept so that their
    // buffer serves every page; dead once the page is filled.
    CqThreadedQuestionPtrArray m_arrCandidates;
};
