#pragma once
// Encounter id to session, each operation under the map's own lock. The map
// does not own its sessions: keeping a session alive while it is used is the
// engine's part.
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/CObject.h"
#include "interview/CqEncounterRecords.h"

class CqSession;
class CqStatus;

class CqMapEncounterIdToSessionObject : public CObject {
    DECLARE_DYNAMIC(CqMapEncounterIdToSessionObject)
public:
    CqMapEncounterIdToSessionObject() = default;
    ~CqMapEncounterIdToSessionObject() override;
    CqMapEncounterIdToSessionObject(const CqMapEncounterIdToSessionObject&) = delete;
    CqMapEncounterIdToSessionObject& operator=(const CqMapEncounterIdToSessionObject&) = delete;

    // Keys that differ only in letter case are the same entry.
    void SetAt(const CqEncounterId& key, CqSession* pSession);
    bool Lookup(const CqEncounterId& key, CqSession*& pSession) const;
    // FALSE with 232 when the key is absent or holds a null session (the
    // entry then stays).
    bool RemoveKey(const CqEncounterId& key, CqStatus& status);
    void RemoveAll();
    int32_t GetCount() const;

private:
    using Key = std::pair<std::string, std::string>;
    static Key MakeKey(const CqEncounterId& id);

    mutable std::mutex m_mutex;
    std::map<Key, CqSession*> m_map;
};
