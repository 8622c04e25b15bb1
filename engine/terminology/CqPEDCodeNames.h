/*
 * Declares serializable vocabulary records for PED code names, values and keys, plus pointer
 * arrays that hold names and values. A name carries an id, an OID, display text and a kind. A
 * value carries an id, an OID and text. A key is a single text that compares by equality. Both
 * arrays derive from one template base, which searches by id or OID and uses a needs-sort flag to
 * track whether the id order must be rebuilt. The name array also keeps a map from text to name
 * record, with an Unindex helper for dropping entries. Names fall back to OID text "2.1" and
 * values to "4.1", and id 1 serves as the placeholder for both.
 */
#pragma once
// PED code names and values: the vocabulary records that PED code
// properties pair, held once by the knowledge base and named by id,
// dotted identifier and text; plus the text key of property lists.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CObject.h"
#include "terminology/CqOID.h"
#include "terminology/CqTermArray.h"

class CArchive;
class CqPEDCodeProperty;

class CqPEDCodeName : public CObject {
    DECLARE_SERIAL(CqPEDCodeName)
public:
    static constexpr uint32_t kVersion = 2;

    CqPEDCodeName() = default;
    // Copying goes through Copy, so the copy constructor and the assignment operator set the same
    // fields. The CObject base is default-constructed rather than copied.
    CqPEDCodeName(const CqPEDCodeName& other) : CObject() { Copy(other); }
    ~CqPEDCodeName() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqPEDCodeName& operator=(const CqPEDCodeName& other)
    {
        // The self-assignment guard skips Copy when the source is this object.
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Set(int32_t id, const CqOID& oid, const std::string& name, int32_t kind);
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    // Returns the name by value. GetOIDRef below avoids copying the OID when only a read is
    // needed.
    std::string GetName() const { return m_strName; }
    CqOID GetOID() const { return m_oid; }
    const CqOID& GetOIDRef() const { return m_oid; }
    int32_t GetKind() const { return m_nKind; }
    void Copy(const CqPEDCodeName& other);
    void Clear();
    bool IsSame(const CqPEDCodeName* pOther) const;
    // Forwards to the pointer overload, so both forms compare in the same way.
    bool IsSame(const CqPEDCodeName& other) const { return IsSame(&other); }
    bool MatchesPropertyName(const CqPEDCodeProperty* pProperty) const;
    // Tests the kind for an exact match. A default-constructed name has kind 1, so it reports
    // IsKind1 until Set changes the kind.
    bool IsKind1() const { return m_nKind == 1; }
    bool IsKind2() const { return m_nKind == 2; }
    // Builds a fresh OID from "2.1" on each call. IsDefaultOidText matches that exact text only,
    // and it is the same text CqPEDCodeProperty::GetNameOidText returns when a property has no
    // name.
    static CqOID GetDefaultOid() { return CqOID("2.1"); }
    static bool IsDefaultOidText(const std::string& text) { return text == "2.1"; }
    // GetNarrativeText leaves out any value whose id equals this placeholder. The value class uses
    // the same id.
    static int32_t GetPlaceholderId() { return 1; }

private:
    // Starts at -1 until Set or SetId assigns an id.
    int32_t m_id = -1;
    CqOID m_oid;
    std::string m_strName;
    int32_t m_nKind = 1;
};

class CqPEDCodeValue : public CObject {
    DECLARE_SERIAL(CqPEDCodeValue)
public:
    static constexpr uint32_t kVersion = 1;

    CqPEDCodeValue() = default;
    CqPEDCodeValue(const CqPEDCodeValue& other) : CObject() { Copy(other); }
    ~CqPEDCodeValue() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqPEDCodeValue& operator=(const CqPEDCodeValue& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Set(int32_t id, const CqOID& oid, const std::string& text);
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    std::string GetText() const { return m_strText; }
    void SetText(const std::string& text) { m_strText = text; }
    CqOID GetOID() const { return m_oid; }
    const CqOID& GetOIDRef() const { return m_oid; }
    void SetOid(const CqOID& oid) { m_oid = oid; }
    void Copy(const CqPEDCodeValue& other);
    void Clear();
    bool IsSame(const CqPEDCodeValue* pOther) const;
    bool IsSame(const CqPEDCodeValue& other) const { return IsSame(&other); }
    // True only when the text begins with exactly "Scale;", case-sensitive. Text shorter than six
    // characters compares unequal and gives false. CqPEDCodeProperty's scale helpers rely on this
    // test.
    bool IsScaleValue() const { return m_strText.compare(0, 6, "Scale;") == 0; }
    // The same "4.1" text that CqPEDCodeProperty::GetValueOidText returns when a property has no
    // value.
    static CqOID GetDefaultOid() { return CqOID("4.1"); }
    static bool IsDefaultOidText(const std::string& text) { return text == "4.1"; }
    static int32_t GetPlaceholderId() { return 1; }

protected:
    // The value part of the stored form (shared with derived records).
    void SerializeValue(CArchive& ar);

private:
    int32_t m_id = -1;
    CqOID m_oid;
    std::string m_strText;
};

class CqPEDCodeKey : public CObject {
    DECLARE_SERIAL(CqPEDCodeKey)
public:
    static constexpr uint32_t kVersion = 1;

