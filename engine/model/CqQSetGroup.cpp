/*
 * Implements question-set groups and the id-indexed array that holds them. A group keeps its own
 * id, an ordered list of member question-set ids, which may repeat and may name other groups, and
 * a list of member names; only the id and the member ids are archived. The array answers lookups
 * by id and by name, and expands a group id into the flat list of question-set ids it stands for
 * by following nested groups through the array's own index.
 */
#include "model/CqQSetGroup.h"

#include <algorithm>
#include <unordered_set>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqQSetGroup, CObject, CqQSetGroup::kVersion)
IMPLEMENT_SERIAL(CqQSetGroupPtrArray, CObject, CqQSetGroupPtrArray::kArrayVersion)

// ---------------------------------------------------------------------------
// CqQSetGroup

CqQSetGroup::CqQSetGroup()
{
    // Clear sets the id to -1, so a new group starts with id -1 and empty lists.
    Clear();
}

CqQSetGroup::CqQSetGroup(const CqQSetGroup& other) : CObject()
{
    Clear();
    Copy(other);
}

CqQSetGroup::~CqQSetGroup() = default;

CqQSetGroup& CqQSetGroup::operator=(const CqQSetGroup& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqQSetGroup::Clear()
{
    m_id = -1;
    m_rgidQSets.clear();
    m_strName.clear();
    m_rgstrMembers.clear();
}

void CqQSetGroup::Copy(const CqQSetGroup& other)
{
    m_id = other.m_id;
    m_rgidQSets = other.m_rgidQSets;
    m_strName = other.m_strName;
    m_rgstrMembers = other.m_rgstrMembers;
}

int32_t CqQSetGroup::AddQSetId(int32_t idQSet)
{
    m_rgidQSets.push_back(idQSet);
    // Example: adding to a group that already has two members returns 2.
    return static_cast<int32_t>(m_rgidQSets.size()) - 1;
}

void CqQSetGroup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id;
        ar.WriteCount(static_cast<uint32_t>(m_rgidQSets.size()));
        for (int32_t id : m_rgidQSets)
            ar << id;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    int32_t id = -1;
    ar >> id;
    const uint32_t n = ar.ReadCount();
    // Rejects a count that the remaining bytes cannot hold at four bytes per id before anything is
    // allocated; the reserve is also capped at 1024, so a large count grows the vector only as ids
    // are actually read.
    ar.EnsureAvailable(static_cast<uint64_t>(n) * 4);
    std::vector<int32_t> ids;
    ids.reserve(std::min<uint32_t>(n, 1024));
    for (uint32_t i = 0; i < n; ++i) {
        int32_t idQSet = 0;
        ar >> idQSet;
        ids.push_back(idQSet);
    }
    // Assigned only after every id has been read. Member names are not touched, so a group keeps
    // the names it had.
    m_id = id;
    m_rgidQSets = std::move(ids);
}

// ---------------------------------------------------------------------------
// CqQSetGroupPtrArray

CqQSetGroupPtrArray::~CqQSetGroupPtrArray() = default;

bool CqQSetGroupPtrArray::Lookup(int32_t id, CqQSetGroup** ppGroup) const
{
    if (ppGroup == nullptr)
        return false;
    CqQSetGroup* p = nullptr;
    const bool bFound = Base::Lookup(id, p);
    *ppGroup = p;
    return bFound;
}

CqQSetGroup* CqQSetGroupPtrArray::FindByName(const std::string& strName) const
{
    for (CqQSetGroup* p : m_arr)
        if (p != nullptr && p->GetName() == strName)
            return p;
    return nullptr;
}

bool CqQSetGroupPtrArray::ExpandQSetIds(int32_t idQSet, std::vector<int32_t>& ids) const
{
    ids.clear();
    CqQSetGroup* pGroup = nullptr;
    // The starting id must itself name a group; a plain question-set id gives false.
    if (!Base::Lookup(idQSet, pGroup))
        return false;
    std::unordered_set<int32_t> expanded;
    // An explicit stack keeps deep nesting in hostile data off the call stack.
    struct Frame {
        const CqQSetGroup* pGroup;
        size_t nNext;
    };
    std::vector<Frame> stack{{pGroup, 0}};
    // Marking the start as expanded is what stops a group that lists itself.
    expanded.insert(idQSet);
    while (!stack.empty()) {
        // top is a reference into stack, so it must not be used after push_back, which may
        // reallocate; each path continues straight away.
        Frame& top = stack.back();
        const std::vector<int32_t>& members = top.pGroup->GetQSetIds();
        if (top.nNext >= members.size()) {
            stack.pop_back();
            continue;
        }
        const int32_t idMember = members[top.nNext++];
        CqQSetGroup* pNested = nullptr;
        // A nested group is expanded in place at most once; a later appearance of an already
        // expanded group adds nothing. Example: group 100 = [1, 200, 2] and group 200 = [3, 100,
        // 4] give [1, 3, 4, 2].
        if (Base::Lookup(idMember, pNested)) {
            if (expanded.insert(idMember).second)
                stack.push_back({pNested, 0});
            continue;
        }
        // Plain question-set ids are kept in order, duplicates included.
        ids.push_back(idMember);
    }
    return true;
}
