#include "platform/CLoadedObjects.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/CObject.h"

namespace {

// Every record alive, so that a deleted object leaves their live sets. The
// count spares every other deletion the lock.
struct Registry {
    std::mutex mutex;
    std::vector<CLoadedObjects*> records;
    std::atomic<size_t> nRecords{0};
};

// Built before any code runs, and a library unloaded with it frees it.
constinit Registry g_registry;

Registry& GetRegistry()
{
    return g_registry;
}

}  // namespace

CLoadedObjects::CLoadedObjects()
{
    Registry& reg = GetRegistry();
    std::lock_guard lock(reg.mutex);
    reg.records.push_back(this);
    reg.nRecords.store(reg.records.size(), std::memory_order_release);
}

CLoadedObjects::~CLoadedObjects()
{
    Registry& reg = GetRegistry();
    std::lock_guard lock(reg.mutex);
    std::erase(reg.records, this);
    reg.nRecords.store(reg.records.size(), std::memory_order_release);
}

size_t CLoadedObjects::Add(CObject* p)
{
    std::lock_guard lock(GetRegistry().mutex);
    const size_t nPlace = m_created.size();
    m_created.push_back(p);
    try {
        // Room for every completion ahead, so Completed never allocates.
        if (m_completed.capacity() < m_created.size())
            m_completed.reserve(m_created.capacity());
        m_live.insert_or_assign(p, nPlace);
    } catch (...) {
        m_created.pop_back();
        throw;
    }
    return nPlace;
}

void CLoadedObjects::Completed(size_t nPlace) noexcept
{
    std::lock_guard lock(GetRegistry().mutex);
    m_completed.push_back(nPlace);
}

bool CLoadedObjects::IsAlive(const CObject* p, size_t nPlace) const
{
    std::lock_guard lock(GetRegistry().mutex);
    auto it = m_live.find(p);
    return it != m_live.end() && it->second == nPlace;
}

void CLoadedObjects::NoteObjectDeleted(const CObject* p) noexcept
{
    Registry& reg = GetRegistry();
    if (reg.nRecords.load(std::memory_order_acquire) == 0)
        return;
    std::lock_guard lock(reg.mutex);
    for (CLoadedObjects* pRecord : reg.records)
        pRecord->m_live.erase(p);
}

void CLoadedObjects::FreeAll(const std::function<void()>& dropOwners)
{
    Registry& reg = GetRegistry();
    struct Forget {
        CLoadedObjects& record;
        Registry& reg;
        ~Forget()
        {
            std::lock_guard lock(reg.mutex);
            record.m_created.clear();
            record.m_completed.clear();
            record.m_live.clear();
        }
    } forget{*this, reg};
    dropOwners();
    // Last read whole first; then, should any be left, in creation order.
    std::vector<size_t> order(m_completed.rbegin(), m_completed.rend());
    for (size_t i = 0; i < m_created.size(); ++i)
        order.push_back(i);
    for (size_t i : order) {
        CObject* p = m_created[i];
        {
            std::lock_guard lock(reg.mutex);
            auto it = m_live.find(p);
            if (it == m_live.end() || it->second != i)
                continue;  // its owner took it along, or it went before
        }
        delete p;  // leaves the live set as it goes
    }
}
