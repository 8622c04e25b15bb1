#pragma once
// Named text properties of a session or a screening: looked up and stored
// in name order, and also listed in the order each name was first set
// (the order the interview log writes them in).
#include <map>
#include <string>
#include <utility>
#include <vector>

class CqPropertyMap {
public:
    using Map = std::map<std::string, std::string>;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    CqPropertyMap() = default;
    // A map read back from storage has no history: name order.
    CqPropertyMap(const Map& map) : m_map(map)  // NOLINT(google-explicit-constructor)
    {
        for (const auto& entry : m_map)
            m_order.push_back(entry.first);
    }

    iterator begin() { return m_map.begin(); }
    iterator end() { return m_map.end(); }
    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }
    iterator find(const std::string& name) { return m_map.find(name); }
    const_iterator find(const std::string& name) const { return m_map.find(name); }
    size_t count(const std::string& name) const { return m_map.count(name); }
    size_t size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }
    void clear()
    {
        m_map.clear();
        m_order.clear();
    }

    std::string& operator[](const std::string& name)
    {
        auto [it, bNew] = m_map.try_emplace(name);
        if (bNew)
            m_order.push_back(name);
        return it->second;
    }
    std::pair<iterator, bool> emplace(const std::string& name, const std::string& value)
    {
        auto result = m_map.emplace(name, value);
        if (result.second)
            m_order.push_back(name);
        return result;
    }
    size_t erase(const std::string& name)
    {
        if (m_map.erase(name) == 0)
            return 0;
        std::erase(m_order, name);
        return 1;
    }

    const Map& Sorted() const { return m_map; }
    operator const Map&() const { return m_map; }  // NOLINT(google-explicit-constructor)
    // Names and values in the order each name was first set; a name set
    // again keeps its place, one removed and set again goes last.
    std::vector<std::pair<std::string, std::string>> InInsertionOrder() const
    {
        std::vector<std::pair<std::string, std::string>> entries;
        entries.reserve(m_order.size());
        for (const std::string& name : m_order)
            entries.emplace_back(name, m_map.at(name));
        return entries;
    }
    bool operator==(const CqPropertyMap& other) const { return m_map == other.m_map; }

private:
    Map m_map;
    std::vector<std::string> m_order;
};
