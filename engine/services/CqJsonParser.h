#pragma once
// Lenient JSON reader: it never rejects a text and builds whatever the text
// allows. String tokens keep their escapes raw.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CqJsonDocument;
class CqJsonValue;

class CqJsonToken : public CObject {
    DECLARE_SERIAL(CqJsonToken)
public:
    enum Kind : int32_t {
        kNone = 0,
        kArrayEnd = 1,
        kArrayBegin = 2,
        kBool = 3,
        kColon = 4,
        kComma = 5,
        kNull = 6,
        kNumber = 7,
        kObjectEnd = 8,
        kObjectBegin = 9,
        kString = 10,
    };

    CqJsonToken() = default;
    CqJsonToken(const CqJsonToken& other);
    void Serialize(CArchive& ar) override;
    virtual CqJsonToken& operator=(const CqJsonToken& other);

    int32_t GetType() const { return m_nType; }
    bool IsNone() const { return m_nType == kNone; }
    const std::string& GetText() const { return m_strText; }
    bool GetBool() const { return m_bValue; }
    int32_t GetInt() const { return m_nValue; }
    void SetType(int32_t type) { m_nType = type; }
    void SetBool(bool value) { m_bValue = value; }
    void SetInt(int32_t value) { m_nValue = value; }
    void SetText(std::string text) { m_strText = std::move(text); }

private:
    int32_t m_nType = kNone;
    bool m_bValue = false;
    int32_t m_nValue = 0;
    std::string m_strText;
};

class CqJsonParser : public CObject {
    DECLARE_SERIAL(CqJsonParser)
public:
    // Containers nested deeper than this end the reading; what was read so
    // far is kept. Guards the stack against hostile texts.
    static constexpr int kMaxDepth = 256;

    CqJsonParser() = default;
    CqJsonParser(const CqJsonParser& other);
    void Serialize(CArchive& ar) override;
    virtual CqJsonParser& operator=(const CqJsonParser& other);

    // Replaces the document's contents by the object the text starts with;
    // anything else leaves an empty root.
    void Parse(const std::string& text, CqJsonDocument* pDocument);
    void Reset();

private:
    CqJsonToken NextToken();
    CqJsonValue* ParseValue(CqJsonToken& current, int depth);

    std::string m_strText;
    CqJsonDocument* m_pDocument = nullptr;  // not owned
    int32_t m_nPosition = -1;
};
