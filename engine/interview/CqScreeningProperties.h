#pragma once
// The properties of a screening: the screening properties the knowledge
// base defines and the session's own name-value map.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interview/CqPropertyMap.h"
#include "model/CqScreeningProperty.h"

class CqScreeningProperties {
public:
    void AddScreeningProperty(const CqScreeningProperty& property);
    bool LookupScreeningProperty(const std::string& name, CqScreeningProperty& property) const;
    const std::vector<CqScreeningProperty>& GetScreeningProperties() const { return m_arrProperties; }
    const CqPropertyMap& GetStringProperties() const { return m_mapProperties; }
    void SetStringProperties(const CqPropertyMap& map) { m_mapProperties = map; }
    bool LookupStringProperty(const std::string& name, std::string& value) const;
    bool RemoveStringProperty(const std::string& name);
    // In name order.
    void GetStringArrays(std::vector<std::string>& names, std::vector<std::string>& values) const;
    // In the order each name was first set.
    void GetStringArraysInInsertionOrder(std::vector<std::string>& names, std::vector<std::string>& values) const;
    // Entries the other record lacks are copied into it.
    void MergeStringPropertiesInto(CqScreeningProperties& other) const;
    // Inches and pounds from "Patient-Height" and "Patient-Weight" (0 when
    // absent or not a number).
    int32_t GetPatientHeight() const;
    int32_t GetPatientWeight() const;
    // Weight x 703 / height^2, or -1 unless both are above 0.
    float GetPatientBMI() const;
    // The integer at the start of a property text (after blanks), 0 when none.
    static int32_t LeadingInteger(const std::string& text);

private:
    friend class CqScreeningData;

    std::vector<CqScreeningProperty> m_arrProperties;
    // Stored in name order, so a stored block reads back and stores again
    // to the same bytes.
    CqPropertyMap m_mapProperties;
};
