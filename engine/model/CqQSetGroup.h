#pragma once
// A question-set group gathers question sets under one id in the number
// space of question-set ids, so queuing the group's id queues its members.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"

class CqQSetGroup : public CObject {
    DECLARE_SERIAL(CqQSetGroup)
public:
    static constexpr uint32_t kVersion = 1;

    CqQSetGroup();
    CqQSetGroup(const CqQSetGroup& other);
    ~CqQSetGroup() override;
    CqQSetGroup& operator=(const CqQSetGroup& other);

    void Clear();
    void Copy(const CqQSetGroup& other);

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    std::string GetName() const { return m_strName; }
    void SetName(const std::string& strName) { m_strName = strName; }

    // Appends a member id (duplicates kept); returns its position.
    int32_t AddQSetId(int32_t idQSet);
    void GetQSetIds(std::vector<int32_t>& ids) const { ids = m_rgidQSets; }
    const std::vector<int32_t>& GetQSetIds() const { return m_rgidQSets; }
    void GetMemberNames(std::vector<std::string>& names) const { names = m_rgstrMembers; }
    void SetMemberNames(const std::vector<std::string>& names) { m_rgstrMembers = names; }

    // Version, id and member ids; names are not stored. Unknown stored
    // versions fail with CArchiveException(badSchema); a failed read leaves
    // the group as it was.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id;
    std::vector<int32_t> m_rgidQSets;
    std::string m_strName;
    std::vector<std::string> m_rgstrMembers;
};

class CqQSetGroupPtrArray : public CqTypedPtrArray<CqQSetGroup> {
    DECLARE_SERIAL(CqQSetGroupPtrArray)
public:
    using Base = CqTypedPtrArray<CqQSetGroup>;
    using Base::Lookup;

    CqQSetGroupPtrArray() = default;
    ~CqQSetGroupPtrArray() override;

    // FALSE when ppGroup is null; otherwise the group indexed under the id
    // (the one added last), or FALSE and null.
    bool Lookup(int32_t id, CqQSetGroup** ppGroup) const;
    // The first group in array order whose name equals the text exactly.
    CqQSetGroup* FindByName(const std::string& strName) const;

    // The question-set ids that queuing idQSet stands for: the members of
    // the group with that id, nested groups replaced by their own members in
    // place; each group is expanded once per call, so a group that contains
    // itself ends. FALSE (and ids left empty) when idQSet names no group.
    bool ExpandQSetIds(int32_t idQSet, std::vector<int32_t>& ids) const;

    // Groups are stored in place, without class records.
    void Serialize(CArchive& ar) override { SerializeInPlace(ar); }
};
