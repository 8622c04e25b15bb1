/*
 * Declares PED codes, their finding keys and the list that holds codes. A code pairs names and
 * values by position and either owns or borrows them. A finding identifies an answer by code id
 * and answer category, and compares, tests equality and hashes on those two ints. The code list
 * wraps the shared term array and updates an id map on every Add, InsertAt, SetAt, RemoveAt,
 * SetSize, RemoveAll and DeleteAll. The map is keyed by each code's id when it is indexed, so
 * after changing the ids of codes already in the list, call RebuildIndex.
 */
#pragma once
// PED codes: a numbered list of name-value pairs, the knowledge base's coded
// meaning of an answer; the finding key of (code id, answer category); and
// the knowledge base's code list with its id index.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqTermArray.h"

class CArchive;

class CqPEDCode : public CObject {
    DECLARE_SERIAL(CqPEDCode)
public:
    static constexpr uint32_t kVersion = 1;

    CqPEDCode();
    CqPEDCode(const CqPEDCode& other);
    ~CqPEDCode() override;
    void Serialize(CArchive& ar) override;
    // Assignment delegates to Copy, so the result shares the source's parts without owning them.
    virtual CqPEDCode& operator=(const CqPEDCode& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Clear();
    // Takes the other code's references; the copy never owns them.
    void Copy(const CqPEDCode& other);
    void SetId(int32_t id) { m_id = id; }
    int32_t GetId() const { return m_id; }
    void SetOwnsElements(bool b);
    bool GetOwnsElements() const { return m_bOwns; }
    void Add(CqPEDCodeName* pName, CqPEDCodeValue* pValue);
    // The count is the length of the names list. Add keeps names and values in step.
    int32_t GetCount() const { return m_names.GetSize(); }
    CqPEDCodeName* GetName(int32_t i) const;
    CqPEDCodeValue* GetValue(int32_t i) const;
    std::string GetValueText(int32_t i) const;
    std::string GetText() const;
    void GetGroups(std::vector<std::string>& out) const;
    bool MatchesOid(const std::string& oidText) const;
    bool GetDhpiInfo(std::string& reason, std::string& chiefComplaint, std::string& specialty) const;
    std::string GetScaleValueText() const;
    bool GetVariable(std::string& name, std::string& value) const;
    bool IsSame(const CqPEDCode* pOther) const;
    static void ParseNameValueText(const std::string& text, std::vector<std::string>& names,
                                   std::vector<std::string>& values);

private:
    void DeleteParts();

    int32_t m_id = -1;
    CqPEDCodeNamePtrArray m_names;
    CqPEDCodeValuePtrArray m_values;
    // When true, the destructor, Copy and a load delete the names and values.
    bool m_bOwns = false;
};

class CqPEDCodeFinding : public CObject {
    DECLARE_SERIAL(CqPEDCodeFinding)
public:
    static constexpr uint32_t kVersion = 1;

    CqPEDCodeFinding() = default;
    CqPEDCodeFinding(int32_t idPEDCode, int32_t nCategory) : m_idPEDCode(idPEDCode), m_nAnswerCategory(nCategory) {}
    CqPEDCodeFinding(const CqPEDCodeFinding& other)
        : CObject(), m_idPEDCode(other.m_idPEDCode), m_nAnswerCategory(other.m_nAnswerCategory)
    {
    }
    ~CqPEDCodeFinding() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqPEDCodeFinding& operator=(const CqPEDCodeFinding& other)
    {
        m_idPEDCode = other.m_idPEDCode;
        m_nAnswerCategory = other.m_nAnswerCategory;
        return *this;
    }
    bool operator==(const CqPEDCodeFinding& other) const
    {
        return m_idPEDCode == other.m_idPEDCode && m_nAnswerCategory == other.m_nAnswerCategory;
    }

    void Set(int32_t idPEDCode, int32_t nCategory)
    {
        m_idPEDCode = idPEDCode;
        m_nAnswerCategory = nCategory;
    }
    int32_t GetPEDCodeId() const { return m_idPEDCode; }
    int32_t GetAnswerCategory() const { return m_nAnswerCategory; }
    // 32-bit wrap-around, as the map hashes it.
    uint32_t GetHash() const
    {
        // For example, id 3 and category 2 give 3 * 1024 + 2 = 3074.
        return static_cast<uint32_t>(m_idPEDCode) * 1024u + static_cast<uint32_t>(m_nAnswerCategory);
    }
    int Compare(const CqPEDCodeFinding& other) const;

private:
    int32_t m_idPEDCode = -1;
    int32_t m_nAnswerCategory = -1;
};

class CqPEDCodePtrArray : public CqTermPtrArray<CqPEDCode> {
    DECLARE_SERIAL(CqPEDCodePtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    CqPEDCodePtrArray() = default;
    void Serialize(CArchive& ar) override;
    // Assignment copies nothing and leaves this list unchanged.
    CqPEDCodePtrArray& operator=(const CqPEDCodePtrArray&) { return *this; }

    int32_t Add(CqPEDCode* p);
    void InsertAt(int32_t i, CqPEDCode* p);
    void SetAt(int32_t i, CqPEDCode* p);
    void RemoveAt(int32_t i);
    void SetSize(int32_t n, int32_t growBy = -1);
    void RemoveAll();
    void DeleteAll();
    int32_t RebuildIndex();
    bool LookupById(int32_t id, CqPEDCode*& pOut) const;
    void GetScaleValueTexts(std::vector<std::string>& out) const;

private:
    void Unindex(const CqPEDCode* p);
    // Maps each id to the code last indexed under it. Null elements are never in the map.
    std::unordered_map<int32_t, CqPEDCode*> m_mapId;
};
