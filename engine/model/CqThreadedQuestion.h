#pragma once
// One entry of a question set's thread: a question of the knowledge base
// with what belongs to its place in this set (entry id, always-ask flag,
// follow-up question set, detail level). Neither the question nor the
// follow-up set is owned.
#include <atomic>
#include <cstdint>

#include "platform/CMap.h"
#include "platform/CObject.h"

class CqPatientAttributes;
class CqQSet;
class CqQuestion;

class CqThreadedQuestion : public CObject {
    DECLARE_SERIAL(CqThreadedQuestion)
public:
    static constexpr uint32_t kVersion = 2;

    // Scale-code cache states.
    static constexpr int32_t kScaleCodeUnknown = -1;

    CqThreadedQuestion() = default;
    CqThreadedQuestion(const CqThreadedQuestion& other);
    ~CqThreadedQuestion() override;
    CqThreadedQuestion& operator=(const CqThreadedQuestion& other);

    // All six fields, the cache state too.
    void Copy(const CqThreadedQuestion& other);
    // The cache state is left as it is.
    void Set(int32_t id, CqQuestion* pQuestion, CqQSet* pFollowupQSet, int32_t bAlwaysAsk, int32_t nDetailLevel);

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    CqQuestion* GetQuestion() const { return m_pQuestion; }
    void SetQuestion(CqQuestion* pQuestion) { m_pQuestion = pQuestion; }
    // -1 without a question.
    int32_t GetQuestionId() const;
    int32_t IsAlwaysAsk() const { return m_bAlwaysAsk; }
    void SetAlwaysAsk(int32_t bAlwaysAsk) { m_bAlwaysAsk = bAlwaysAsk; }
    CqQSet* GetFollowupQSet() const { return m_pFollowupQSet; }
    void SetFollowupQSet(CqQSet* pQSet) { m_pFollowupQSet = pQSet; }
    int32_t GetDetailLevel() const { return m_nDetailLevel; }
    void SetDetailLevel(int32_t nLevel) { m_nDetailLevel = nLevel; }

    // The scale-code cache: -1 not yet known, 0 no, 1 yes. Sessions on
    // several threads may fill it at once, hence atomic.
    int32_t GetScaleCodeState() const { return m_nScaleCodeState.load(std::memory_order_relaxed); }
    void SetScaleCodeState(int32_t nState) const { m_nScaleCodeState.store(nState, std::memory_order_relaxed); }

    // FALSE without a question, else the question's gender and age filter.
    bool IsApplicable(const CqPatientAttributes& patient) const;
    // The question becomes the map's value for it, or null.
    void RemapQuestion(const CMap<void*, void*, void*, void*>& mapPointers);

    // Version 2: id, question and follow-up set as object references,
    // always-ask flag, detail level. Reads versions 1 (no detail level) and
    // 2; any other version fails with CArchiveException(badSchema). A failed
    // read leaves the entry as it was.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    CqQuestion* m_pQuestion = nullptr;
    int32_t m_bAlwaysAsk = 1;
    CqQSet* m_pFollowupQSet = nullptr;
    int32_t m_nDetailLevel = 1;
    mutable std::atomic<int32_t> m_nScaleCodeState{kScaleCodeUnknown};
};
