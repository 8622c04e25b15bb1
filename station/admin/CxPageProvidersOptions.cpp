/*
 * Edits the provider and location lists the page holds. Static helpers work on any list, and the
 * instance commands apply them to the page's own lists. Names compare without case, and adds trim
 * the text and refuse empty, duplicate and over-limit entries. Each command returns an empty text
 * on success or a refusal message, and Load and Store copy both lists from and to the options.
 */
#include "station/admin/CxPageProvidersOptions.h"

#include "platform/StringUtil.h"
#include "station/app/CxOptions.h"

std::string CxPageProvidersOptions::ProviderLine(const CxProviderEntry& e)
{
    std::string line = e.m_strName;
    // Example: name "Provider A", no speciality and ID "42" give "Provider A, 42". The speciality
    // abbreviation never appears.
    if (!e.m_strSpeciality.empty())
        line += ", " + e.m_strSpeciality;
    if (!e.m_strID.empty())
        line += ", " + e.m_strID;
    return line;
}

bool CxPageProvidersOptions::SameName(const std::string& a, const std::string& b)
{
    return vexa::CompareNoCase(a, b) == 0;
}

int32_t CxPageProvidersOptions::FindProvider(const std::vector<CxProviderEntry>& providers, const std::string& name)
{
    for (size_t i = 0; i < providers.size(); ++i)
        if (SameName(providers[i].m_strName, name))
            return static_cast<int32_t>(i);
    return -1;
}

std::string CxPageProvidersOptions::AddLocation(std::vector<std::string>& locations, const std::string& typed)
{
    const std::string text = vexa::Trim(typed);
    if (text.empty())
        return kEmptyLocationText;
    for (const std::string& location : locations)
        if (SameName(location, text))
            return kDuplicateLocationText;
    // The checks run in the order empty, duplicate, limit, so a duplicate is reported even when
    // the list is full.
    if (locations.size() >= static_cast<size_t>(CxOptions::kMaxLocations))
        return kTooManyLocationsText;
    // A longer entry is cut to kMaxLocationLength characters rather than refused.
    locations.push_back(text.substr(0, kMaxLocationLength));
    return {};
}

std::string CxPageProvidersOptions::AddProvider(std::vector<CxProviderEntry>& providers, CxProviderEntry entry)
{
    // Name and ID are trimmed before the checks, so a name that differs only in surrounding spaces
    // or case counts as a duplicate. The speciality fields are stored as given.
    entry.m_strName = vexa::Trim(entry.m_strName);
    entry.m_strID = vexa::Trim(entry.m_strID);
    if (entry.m_strName.empty())
        return kEmptyProviderText;
    if (FindProvider(providers, entry.m_strName) >= 0)
        return kDuplicateProviderText;
    if (providers.size() >= static_cast<size_t>(CxOptions::kMaxProviders))
        return kTooManyProvidersText;
    providers.push_back(entry);
    return {};
}

bool CxPageProvidersOptions::RemoveLocation(std::vector<std::string>& locations, const std::string& text)
{
    // Only the first matching entry is removed. Returning right after erase keeps the loop from
    // using the erased iterator.
    for (auto it = locations.begin(); it != locations.end(); ++it)
        if (SameName(*it, text)) {
            locations.erase(it);
            return true;
        }
    return false;
}

bool CxPageProvidersOptions::RemoveProvider(std::vector<CxProviderEntry>& providers, const std::string& name)
{
    const int32_t index = FindProvider(providers, name);
    if (index < 0)
        return false;
    providers.erase(providers.begin() + index);
    return true;
}

void CxPageProvidersOptions::Load(const CxOptions& options)
{
    options.GetProviders(m_providers);
    m_locations = options.GetLocations();
}

void CxPageProvidersOptions::Store(CxOptions& options) const
{
    options.SetProviders(m_providers);
    options.SetLocations(m_locations);
}

std::vector<std::pair<std::string, int32_t>> CxPageProvidersOptions::ProviderLines() const
{
    std::vector<std::pair<std::string, int32_t>> lines;
    for (size_t i = 0; i < m_providers.size(); ++i)
        lines.emplace_back(ProviderLine(m_providers[i]), static_cast<int32_t>(i));
    return lines;
}

std::string CxPageProvidersOptions::CheckSelection(int32_t index, ProviderCommand command) const
{
    // An index of -1 fails the first test, so the cast to size_t only ever sees non-negative
    // values.
    if (index >= 0 && static_cast<size_t>(index) < m_providers.size())
        return {};
    // Change Provider ID refuses with the text of Remove Provider.
    return command == ProviderCommand::SetSpeciality ? kSelectProviderText : kRemoveProviderText;
}

std::string CxPageProvidersOptions::AddProvider(const std::string& name, const std::string& id)
{
    CxProviderEntry entry;
    entry.m_strName = name;
    entry.m_strID = id;
    return AddProvider(m_providers, entry);
}

std::string CxPageProvidersOptions::RemoveProvider(int32_t index)
{
    std::string message = CheckSelection(index, ProviderCommand::Remove);
    // Removal goes by the selected entry's name, which FindProvider matches to the first entry of
    // that name.
    if (message.empty())
        RemoveProvider(m_providers, m_providers[static_cast<size_t>(index)].m_strName);
    return message;
}

std::string CxPageProvidersOptions::SetSpeciality(int32_t index, const std::string& abbreviation,
                                                  const std::string& name)
{
    std::string message = CheckSelection(index, ProviderCommand::SetSpeciality);
    if (message.empty()) {
        CxProviderEntry& entry = m_providers[static_cast<size_t>(index)];
        entry.m_strSpecialityAbbreviation = abbreviation;
        entry.m_strSpeciality = name;
    }
    return message;
}

std::string CxPageProvidersOptions::ChangeProviderID(int32_t index, const std::string& id)
{
    std::string message = CheckSelection(index, ProviderCommand::ChangeID);
    if (message.empty())
        m_providers[static_cast<size_t>(index)].m_strID = id;
    return message;
}

std::string CxPageProvidersOptions::AddLocation(const std::string& typed)
{
    return AddLocation(m_locations, typed);
}

std::string CxPageProvidersOptions::RemoveLocation(const std::string& selected, bool bSelected)
{
    // When a line is selected the result is empty, even if no location matched the text.
    if (!bSelected)
        return kRemoveLocationText;
    RemoveLocation(m_locations, selected);
    return {};
}
