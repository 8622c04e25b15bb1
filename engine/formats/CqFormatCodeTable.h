#pragma once
// An output format's table of format codes in the order they are written,
// and the rules by which the variants of a format are made from its table.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CMapStringToString.h"

class CqFormatCodeTable {
public:
    using Entry = std::pair<std::string, std::string>;

    void Add(std::string_view key, std::string value) { m_entries.emplace_back(std::string(key), std::move(value)); }
    // Replaces the value of every entry of the key.
    void Set(std::string_view key, const std::string& value);
    // Inserts an entry right after the last entry of the key (at the end
    // when there is none).
    void InsertAfter(std::string_view after, std::string_view key, std::string value);
    // Drops the entries whose keys begin with the prefix.
    void RemovePrefix(std::string_view prefix);
    void Remove(std::string_view key);
    // Replaces a key by another at the same place, with a new value.
    void Rename(std::string_view key, std::string_view newKey, std::string value);
    // Applies fn(key, value) to every entry.
    template <class Fn>
    void Transform(Fn fn)
    {
        for (Entry& e : m_entries)
            fn(e.first, e.second);
    }
    const std::string* Find(std::string_view key) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    // Writes every entry into the map, in order: later writes win.
    void WriteTo(CMapStringToString& map) const;

private:
    std::vector<Entry> m_entries;
};

// Whether an RTF code switches bold on: the control word "\b" not followed
// by another letter ("\blue" does not count).
bool RtfCodeSwitchesBold(std::string_view code);
