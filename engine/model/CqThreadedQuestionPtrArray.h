#pragma once
// The entries of one thread, indexed by entry id; also the session's list
// type for pages and answered questions (then not owning).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CMap.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqTypedPtrArray.h"

class CqPatientAttributes;
class CqQuestion;
class CqStatus;

class CqThreadedQuestionPtrArray : public CqTypedPtrArray<CqThreadedQuestion> {
    DECLARE_SERIAL(CqThreadedQuestionPtrArray)
public:
    using Base = CqTypedPtrArray<CqThreadedQuestion>;
    using Base::Lookup;

    CqThreadedQuestionPtrArray() = default;
    ~CqThreadedQuestionPtrArray() override;

    // Deletes every entry whatever the owns flag, then empties the array.
    void DeleteAll() { RemoveAllAndDelete(); }

    // FALSE and null when absent or when ppEntry is null.
    bool Lookup(int32_t id, CqThreadedQuestion** ppEntry) const;
    // bByQuestionId: the first non-null entry with the same question id as
    // the given non-null entry (entries without a question share id -1);
    // otherwise the position of the same pointer. -1 when none.
    int32_t IndexOf(const CqThreadedQuestion* pEntry, bool bByQuestionId) const;
    // The first entry whose question has the id; -1 when none.
    int32_t FindQuestion(int32_t idQuestion) const;
    // Every position whose question has the id, in order.
    void FindAllQuestions(int32_t idQuestion, std::vector<uint32_t>& positions) const;
    // The first entry whose question equals the given one by content.
    int32_t FindEqualQuestion(const CqQuestion& question) const;

    // Puts the entries whose question applies to the patient into arrOut, a
    // view that shares them. Always TRUE.
    bool FilterForPatient(const CqPatientAttributes& patient, CqThreadedQuestionPtrArray& arrOut,
                          CqStatus& status) const;

    // The question id of every entry (-1 for an entry without a question),
    // in a buffer the array owns until the next call, FreeQuestionIds or its
    // destruction. An empty array gives 0 and null and keeps the buffer
    // handed out before.
    bool GetQuestionIds(int32_t& nCount, int32_t*& pIds, CqStatus& status);
    bool FreeQuestionIds(CqStatus& status);

    // Replaces the content by the other array's pointers, in order, as a
    // view: the entries stay the other array's. Entries this array owned
    // and the other does not hold are deleted first.
    void CopyPointers(const CqThreadedQuestionPtrArray& other);

    // Stored with the owns flag; reading replaces the content and places
    // each entry at its position. An owning thread that names one entry
    // twice fails the read (it would delete it twice).
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<int32_t[]> m_pQuestionIds;
};
