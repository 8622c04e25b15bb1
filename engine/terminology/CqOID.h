/*
 * Declares the dotted identifier that PED code names and values carry as their OID. It is built
 * from text or from components, its tail can be edited when new numbers are allocated, and Compare
 * orders it numerically.
 */
#pragma once
// Dotted object identifier ("1.5.264.4"): unsigned 32-bit components compared
// numerically one by one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"

class CArchive;

class CqOID : public CObject {
    DECLARE_SERIAL(CqOID)
public:
    static constexpr uint32_t kVersion = 1;

    CqOID() = default;
    explicit CqOID(const std::string& text) { SetFromText(text); }
    // This constructor is implicit, so a string literal converts wherever a CqOID is expected. A
    // null pointer yields an empty identifier.
    CqOID(const char* text) { SetFromText(text != nullptr ? std::string(text) : std::string()); }
    CqOID(const CqOID& other) : CObject() { Copy(other); }
    ~CqOID() override = default;
    void Serialize(CArchive& ar) override;
    CqOID& operator=(const CqOID& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Copy(const CqOID& other) { m_components = other.m_components; }
    void Clear() { m_components.clear(); }
    void SetFromText(const std::string& text);
    std::string GetText() const;
    int32_t GetComponentCount() const { return static_cast<int32_t>(m_components.size()); }
    // at() throws std::out_of_range for any index outside 0..count-1. A negative index wraps to a
    // huge size_t and throws too.
    uint32_t GetComponent(int32_t i) const { return m_components.at(static_cast<size_t>(i)); }
    void AppendComponent(uint32_t v) { m_components.push_back(v); }
    void SetComponentCount(int32_t n, uint32_t fill);
    void RemoveLastComponent();
    void IncrementLastComponent();
    void ReplaceComponentValue(uint32_t oldValue, uint32_t newValue);
    // True only for the same components in the same order. It gives no ordering; use Compare for
    // that.
    bool IsEqual(const CqOID& other) const { return m_components == other.m_components; }
    bool IsPrefixOf(const CqOID& other) const;
    int Compare(const CqOID& other) const;
    int CompareComponent(const CqOID& other, int32_t index) const;

    bool operator==(const CqOID& other) const { return IsEqual(other); }

private:
    std::vector<uint32_t> m_components;
};
