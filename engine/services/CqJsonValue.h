#pragma once
// The engine's JSON model: a tree of values of six kinds. String texts are
// kept raw (escape sequences exactly as they stood in the source text) and
// every getter is lenient: a missing key, a value of another kind or an index
// outside an array gives the caller's default, never an error.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CObject.h"

class CArchive;
class CqJsonObject;
class CqJsonArray;
class CqJsonNumber;

class CqJsonValue : public CObject {
    DECLARE_SERIAL(CqJsonValue)
public:
    CqJsonValue() = default;
    CqJsonValue(const CqJsonValue&) = delete;
    ~CqJsonValue() override;

    void Serialize(CArchive& ar) override;
    // Assigning through the base does nothing; each kind copies its own class.
    virtual CqJsonValue& operator=(const CqJsonValue& other);
    // Compact JSON text of the value.
    virtual std::string ToString() const;

    bool IsStringEqual(const char* text) const;
    bool IsEqualString(const CqJsonValue* other) const;
    // A number gives its value; a string its trimmed text and, when the whole
    // text converts, its value. FALSE for other kinds or null pointers.
    bool GetAsInt(int32_t* pValue, std::string* pText) const;

    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;
    bool IsNull() const;
};

class CqJsonNull : public CqJsonValue {
    DECLARE_SERIAL(CqJsonNull)
public:
    CqJsonNull() = default;
    CqJsonNull(const CqJsonNull&) : CqJsonValue() {}
    void Serialize(CArchive& ar) override;
    std::string ToString() const override;
    using CqJsonValue::operator=;
    virtual CqJsonNull& operator=(const CqJsonNull& other);
};

class CqJsonBool : public CqJsonValue {
    DECLARE_SERIAL(CqJsonBool)
public:
    CqJsonBool() = default;
    explicit CqJsonBool(bool value) : m_bValue(value) {}
    CqJsonBool(const CqJsonBool& other) : CqJsonValue(), m_bValue(other.m_bValue) {}
    void Serialize(CArchive& ar) override;
    std::string ToString() const override;
    using CqJsonValue::operator=;
    virtual CqJsonBool& operator=(const CqJsonBool& other);
    bool GetValue() const { return m_bValue; }
    void SetValue(bool value) { m_bValue = value; }

private:
    bool m_bValue = false;
};

class CqJsonNumber : public CqJsonValue {
    DECLARE_SERIAL(CqJsonNumber)
public:
    CqJsonNumber() = default;
    explicit CqJsonNumber(int32_t value) : m_nValue(value) {}
    CqJsonNumber(const CqJsonNumber& other) : CqJsonValue(), m_nValue(other.m_nValue) {}
    void Serialize(CArchive& ar) override;
    std::string ToString() const override;
    using CqJsonValue::operator=;
    virtual CqJsonNumber& operator=(const CqJsonNumber& other);
    int32_t GetValue() const { return m_nValue; }
    void SetValue(int32_t value) { m_nValue = value; }

private:
    int32_t m_nValue = 0;
};

class CqJsonString : public CqJsonValue {
    DECLARE_SERIAL(CqJsonString)
public:
    CqJsonString() = default;
    explicit CqJsonString(std::string text) : m_strValue(std::move(text)) {}
    CqJsonString(const CqJsonString& other) : CqJsonValue(), m_strValue(other.m_strValue) {}
    void Serialize(CArchive& ar) override;
    std::string ToString() const override;
    using CqJsonValue::operator=;
    virtual CqJsonString& operator=(const CqJsonString& other);
    // The raw text, escape sequences undecoded.
    std::string GetValue() const { return m_strValue; }
    const std::string& GetValueRef() const { return m_strValue; }
    void SetValue(std::string text) { m_strValue = std::move(text); }
    // The text as a base-0 integer (decimal, 0x hexadecimal, 0 octal); 0 and
    // *pOk false unless the whole trimmed text converts within 32 bits.
    int32_t GetIntValue(bool* pOk) const;

private:
    std::string m_strValue;
};

