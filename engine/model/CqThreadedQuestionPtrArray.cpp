/*
 * An indexed array of thread entries. It offers lookup by entry id through the index, and scans by
 * question id, by pointer or by question content. It can filter for a patient into another array,
 * hand out a question-id buffer that the array keeps until it is replaced or freed, and copy
 * another array's pointers as a view. Reading uses the owned form, but places each entry at its
 * position instead of appending.
 */
#include "model/CqThreadedQuestionPtrArray.h"

#include <algorithm>

#include "model/CqOwnedElementsRead.h"
#include "model/CqQuestion.h"
#include "services/CqStatus.h"

IMPLEMENT_SERIAL(CqThreadedQuestionPtrArray, CObject, CqThreadedQuestionPtrArray::kArrayVersion)

CqThreadedQuestionPtrArray::~CqThreadedQuestionPtrArray() = default;

bool CqThreadedQuestionPtrArray::Lookup(int32_t id, CqThreadedQuestion** ppEntry) const
{
    // A null out pointer returns false without any lookup.
    if (ppEntry == nullptr)
        return false;
    CqThreadedQuestion* p = nullptr;
    const bool bFound = Base::Lookup(id, p);
    *ppEntry = p;
    return bFound;
}

int32_t CqThreadedQuestionPtrArray::IndexOf(const CqThreadedQuestion* pEntry, bool bByQuestionId) const
{
    if (bByQuestionId) {
        if (pEntry == nullptr)
            return -1;
        // A given entry without a question has id -1, so it matches the first entry that also
        // lacks one.
        const int32_t idQuestion = pEntry->GetQuestionId();
        for (size_t i = 0; i < m_arr.size(); ++i)
            if (m_arr[i] != nullptr && m_arr[i]->GetQuestionId() == idQuestion)
                return static_cast<int32_t>(i);
        return -1;
    }
    // This compares pointer identity only.
    auto it = std::find(m_arr.begin(), m_arr.end(), pEntry);
    return it == m_arr.end() ? -1 : static_cast<int32_t>(it - m_arr.begin());
}

int32_t CqThreadedQuestionPtrArray::FindQuestion(int32_t idQuestion) const
{
    // Unlike IndexOf, entries without a question are skipped, so -1 never matches them.
    for (size_t i = 0; i < m_arr.size(); ++i)
        if (m_arr[i] != nullptr && m_arr[i]->GetQuestion() != nullptr && m_arr[i]->GetQuestionId() == idQuestion)
            return static_cast<int32_t>(i);
    return -1;
}

void CqThreadedQuestionPtrArray::FindAllQuestions(int32_t idQuestion, std::vector<uint32_t>& positions) const
{
    positions.clear();
    for (size_t i = 0; i < m_arr.size(); ++i)
        if (m_arr[i] != nullptr && m_arr[i]->GetQuestion() != nullptr && m_arr[i]->GetQuestionId() == idQuestion)
            positions.push_back(static_cast<uint32_t>(i));
}

int32_t CqThreadedQuestionPtrArray::FindEqualQuestion(const CqQuestion& question) const
{
    for (size_t i = 0; i < m_arr.size(); ++i) {
        const CqThreadedQuestion* p = m_arr[i];
        // Uses the question's own IsEqual comparison, not pointer identity.
        if (p != nullptr && p->GetQuestion() != nullptr && p->GetQuestion()->IsEqual(question))
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool CqThreadedQuestionPtrArray::FilterForPatient(const CqPatientAttributes& patient,
                                                  CqThreadedQuestionPtrArray& arrOut, CqStatus& status) const
{
    status.Reset();
    // Filtering into itself would drop the entries being walked: only then
    // are they copied first.
    std::vector<CqThreadedQuestion*> own;
    // When arrOut is this array, RemoveAll would clear the vector being walked, so the pointers
    // are copied first.
    if (&arrOut == this)
        own = m_arr;
    const std::vector<CqThreadedQuestion*>& entries = &arrOut == this ? own : m_arr;
    // Entries are dropped from arrOut without being deleted, and its owns flag is not changed
    // here.
    arrOut.RemoveAll();
    for (CqThreadedQuestion* p : entries)
        if (p != nullptr && p->IsApplicable(patient))
            arrOut.Add(p);
    return true;
}

bool CqThreadedQuestionPtrArray::GetQuestionIds(int32_t& nCount, int32_t*& pIds, CqStatus& status)
{
    status.Reset();
    nCount = 0;
    pIds = nullptr;
    // An early return leaves any buffer handed out earlier alive.
    if (m_arr.empty())
        return true;
    const size_t n = m_arr.size();
    auto ids = std::make_unique<int32_t[]>(n);
    for (size_t i = 0; i < n; ++i)
        ids[i] = m_arr[i] != nullptr ? m_arr[i]->GetQuestionId() : -1;
    // Replacing the member frees the previous buffer, so a pointer handed out earlier becomes
    // invalid.
    m_pQuestionIds = std::move(ids);
    nCount = static_cast<int32_t>(n);
    pIds = m_pQuestionIds.get();
    return true;
}

bool CqThreadedQuestionPtrArray::FreeQuestionIds(CqStatus& status)
{
    status.Reset();
    m_pQuestionIds.reset();
    return true;
}

void CqThreadedQuestionPtrArray::CopyPointers(const CqThreadedQuestionPtrArray& other)
{
    // Without this check, the swap below would empty the source array as well.
    if (&other == this)
        return;
    std::vector<CqThreadedQuestion*> old;
    old.swap(m_arr);
    m_mapIndex.clear();
    // Owned entries that the other array also holds are kept, so the view still points at live
    // objects.
    if (m_bOwnsElements) {
        for (CqThreadedQuestion*& p : old)
            if (std::find(other.m_arr.begin(), other.m_arr.end(), p) == other.m_arr.end())
                delete p;
    }
    // The array stops owning before taking the other's pointers, so its destructor never deletes
    // them.
    m_bOwnsElements = false;
    for (CqThreadedQuestion* p : other.m_arr)
        Add(p);
}

void CqThreadedQuestionPtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        SerializeOwnedForm(ar);
        return;
    }
    ReadVersion(ar);
    uint32_t nFlag = 0;
    ar >> nFlag;
    // Any flag other than 1 reads as not owning.
    const bool bOwns = nFlag == 1;
    // An object reference takes at least its 16-bit tag.
    const uint32_t n = ReadElementCount(ar, 2);
    // The held list is empty, so no current entry counts as already present.
    std::vector<CqThreadedQuestion*> read = vexa::ReadOwnedElements<CqThreadedQuestion>(ar, n, bOwns, {});
    // An owning array deletes its old entries here, except those the read brought back by
    // reference.
    ClearForReplace(read);
    // SetSize and then SetAt place each entry at its stored position and index it; a later entry
    // with an equal id takes over the index.
    SetSize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        SetAt(static_cast<int32_t>(i), read[i]);
    // The owns flag is set last, only after every step of the read has succeeded.
    m_bOwnsElements = bOwns;
}
