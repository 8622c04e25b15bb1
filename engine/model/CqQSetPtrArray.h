#pragma once
// The typed array of question sets, indexed by question-set id: the
// knowledge base's owning list of all sets, the readers' lists, and the
// session's to-do and done lists (not owning).
#include <cstdint>
#include <string>

#include "model/CqQSet.h"
#include "model/CqTypedPtrArray.h"

class CqQSetPtrArray : public CqTypedPtrArray<CqQSet> {
    DECLARE_SERIAL(CqQSetPtrArray)
public:
    using Base = CqTypedPtrArray<CqQSet>;
    using Base::Lookup;

    CqQSetPtrArray() = default;
    ~CqQSetPtrArray() override;

    // -1 when the pointer is null or its id is already indexed; else Add.
    int32_t AddUnique(CqQSet* pQSet);
    // Add of each element of the other array, in order; returns the size
    // before.
    int32_t Append(const CqQSetPtrArray& other);
    // Deletes every set whatever the owns flag, then empties the array.
    void DeleteAll() { RemoveAllAndDelete(); }
    // Null when empty.
    CqQSet* GetLast() const;
    CqQSet* RemoveLast();

    // FALSE when ppQSet is null; FALSE and null when the id is not indexed.
    bool Lookup(int32_t id, CqQSet** ppQSet) const;
    // Linear search: the first set with the id and its position; -1 and
    // null when none.
    int32_t FindIndexById(int32_t id, CqQSet** ppQSet) const;
    // Exact, case-sensitive comparisons; the first match in array order.
    bool FindByName(const std::string& strName, CqQSet** ppQSet) const;
    CqQSet* FindByRefName(const std::string& strRefName) const;
    // By display name, byte order; the index is left as it is.
    void SortByName();

    // Once per loaded knowledge base: gives each declaring set the
    // implementations that the other sets' delegate configurations name.
    void LinkDelegates();

    // Counted form: version, count, the sets as object references; reading
    // appends with Add. An owning array that would hold one set twice fails
    // the read.
    void Serialize(CArchive& ar) override;
};
