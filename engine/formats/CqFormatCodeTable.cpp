/*
 * Keeps the format codes as an ordered vector of key and value pairs in which a key may appear
 * more than once, so each editing method acts on every matching entry, or, for InsertAfter, on the
 * last one. Order counts when WriteTo copies the table into a map, where a later duplicate
 * overwrites an earlier one.
 */
#include "formats/CqFormatCodeTable.h"

#include <algorithm>
#include <cctype>

void CqFormatCodeTable::Set(std::string_view key, const std::string& value)
{
    for (Entry& e : m_entries)
        if (e.first == key)
            e.second = value;
}

void CqFormatCodeTable::InsertAfter(std::string_view after, std::string_view key, std::string value)
{
    // Scanning from the back finds the last entry of the key. The base of that reverse iterator
    // points just past that entry, which is where the new entry goes.
    auto it = std::find_if(m_entries.rbegin(), m_entries.rend(), [after](const Entry& e) { return e.first == after; });
    m_entries.insert(it.base(), Entry(std::string(key), std::move(value)));
}

void CqFormatCodeTable::RemovePrefix(std::string_view prefix)
{
    // std::erase_if keeps the order of the remaining entries, and an empty prefix matches every
    // key.
    std::erase_if(m_entries, [prefix](const Entry& e) { return std::string_view(e.first).starts_with(prefix); });
}

void CqFormatCodeTable::Remove(std::string_view key)
{
    std::erase_if(m_entries, [key](const Entry& e) { return e.first == key; });
}

void CqFormatCodeTable::Rename(std::string_view key, std::string_view newKey, std::string value)
{
    for (Entry& e : m_entries)
        if (e.first == key) {
            e.first = std::string(newKey);
            e.second = value;
        }
}

const std::string* CqFormatCodeTable::Find(std::string_view key) const
{
    for (const Entry& e : m_entries)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

void CqFormatCodeTable::WriteTo(CMapStringToString& map) const
{
    for (const Entry& e : m_entries)
        map.SetAt(e.first, e.second);
}

bool RtfCodeSwitchesBold(std::string_view code)
{
    // Each hit counts when it ends the code or is followed by a non-letter: "\b\li720" gives true
    // at the first hit, while "\blue" is passed over.
    for (size_t pos = code.find("\\b"); pos != std::string_view::npos; pos = code.find("\\b", pos + 1))
        if (pos + 2 >= code.size() || !std::isalpha(static_cast<unsigned char>(code[pos + 2])))
            return true;
    return false;
}
