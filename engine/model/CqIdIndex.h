#pragma once
// The id index of the typed pointer arrays: id to element. The knowledge
// base's arrays enter every element as they load, and pages build their
// question lists element by element.
//
// Ids are mostly handed out in runs. While the ids entered stay dense (their
// span at most four times the number entered, plus a little), the index is a
// plain array from the lowest id: an array loading in id order fills it in
// order and a look-up reads one slot. The first id far outside the run turns
// it into a hash table (open addressing, one slot array) for good, until
// clear().
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Prefetch.h"

template <class T>
class CqIdIndex {
public:
    // The element of the id, or null.
    T* Find(int32_t id) const
    {
        if (m_bDirect) {
            const uint64_t i = Offset(id);
            return i < m_direct.size() ? m_direct[i] : nullptr;
        }
        if (m_nLive == 0)
            return nullptr;
        for (size_t i = Home(id);; i = (i + 1) & m_nMask) {
            const Slot& slot = m_slots[i];
            if (slot.state == kEmpty)
                return nullptr;
            if (slot.state == kLive && slot.id == id)
                return slot.p;
        }
    }
    // A cache hint ahead of entering or finding the id.
    void Prefetch(int32_t id) const
    {
        if (m_bDirect) {
            const uint64_t i = Offset(id);
            if (i < m_direct.size())
                vexa::Prefetch(&m_direct[i]);
        } else if (!m_slots.empty()) {
            vexa::Prefetch(&m_slots[Home(id)]);
        }
    }

    // Elements are never null: a present id has a non-null element.
    bool contains(int32_t id) const { return Find(id) != nullptr; }

    // Enters or replaces the element of the id; a null element removes it.
    void Set(int32_t id, T* p)
    {
        if (p == nullptr) {
            Erase(id);
            return;
        }
        if (m_bDirect && SetDirect(id, p))
            return;
        SetHashed(id, p);
    }

    void Erase(int32_t id)
    {
        if (m_nLive == 0)
            return;
        if (m_bDirect) {
            const uint64_t i = Offset(id);
            if (i < m_direct.size() && m_direct[i] != nullptr) {
                m_direct[i] = nullptr;
                --m_nLive;
            }
            return;
        }
        for (size_t i = Home(id);; i = (i + 1) & m_nMask) {
            Slot& slot = m_slots[i];
            if (slot.state == kEmpty)
                return;
            if (slot.state == kLive && slot.id == id) {
                slot.state = kErased;
                slot.p = nullptr;
                --m_nLive;
                return;
            }
        }
    }

    void clear()
    {
        m_bDirect = true;
        m_direct.clear();
        m_nBase = 0;
        m_slots.clear();
        m_nMask = 0;
        m_nUsed = 0;
        m_nLive = 0;
    }

    // Room for n elements without growing.
    void rehash(size_t n)
    {
        if (m_bDirect) {
            m_direct.reserve(n);
            return;
        }
        size_t nSlots = 8;
        while (nSlots * 3 < n * 4)
            nSlots *= 2;
        if (nSlots > m_slots.size())
            Resize(nSlots);
    }

    size_t size() const { return m_nLive; }

private:
    static constexpr uint8_t kEmpty = 0;
    static constexpr uint8_t kLive = 1;
    static constexpr uint8_t kErased = 2;
    struct Slot {
        int32_t id = 0;
        uint8_t state = kEmpty;
        T* p = nullptr;
    };
    // Free slots a run may hold beyond four per element.
    static constexpr uint64_t kDirectSlack = 64;

    // The id's place in the direct array; far out of range below the base.
    uint64_t Offset(int32_t id) const { return static_cast<uint64_t>(static_cast<int64_t>(id) - m_nBase); }

    // Whether the id went into the direct array; false when it would make
    // the run too sparse (the index is a hash table then).
    bool SetDirect(int32_t id, T* p)
    {
        if (m_nLive == 0) {
            m_direct.clear();
            m_nBase = id;
        }
        const uint64_t i = Offset(id);
        if (i < m_direct.size()) {
            if (m_direct[i] == nullptr)
                ++m_nLive;
            m_direct[i] = p;
            return true;
        }
        const uint64_t nLimit = 4 * (static_cast<uint64_t>(m_nLive) + 1) + kDirectSlack;
        if (static_cast<int64_t>(id) >= m_nBase) {
            if (i + 1 > nLimit) {
                ToHashed();
                return false;
            }
            m_direct.resize(i + 1);  // grows geometrically
        } else {
            // Below the base: room for as many again further down, so a run
            // entered in falling order does not move the array every time.
            const uint64_t nBelow = static_cast<uint64_t>(m_nBase - static_cast<int64_t>(id));
            const uint64_t nSpan = nBelow + m_direct.size();
            if (nSpan > nLimit) {
                ToHashed();
                return false;
            }
            const uint64_t nExtra = std::min<uint64_t>(m_direct.size(), nLimit - nSpan);
            m_direct.insert(m_direct.begin(), nBelow + nExtra, nullptr);
            m_nBase -= static_cast<int64_t>(nBelow + nExtra);
        }
        m_direct[Offset(id)] = p;
        ++m_nLive;
        return true;
    }

    // Moves the entries into the hash table.
    void ToHashed()
    {
        std::vector<T*> direct;
        direct.swap(m_direct);
        const int64_t nBase = m_nBase;
        const size_t nLive = m_nLive;
        m_bDirect = false;
        m_nLive = 0;
        rehash(nLive + 1);
        for (size_t i = 0; i < direct.size(); ++i)
            if (direct[i] != nullptr)
                SetHashed(static_cast<int32_t>(nBase + static_cast<int64_t>(i)), direct[i]);
    }

    void SetHashed(int32_t id, T* p)
    {
        if ((m_nUsed + 1) * 4 > m_slots.size() * 3)
            Grow();
        size_t iFree = SIZE_MAX;
        for (size_t i = Home(id);; i = (i + 1) & m_nMask) {
            Slot& slot = m_slots[i];
            if (slot.state == kLive && slot.id == id) {
                slot.p = p;
                return;
            }
            if (slot.state == kErased && iFree == SIZE_MAX)
                iFree = i;
            if (slot.state == kEmpty) {
                if (iFree == SIZE_MAX) {
                    iFree = i;
                    ++m_nUsed;
                }
                break;
            }
        }
        m_slots[iFree] = Slot{id, kLive, p};
        ++m_nLive;
    }

    // Ids are often consecutive: the multiplier spreads them over the table.
    size_t Home(int32_t id) const
    {
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> 32) &
               m_nMask;
    }

    void Grow() { Resize(m_nLive * 2 >= m_slots.size() ? (m_slots.empty() ? 8 : m_slots.size() * 2) : m_slots.size()); }

    void Resize(size_t nSlots)
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(nSlots, Slot{});
        m_nMask = nSlots - 1;
        m_nUsed = 0;
        m_nLive = 0;
        for (const Slot& slot : old)
            if (slot.state == kLive)
                SetHashed(slot.id, slot.p);
    }

    bool m_bDirect = true;
    std::vector<T*> m_direct;  // direct: element of id m_nBase + i, or null
    int64_t m_nBase = 0;
    std::vector<Slot> m_slots;
    size_t m_nMask = 0;
    size_t m_nUsed = 0;  // hashed: live and erased slots
    size_t m_nLive = 0;
};