class CqJsonArray : public CqJsonValue {
    DECLARE_SERIAL(CqJsonArray)
public:
    CqJsonArray() = default;
    CqJsonArray(const CqJsonArray&) = delete;
    ~CqJsonArray() override;
    void Serialize(CArchive& ar) override;
    std::string ToString() const override;
    using CqJsonValue::operator=;
    // Deep copy; each copied value belongs to this array alone.
    virtual CqJsonArray& operator=(const CqJsonArray& other);

    // Takes ownership; a null element is kept (and skipped when written).
    void Add(CqJsonValue* pValue);
    int32_t GetCount() const;
    CqJsonValue* GetAt(int32_t i) const;
    CqJsonObject* GetObjectAt(int32_t i) const;
    CqJsonArray* GetArrayAt(int32_t i) const;
    std::string GetStringAt(int32_t i) const;
    CqJsonObject* GetLastObject() const;
    void RemoveAt(int32_t i);
    void RemoveAll();
    // Hands element i over to the target array.
    void MoveTo(int32_t i, CqJsonArray* pTarget);
    // Inserts the objects at i (taking ownership) and deletes the element that
    // stood there. FALSE, with nothing taken over, when i is outside the array.
    bool SpliceAt(int32_t i, const std::vector<CqJsonObject*>& objects);

private:
    std::vector<std::unique_ptr<CqJsonValue>> m_elements;
};

class CqJsonObject : public CqJsonValue {
    DECLARE_SERIAL(CqJsonObject)
public:
    CqJsonObject() = default;
    CqJsonObject(const CqJsonObject&) = delete;
    ~CqJsonObject() override;
    void Serialize(CArchive& ar) override;
    std::string ToString() const override;
    using CqJsonValue::operator=;
    // Deep copy; each copied value belongs to this object alone.
    virtual CqJsonObject& operator=(const CqJsonObject& other);

    CqJsonBool* AddBool(const std::string& key, bool value);
    CqJsonNumber* AddInt(const std::string& key, int32_t value);
    // Plain text: every backslash, quote and control character is escaped,
    // so any JSON reader gets the text back unchanged.
    CqJsonString* AddString(const std::string& key, const std::string& text);
    CqJsonString* AddString(const std::string& key, const char* text);
    // A raw text as read from JSON (its escapes kept as they stand).
    CqJsonString* AddRawString(const std::string& key, const std::string& raw);
    CqJsonArray* AddArray(const std::string& key);
    void AddNull(const std::string& key);
    void AddKey(const std::string& key);
    // Takes ownership; a null pointer is an entry without a value.
    void AddValue(CqJsonValue* pValue);

    CqJsonValue* GetValue(const std::string& key) const;
    CqJsonObject* GetObject(const std::string& key) const;
    CqJsonArray* GetArray(const std::string& key) const;
    CqJsonNumber* GetNumber(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    int32_t GetInt(const std::string& key, int32_t nDefault) const;
    int32_t GetLong(const std::string& key, int32_t nDefault) const;
    std::string GetString(const std::string& key) const;
    void GetStringArray(const std::string& key, std::vector<std::string>& out) const;
    void GetKeys(std::vector<std::string>& out) const;
    int32_t GetKeyCount() const { return static_cast<int32_t>(m_keys.size()); }

    // Plain text, as AddString.
    void SetString(const std::string& key, const std::string& text);
    void SetOrAddString(const std::string& path, const std::string& key, const std::string& text);
    void CopyValue(const CqJsonObject* pSource, const std::string& sourceKey, const std::string& targetKey,
                   bool bAddNull);
    void RemoveKey(const std::string& key);
    void RemoveAll();
    CqJsonArray* DetachArray(const std::string& key);
    void MoveObject(const std::string& key, CqJsonObject* pTarget);
    void ReorderKeys(const std::vector<std::string>& keys);

private:
    int32_t FindKey(const std::string& key) const;
    void RemoveEntry(size_t index, bool bDelete);

    // Parallel by position; the reader may leave fewer values than keys.
    std::vector<std::string> m_keys;
    std::vector<std::unique_ptr<CqJsonValue>> m_values;
};
