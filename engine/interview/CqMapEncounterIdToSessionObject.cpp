#include "interview/CqMapEncounterIdToSessionObject.h"

#include "services/CqStatus.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"

IMPLEMENT_DYNAMIC(CqMapEncounterIdToSessionObject, CObject)

CqMapEncounterIdToSessionObject::~CqMapEncounterIdToSessionObject()
{
    RemoveAll();
}

CqMapEncounterIdToSessionObject::Key CqMapEncounterIdToSessionObject::MakeKey(const CqEncounterId& id)
{
    // The two parts stay apart: "a/b" + "c" and "a" + "b/c" are different
    // encounters although their key texts read the same.
    return {vexa::MakeLower(id.GetDomain()), vexa::MakeLower(id.GetEncounterId())};
}

// Every logon and logoff of every thread passes through this lock: keys and
// entries are built and freed outside it, so it is held only for the tree
// walk.
void CqMapEncounterIdToSessionObject::SetAt(const CqEncounterId& key, CqSession* pSession)
{
    std::map<Key, CqSession*> single;
    single.emplace(MakeKey(key), pSession);
    std::map<Key, CqSession*>::insert_return_type result;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        result = m_map.insert(single.extract(single.begin()));
        if (!result.inserted)
            result.position->second = pSession;
    }
}

bool CqMapEncounterIdToSessionObject::Lookup(const CqEncounterId& key, CqSession*& pSession) const
{
    const Key wanted = MakeKey(key);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_map.find(wanted);
    if (found == m_map.end())
        return false;
    pSession = found->second;
    return true;
}

bool CqMapEncounterIdToSessionObject::RemoveKey(const CqEncounterId& key, CqStatus& status)
{
    status.Reset();
    const Key wanted = MakeKey(key);
    std::map<Key, CqSession*>::node_type removed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_map.find(wanted);
        if (found == m_map.end() || found->second == nullptr) {
            status.SetErc(VEXA_ERC_NO_SUCH_ENCOUNTER);
            return false;
        }
        removed = m_map.extract(found);
    }
    return true;
}

void CqMapEncounterIdToSessionObject::RemoveAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_map.clear();
}

int32_t CqMapEncounterIdToSessionObject::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int32_t>(m_map.size());
}
