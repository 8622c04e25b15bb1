#pragma once
// One snapshot of the interview's position, taken each time a page is
// built, and the session's undo stack of them. An undo goes back to the
// snapshot of the page before the current one: to-do list, the lengths of
// the answered and done lists and of the result items, the questionnaire
// queue, and the complaints when they had changed. The to-do list and the
// queue share what they hold with the session's own until either changes,
// so a snapshot costs the same whatever their length.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CObject.h"
#include "model/CqComplaint.h"
#include "interview/CqQSetStack.h"
#include "interview/CqQuestionnaireQueue.h"
#include "model/CqTypedPtrArray.h"

class CArchive;

class CqUndoSnapshot : public CObject {
    DECLARE_SERIAL(CqUndoSnapshot)
public:
    static constexpr uint32_t kSchema = 1;

    CqUndoSnapshot();
    CqUndoSnapshot(const CqUndoSnapshot&) = delete;
    ~CqUndoSnapshot() override;
    // The to-do list's entries and the four counts; the queue, the queue
    // item and the complaint copy stay the target's.
    virtual CqUndoSnapshot& operator=(const CqUndoSnapshot& other);

    // Only the schema word: the session-state archive writes the to-do list
    // and the counts itself. Reading takes one word, whatever it holds.
    void Serialize(CArchive& ar) override;

    // The question sets belong to the knowledge base; never owned here.
    CqQSetStack m_arrToDoQSets;
    int32_t m_cAnsweredQuestions = 0;
    int32_t m_cAnsweredAnswers = 0;
    int32_t m_cDoneQSets = 0;
    int32_t m_cResultItems = 0;
    CqQuestionnaireQueueItem m_queueItem;
    CqQuestionnaireQueue m_queue;
    // Null unless the complaints were copied with this snapshot.
    std::unique_ptr<std::vector<CqComplaint>> m_pComplaints;
};

// The undo stack; owns its snapshots unless told otherwise. Stored form:
// version 1, owns flag, count, the snapshots as object references; reading
// appends to the snapshots held.
class CqUndoSnapshotStack : public CqTypedPtrArray<CqUndoSnapshot, false> {
    DECLARE_SERIAL(CqUndoSnapshotStack)
public:
    CqUndoSnapshotStack() = default;
    ~CqUndoSnapshotStack() override;

    void Push(CqUndoSnapshot* p) { Add(p); }
    // Removes the last snapshot and hands it to the caller; null when empty.
    CqUndoSnapshot* Pop();
    // Null when empty.
    CqUndoSnapshot* Top() const { return m_arr.empty() ? nullptr : m_arr.back(); }
    // Deletes every snapshot whatever the owns flag.
    void DeleteAll() { RemoveAllAndDelete(); }

    void Serialize(CArchive& ar) override;
};

// Registers the snapshot classes for reading by name. Safe to call more
// than once.
void RegisterUndoSnapshotClasses();
