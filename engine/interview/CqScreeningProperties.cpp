/*
 * Holds two kinds of screening properties: a list of knowledge-base properties matched by name
 * without regard to case, and a string map. Each lookup copies the entry it finds into an out
 * parameter and returns whether it found one. The height and weight readers parse texts from the
 * map and feed the BMI.
 */
#include "interview/CqScreeningProperties.h"

#include <charconv>

#include "platform/StringUtil.h"

void CqScreeningProperties::AddScreeningProperty(const CqScreeningProperty& property)
{
    // A name that matches an existing one in any case replaces it in place, keeping its position.
    // Only a new name is appended, so names stay unique ignoring case.
    for (CqScreeningProperty& p : m_arrProperties)
        if (vexa::EqualsNoCase(p.GetName(), property.GetName())) {
            p = property;
            return;
        }
    m_arrProperties.push_back(property);
}

bool CqScreeningProperties::LookupScreeningProperty(const std::string& name, CqScreeningProperty& property) const
{
    // The first case-insensitive match in list order wins.
    for (const CqScreeningProperty& p : m_arrProperties)
        if (vexa::EqualsNoCase(p.GetName(), name)) {
            property = p;
            return true;
        }
    return false;
}

bool CqScreeningProperties::LookupStringProperty(const std::string& name, std::string& value) const
{
    auto it = m_mapProperties.find(name);
    if (it == m_mapProperties.end())
        return false;
    value = it->second;
    return true;
}

bool CqScreeningProperties::RemoveStringProperty(const std::string& name)
{
    return m_mapProperties.erase(name) != 0;
}

void CqScreeningProperties::GetStringArrays(std::vector<std::string>& names, std::vector<std::string>& values) const
{
    names.clear();
    values.clear();
    // names and values stay index-aligned: entry i of one belongs with entry i of the other.
    for (const auto& [name, value] : m_mapProperties) {
        names.push_back(name);
        values.push_back(value);
    }
}

void CqScreeningProperties::GetStringArraysInInsertionOrder(std::vector<std::string>& names,
                                                            std::vector<std::string>& values) const
{
    names.clear();
    values.clear();
    for (auto& [name, value] : m_mapProperties.InInsertionOrder()) {
        names.push_back(std::move(name));
        values.push_back(std::move(value));
    }
}

void CqScreeningProperties::MergeStringPropertiesInto(CqScreeningProperties& other) const
{
    // Keeps the loop from reading the same map that it inserts into.
    if (&other == this)
        return;
    for (const auto& [name, value] : m_mapProperties)
        other.m_mapProperties.emplace(name, value);
}

// The integer at the start of a property text (after blanks), 0 when none.
int32_t CqScreeningProperties::LeadingInteger(const std::string& text)
{
    // Examples: " 72 in" gives 72, "68.5" gives 68 because parsing stops at the dot, "abc" and ""
    // give 0.
    const std::string trimmed = vexa::Trim(text);
    int32_t n = 0;
    const char* first = trimmed.data();
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (!trimmed.empty() && trimmed[0] == '+')
        ++first;
    const auto result = std::from_chars(first, trimmed.data() + trimmed.size(), n);
    // A number too large for int32_t gives result_out_of_range, so it also returns 0.
    return result.ec == std::errc() ? n : 0;
}

int32_t CqScreeningProperties::GetPatientHeight() const
{
    std::string value;
    return LookupStringProperty("Patient-Height", value) ? LeadingInteger(value) : 0;
}

int32_t CqScreeningProperties::GetPatientWeight() const
{
    std::string value;
    return LookupStringProperty("Patient-Weight", value) ? LeadingInteger(value) : 0;
}

float CqScreeningProperties::GetPatientBMI() const
{
    const int32_t nHeight = GetPatientHeight();
    const int32_t nWeight = GetPatientWeight();
    if (nHeight <= 0 || nWeight <= 0)
        return -1.0f;
    // Example: 70 inches and 150 pounds give 150 x 703 / 4900 = 21.52. The math runs in double, so
    // large inputs cannot overflow int32_t.
    return static_cast<float>(static_cast<double>(nWeight) * 703.0 /
                              (static_cast<double>(nHeight) * static_cast<double>(nHeight)));
}
