#pragma once
// A session's to-do list of question sets: a stack whose end (the top) is
// asked next, with sets also put below everything ("ask last"). Copies
// share their content and a change copies only what it touches, so the
// undo snapshot of every page costs the same however long the list is.
//
// The list is three parts, bottom to top: the sets put below since the last
// rebuild (a shared chain, bottom first), a shared array of which the list
// uses the first m_nBase entries, and the sets pushed on top since (a shared
// chain, top first). Pushing and popping at either end allocates at most
// one link; a pop from an empty top part takes the array's last entry; a
// change in the middle rebuilds the array. A copy never copies an element.
//
// Lookup by id works as the indexed arrays' index does (the set entered
// last under an id; removing a set removes its id). The index belongs to
// one list and is built on the first look-up after a copy.
//
// A marker picks the sets a caller must look at whenever the list changes
// (the session: sets with a namespace and group placeholders); the list
// counts them, so that caller can skip a walk over a list without any.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CqQSet;

class CqQSetStack {
public:
    CqQSetStack() = default;
    CqQSetStack(const CqQSetStack& other);
    CqQSetStack& operator=(const CqQSetStack& other);
    CqQSetStack(CqQSetStack&&) noexcept = default;
    CqQSetStack& operator=(CqQSetStack&&) noexcept = default;
    ~CqQSetStack() = default;

    int32_t GetSize() const { return static_cast<int32_t>(m_nBottom + m_nBase + m_nTop); }
    bool IsEmpty() const { return GetSize() == 0; }
    // The sets from the bottom to the top (the one asked next last).
    std::vector<CqQSet*> GetElements() const;

    // Pushes on top: asked next.
    void Add(CqQSet* p);
    // Inserts before position nIndex (0: below everything, asked last); a
    // position beyond the end grows the list with null entries first.
    void InsertAt(int32_t nIndex, CqQSet* p);
    // Removes one entry (never deletes); throws std::out_of_range for a
    // position outside the list.
    void RemoveAt(int32_t nIndex);
    // The top, or null when empty.
    CqQSet* GetLast() const;
    // Removes and returns the top; null when empty.
    CqQSet* RemoveLast();
    void RemoveAll();

    // The set entered last under the id, or null.
    CqQSet* Lookup(int32_t id) const;

    // pfnMarked(p, pContext) tells a marked set; it must give the same answer
    // for a set as long as this list or a copy of it lives. Counts anew.
    using Marker = bool (*)(const CqQSet* p, const void* pContext);
    void SetMarker(Marker pfnMarked, const void* pContext);
    const void* GetMarkerContext() const { return m_pMarkerContext; }
    // The marked sets in the list (0 without a marker).
    int32_t GetMarkedCount() const { return static_cast<int32_t>(m_nMarked); }

private:
    struct Link {
        Link(CqQSet* pSet, std::shared_ptr<const Link> pNextLink) : p(pSet), pNext(std::move(pNextLink)) {}
        // Frees the chain behind it link by link, never by recursion.
        ~Link();
        CqQSet* p;
        mutable std::shared_ptr<const Link> pNext;
    };
    using Chain = std::shared_ptr<const Link>;
    using Array = std::vector<CqQSet*>;

    // Makes the whole list one array of its own (no chains) and hands it
    // over for a change; Rebase takes it back.
    Array TakeAll() const;
    void Rebase(Array&& all);
    // Keep the index and the marked count up to date.
    void Entered(CqQSet* p);
    void Left(CqQSet* p);
    bool IsMarked(const CqQSet* p) const
    {
        return m_pfnMarked != nullptr && p != nullptr && m_pfnMarked(p, m_pMarkerContext);
    }

    Chain m_pBottom;  // bottom first
    size_t m_nBottom = 0;
    std::shared_ptr<const Array> m_pBase;
    size_t m_nBase = 0;
    Chain m_pTop;  // top first
    size_t m_nTop = 0;
    Marker m_pfnMarked = nullptr;
    const void* m_pMarkerContext = nullptr;
    size_t m_nMarked = 0;
    // Id to set, once a look-up asked for it; kept up to date from then on.
    mutable std::unique_ptr<std::unordered_map<int32_t, CqQSet*>> m_pIndex;
};