    CqPEDCodeKey() = default;
    explicit CqPEDCodeKey(std::string text) : m_strText(std::move(text)) {}
    // Copies only the text; the CObject base is default-constructed.
    CqPEDCodeKey(const CqPEDCodeKey& other) : CObject(), m_strText(other.m_strText) {}
    ~CqPEDCodeKey() override = default;
    void Serialize(CArchive& ar) override;
    CqPEDCodeKey& operator=(const CqPEDCodeKey& other)
    {
        if (this != &other)
            m_strText = other.m_strText;
        return *this;
    }
    // Two keys are equal exactly when their texts are equal.
    bool operator==(const CqPEDCodeKey& other) const { return m_strText == other.m_strText; }

    void Copy(const CqPEDCodeKey& other) { m_strText = other.m_strText; }
    void Clear() { m_strText.clear(); }
    std::string GetText() const { return m_strText; }
    // BuildKey calls this with OID texts in alternating name, value order.
    void SetFromStrings(const std::vector<std::string>& texts);

private:
    std::string m_strText;
};

// Both arrays share the sorted and OID searches of this base.
template <class T>
class CqPEDCodeRecordArray : public CqTermPtrArray<T> {
public:
    int32_t FindIndexById(int32_t id) const;
    int32_t FindIndexByOid(const CqOID& oid) const;
    // Not const, unlike FindIndexById.
    int32_t FindSortedIndexById(int32_t id);
    void SortById();
    CqOID NextOid(const CqOID& base) const;
    bool NeedsSort() const { return m_bNeedsSort; }

protected:
    // Starts true, so a newly built array reports NeedsSort before any sort has run.
    bool m_bNeedsSort = true;
};

class CqPEDCodeNamePtrArray : public CqPEDCodeRecordArray<CqPEDCodeName> {
    DECLARE_SERIAL(CqPEDCodeNamePtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    void Serialize(CArchive& ar) override;

    int32_t Add(CqPEDCodeName* p);
    void InsertAt(int32_t i, CqPEDCodeName* p);
    void SetAt(int32_t i, CqPEDCodeName* p);
    void RemoveAt(int32_t i);
    void SetSize(int32_t n, int32_t growBy = -1);
    void RemoveAll();
    void DeleteAll();
    bool LookupOid(const std::string& oidText, CqPEDCodeName*& pOut) const;
    CqPEDCodeName* FindByName(const std::string& name) const;
    // Takes over src's elements and sets the owns flag.
    void AdoptFrom(CqPEDCodeNamePtrArray& src, bool bOwns);

private:
    void Unindex(const CqPEDCodeName* p);
    // Text-keyed index over the held names. Unindex is the private helper that takes a name back
    // out of it.
    std::unordered_map<std::string, CqPEDCodeName*> m_mapOid;
};

class CqPEDCodeValuePtrArray : public CqPEDCodeRecordArray<CqPEDCodeValue> {
    DECLARE_SERIAL(CqPEDCodeValuePtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    void Serialize(CArchive& ar) override;

    // Every change may break the id order, so it asks for a sort again.
    int32_t Add(CqPEDCodeValue* p);
    void InsertAt(int32_t i, CqPEDCodeValue* p);
    void SetAt(int32_t i, CqPEDCodeValue* p);
    // Unlike the name array, these three forward straight to the base element calls.
    void RemoveAt(int32_t i) { RemoveElement(i); }
    void SetSize(int32_t n, int32_t growBy = -1);
    void RemoveAll() { RemoveAllElements(); }
    void DeleteAll() { DeleteElements(); }
    CqPEDCodeValue* FindByText(const std::string& text) const;
    CqPEDCodeValue* FindById(int32_t id) const;
    void SortByOid();
    void SortByText();
    // The out pointer defaults to nullptr, so callers that only need the index can omit it.
    int32_t FindSortedOid(const CqOID& oid, CqPEDCodeValue** ppOut = nullptr) const;
    bool IsSortedByOid() const;
    void AdoptFrom(CqPEDCodeValuePtrArray& src, bool bOwns);
};
