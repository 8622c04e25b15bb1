/*
 * Keeps the to-do stack in a bottom chain, a prefix of a shared array and a top chain. Add,
 * RemoveLast and InsertAt at 0 touch only the end of one chain. Any other change goes through
 * TakeAll, which flattens the three parts into one vector from bottom to top, and then through
 * Rebase, which stores that vector as a new shared array and empties both chains. Each insertion
 * and removal ends in Entered or Left, which keep the lazily built id index and the marked count
 * in step with the content.
 */
#include "interview/CqQSetStack.h"

#include <algorithm>
#include <stdexcept>

#include "model/CqQSet.h"

CqQSetStack::Link::~Link()
{
    // Each link's successor is taken out before the link is released, so no link destructor ever
    // calls another. A chain of thousands of links is freed in this loop rather than on the call
    // stack.
    Chain next = std::move(pNext);
    // A link nobody else holds goes here, after its own successor was taken
    // out of it; the first shared one stays.
    while (next && next.use_count() == 1)
        next = std::move(next->pNext);
}

CqQSetStack::CqQSetStack(const CqQSetStack& other)
    : m_pBottom(other.m_pBottom),
      m_nBottom(other.m_nBottom),
      m_pBase(other.m_pBase),
      m_nBase(other.m_nBase),
      m_pTop(other.m_pTop),
      m_nTop(other.m_nTop),
      m_pfnMarked(other.m_pfnMarked),
      m_pMarkerContext(other.m_pMarkerContext),
      m_nMarked(other.m_nMarked)
{
}

CqQSetStack& CqQSetStack::operator=(const CqQSetStack& other)
{
    if (this != &other) {
        m_pBottom = other.m_pBottom;
        m_nBottom = other.m_nBottom;
        m_pBase = other.m_pBase;
        m_nBase = other.m_nBase;
        m_pTop = other.m_pTop;
        m_nTop = other.m_nTop;
        m_pfnMarked = other.m_pfnMarked;
        m_pMarkerContext = other.m_pMarkerContext;
        m_nMarked = other.m_nMarked;
        // The index described the old content, so it is dropped here and Lookup rebuilds it for
        // this list.
        m_pIndex.reset();
    }
    return *this;
}

std::vector<CqQSet*> CqQSetStack::GetElements() const
{
    return TakeAll();
}

CqQSetStack::Array CqQSetStack::TakeAll() const
{
    Array all;
    all.reserve(static_cast<size_t>(GetSize()));
    for (const Link* p = m_pBottom.get(); p != nullptr; p = p->pNext.get())
        all.push_back(p->p);
    // The shared array may hold more entries than this list uses, because RemoveLast only shortens
    // m_nBase. Entries past m_nBase belong to other copies.
    if (m_nBase > 0)
        all.insert(all.end(), m_pBase->begin(), m_pBase->begin() + static_cast<std::ptrdiff_t>(m_nBase));
    const size_t nBelowTop = all.size();
    for (const Link* p = m_pTop.get(); p != nullptr; p = p->pNext.get())
        all.push_back(p->p);
    // The top chain runs top first, so its part is reversed to run bottom to top. With bottom A,
    // base B C, then Add(E) and Add(D), the walk gives A B C D E and the reverse gives A B C E D,
    // with D last.
    std::reverse(all.begin() + static_cast<std::ptrdiff_t>(nBelowTop), all.end());
    return all;
}

void CqQSetStack::Rebase(Array&& all)
{
    m_pBottom.reset();
    m_nBottom = 0;
    m_pTop.reset();
    m_nTop = 0;
    m_nBase = all.size();
    m_pBase = std::make_shared<const Array>(std::move(all));
}

void CqQSetStack::Entered(CqQSet* p)
{
    if (m_pIndex && p != nullptr)
        (*m_pIndex)[p->GetId()] = p;
    if (IsMarked(p))
        ++m_nMarked;
}

