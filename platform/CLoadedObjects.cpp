#include "platform/CLoadedObjects.h"

#include "platform/CObject.h"
#include "platform/Prefetch.h"

CLoadedObjects::~CLoadedObjects()
{
    Release();
}

size_t CLoadedObjects::Add(CObject* p)
{
    const size_t nPlace = m_created.size();
    m_created.push_back(p);
    try {
        // Room for every completion ahead, so Completed never allocates.
        m_completed.reserve(m_created.size());
        m_alive.push_back(1);
    } catch (...) {
        m_created.pop_back();
        throw;
    }
    p->m_pLoadedFlag = &m_alive.back();
    return nPlace;
}

void CLoadedObjects::Completed(size_t nPlace) noexcept
{
    m_completed.push_back(nPlace);
}

void CLoadedObjects::Release() noexcept
{
    // Each live object is written once more, in load order but scattered
    // in memory: asked for a few places ahead so the writes overlap.
    constexpr size_t kAhead = 16;
    const size_t n = m_created.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            vexa::Prefetch(m_created[i + kAhead]);
        if (m_alive[i] != 0)
            m_created[i]->m_pLoadedFlag = nullptr;
    }
    m_created.clear();
    m_completed.clear();
    m_alive.clear();
}

void CLoadedObjects::FreeAll(const std::function<void()>& dropOwners)
{
    struct Forget {
        CLoadedObjects& record;
        ~Forget() { record.Release(); }
    } forget{*this};
    dropOwners();
    // Last read whole first; then, should any be left, in creation order.
    std::vector<size_t> order;
    order.reserve(m_completed.size() + m_created.size());
    for (size_t i = m_completed.size(); i-- > 0;)
        order.push_back(m_completed[i]);
    for (size_t i = 0; i < m_created.size(); ++i)
        order.push_back(i);
    for (size_t i : order)
        if (m_alive[i] != 0)
            delete m_created[i];  // clears its flag as it goes
}
