#pragma once
// A named value that an answer of the knowledge base carries; a screening
// collects the properties of the answers given.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqScreeningProperty : public CObject {
    DECLARE_SERIAL(CqScreeningProperty)
public:
    static constexpr uint32_t kVersion = 1;

    CqScreeningProperty() = default;
    CqScreeningProperty(std::string name, std::string value, std::string text = {})
        : m_strName(std::move(name)), m_strValue(std::move(value)), m_strText(std::move(text))
    {
    }
    CqScreeningProperty(const CqScreeningProperty& other) : CObject() { Copy(other); }
    virtual CqScreeningProperty& operator=(const CqScreeningProperty& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~CqScreeningProperty() override = default;
    bool operator==(const CqScreeningProperty& other) const;

    void Copy(const CqScreeningProperty& other);
    std::string GetName() const { return m_strName; }
    std::string GetValue() const { return m_strValue; }
    std::string GetText() const { return m_strText; }
    void SetNumbers(int32_t n1, int32_t n2, int32_t n3)
    {
        m_lNumber1 = n1;
        m_lNumber2 = n2;
        m_lNumber3 = n3;
    }

    // 186 null, 187 size not 772; each text cut to 254 bytes without
    // splitting a character.
    bool ToInfo(QScreeningPropertyInfo* pInfo, CqStatus& status) const;

    // Version 1; another stored version reads nothing more.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_lNumber1 = -1;
    int32_t m_lNumber2 = -1;
    int32_t m_lNumber3 = -1;
    std::string m_strName;
    std::string m_strValue;
    std::string m_strText;
};
