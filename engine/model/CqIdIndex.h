#pragma once
// The id index of the typed pointer arrays: id to element, one slot array
// with open addressing, so entering an element allocates nothing (beyond an
// occasional growth of the slots) and a look-up reads one or two adjacent
// slots. The knowledge base's arrays enter every element as they load, and
// pages build their question lists element by element.
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
class CqIdIndex {
public:
    // The element of the id, or null.
    T* Find(int32_t id) const
    {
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
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[Home(id)]);
    }

    // Elements are never null: a present id has a non-null element.
    bool contains(int32_t id) const { return Find(id) != nullptr; }

    // Enters or replaces the element of the id.
    void Set(int32_t id, T* p)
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

    void Erase(int32_t id)
    {
        if (m_nLive == 0)
            return;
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
        m_slots.clear();
        m_nMask = 0;
        m_nUsed = 0;
        m_nLive = 0;
    }

    // Room for n elements without growing.
    void rehash(size_t n)
    {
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
                Set(slot.id, slot.p);
    }

    std::vector<Slot> m_slots;
    size_t m_nMask = 0;
    size_t m_nUsed = 0;  // live and erased slots
    size_t m_nLive = 0;
};
