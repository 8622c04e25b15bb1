#include "interview/CqScreeningProperties.h"

#include "platform/StringUtil.h"

void CqScreeningProperties::AddScreeningProperty(const CqScreeningProperty& property)
{
    for (CqScreeningProperty& p : m_arrProperties)
        if (vexa::EqualsNoCase(p.GetName(), property.GetName())) {
            p = property;
            return;
        }
    m_arrProperties.push_back(property);
}

bool CqScreeningProperties::LookupScreeningProperty(const std::string& name, CqScreeningProperty& property) const
{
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
    if (&other == this)
        return;
    for (const auto& [name, value] : m_mapProperties)
        other.m_mapProperties.emplace(name, value);
}