void CqQSetStack::Left(CqQSet* p)
{
    if (m_pIndex && p != nullptr)
        m_pIndex->erase(p->GetId());
    if (IsMarked(p))
        --m_nMarked;
}

void CqQSetStack::SetMarker(Marker pfnMarked, const void* pContext)
{
    m_pfnMarked = pfnMarked;
    m_pMarkerContext = pContext;
    m_nMarked = 0;
    if (m_pfnMarked != nullptr)
        for (const CqQSet* p : TakeAll())
            if (IsMarked(p))
                ++m_nMarked;
}

void CqQSetStack::Add(CqQSet* p)
{
    m_pTop = std::make_shared<const Link>(p, std::move(m_pTop));
    ++m_nTop;
    Entered(p);
}

void CqQSetStack::InsertAt(int32_t nIndex, CqQSet* p)
{
    if (nIndex < 0)
        throw std::out_of_range("CqQSetStack::InsertAt");
    if (nIndex == 0) {
        m_pBottom = std::make_shared<const Link>(p, std::move(m_pBottom));
        ++m_nBottom;
    } else if (nIndex == GetSize()) {
        Add(p);
        return;
    } else {
        Array all = TakeAll();
        // With size 3 and nIndex 5, the vector grows to five with two nulls and p goes in at 5,
        // giving six entries. The nulls are neither indexed nor counted.
        if (static_cast<size_t>(nIndex) > all.size())
            all.resize(static_cast<size_t>(nIndex), nullptr);
        all.insert(all.begin() + nIndex, p);
        Rebase(std::move(all));
    }
    Entered(p);
}

void CqQSetStack::RemoveAt(int32_t nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        throw std::out_of_range("CqQSetStack::RemoveAt");
    // The top entry is popped without a rebuild.
    if (nIndex == GetSize() - 1) {
        RemoveLast();
        return;
    }
    Array all = TakeAll();
    CqQSet* p = all[static_cast<size_t>(nIndex)];
    all.erase(all.begin() + nIndex);
    Rebase(std::move(all));
    Left(p);
}

CqQSet* CqQSetStack::GetLast() const
{
    if (m_pTop)
        return m_pTop->p;
    if (m_nBase > 0)
        return (*m_pBase)[m_nBase - 1];
    const Link* pLast = m_pBottom.get();
    while (pLast != nullptr && pLast->pNext)
        pLast = pLast->pNext.get();
    return pLast != nullptr ? pLast->p : nullptr;
}

CqQSet* CqQSetStack::RemoveLast()
{
    CqQSet* p = nullptr;
    if (m_pTop) {
        p = m_pTop->p;
        m_pTop = m_pTop->pNext;
        --m_nTop;
    } else {
        // The sets put below become the array once nothing is above them.
        if (m_nBase == 0 && m_nBottom > 0)
            Rebase(TakeAll());
        if (m_nBase == 0)
            return nullptr;
        // The array itself stays as it is, so a copy that still uses this entry keeps it.
        p = (*m_pBase)[--m_nBase];
    }
    Left(p);
    return p;
}

void CqQSetStack::RemoveAll()
{
    m_pBottom.reset();
    m_nBottom = 0;
    m_pBase.reset();
    m_nBase = 0;
    m_pTop.reset();
    m_nTop = 0;
    m_nMarked = 0;
    if (m_pIndex)
        m_pIndex->clear();
}

CqQSet* CqQSetStack::Lookup(int32_t id) const
{
    if (!m_pIndex) {
        auto pIndex = std::make_unique<std::unordered_map<int32_t, CqQSet*>>();
        // The index is built from bottom to top, so for a repeated id the entry nearer the top
        // wins.
        for (CqQSet* p : TakeAll())
            if (p != nullptr)
                (*pIndex)[p->GetId()] = p;
        m_pIndex = std::move(pIndex);
    }
    auto it = m_pIndex->find(id);
    return it == m_pIndex->end() ? nullptr : it->second;
}
