/*
 * Holds a first-generation category and the array of them. From each category's parent chain the
 * array derives two strings: a display title, which is the bare title when unique and the full
 * title path otherwise, and a key prefix built from parent short names. Categories enter the array
 * through Add or an archive read. Until MakeKeyPrefixes runs, prefixes are empty and settings keys
 * are bare short names. A name index speeds LookupByName and is kept only by Add, the clearing
 * calls and a read.
 */
#include "model/CqQSetCategory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/CArchive.h"
#include "services/CqResourceManager.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqQSetCategory, CObject, CqQSetCategory::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqQSetCategoryPtrArray, CObject, CqQSetCategoryPtrArray::kVersion)

CqQSetCategory::CqQSetCategory()
{
    Clear();
}

CqQSetCategory::CqQSetCategory(const CqQSetCategory& other) : CqQSetCategoryRecord()
{
    Clear();
    Copy(other);
}

CqQSetCategory& CqQSetCategory::operator=(const CqQSetCategory& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqQSetCategory::Clear()
{
    ClearShared();
    // A fresh category read from a schema below 7 keeps origin 1 and linked id -1, because the
    // read starts from a copy of this object.
    m_nOrigin = 1;
    m_idLinked = -1;
    m_strDisplayTitle.clear();
    m_strKeyPrefix.clear();
    m_strName.clear();
}

void CqQSetCategory::Copy(const CqQSetCategory& other)
{
    // The base assignment also carries the question counts, the OID and the base detail level.
    CqQSetCategoryRecord::operator=(other);
    m_nOrigin = other.m_nOrigin;
    m_idLinked = other.m_idLinked;
    m_strDisplayTitle = other.m_strDisplayTitle;
    m_strKeyPrefix = other.m_strKeyPrefix;
    m_strName = other.m_strName;
}

void CqQSetCategory::Set(int32_t nOrigin, int32_t id, int32_t idParent, float fValue, const std::string& strTitle,
                         const std::string& strTag, const std::string& strShortName, const std::string& strName,
                         int32_t idLinked, int32_t nLevel, int32_t lData, int32_t nDetailLevel, bool bInSettings,
                         bool bFlag1, bool bFlag2, bool bFlag3, bool bFlag4, bool bFlag5, const std::string& strData)
{
    // SetShared leaves the question counts and the OID as they were, and makes nDetailLevel the
    // base level too, so a category just Set is left out of the settings text.
    SetShared(id, idParent, fValue, strTitle, strTag, strShortName, nLevel, lData, nDetailLevel, bInSettings, bFlag1,
              bFlag2, bFlag3, bFlag4, bFlag5, strData);
    m_nOrigin = nOrigin;
    m_strName = strName;
    m_idLinked = idLinked;
    m_strDisplayTitle.clear();
    m_strKeyPrefix.clear();
}

std::string CqQSetCategory::GetLocalizedTitle(const CxLanguage& language, const CqLocalizedTextSource* pTexts) const
{
    // Never by id: ids are the knowledge base's own and another one may
    // give an id to another category.
    std::string title;
    if (pTexts != nullptr && pTexts->FindCategoryTitle(language, m_strShortName, title))
        return title;
    return m_strTitle;
}

void CqQSetCategory::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreShared(ar, kVersion);
        ar << m_nOrigin << m_idLinked << m_strKeyPrefix << m_strName;
        return;
    }
    // The schema word is read here, not by LoadShared, which only uses the schema to decide which
    // shared fields exist.
    uint32_t nSchema = 0;
    ar >> nSchema;
    if (nSchema < 1 || nSchema > kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    // Read into a copy so that a failed read leaves the category as it was.
    CqQSetCategory tmp(*this);
    tmp.LoadShared(ar, nSchema);
    // Fields a schema lacks keep the values copied from this object: schema 7 added origin and
    // linked id, 8 the key prefix and 9 the name. The display title is never stored.
    if (nSchema >= 7)
        ar >> tmp.m_nOrigin >> tmp.m_idLinked;
    if (nSchema >= 8)
        ar >> tmp.m_strKeyPrefix;
    if (nSchema >= 9)
        ar >> tmp.m_strName;
    // Reached only when every read succeeded, so an exception from any read leaves this object as
    // it was.
    Copy(tmp);
}

// ---------------------------------------------------------------------------

CqQSetCategoryPtrArray::~CqQSetCategoryPtrArray()
{
    m_mapNameIndex.clear();
}

int32_t CqQSetCategoryPtrArray::Add(CqQSetCategory* p)
{
    const int32_t n = CqTypedPtrArray::Add(p);
    if (p != nullptr)
        m_mapNameIndex[p->GetName()] = p;
    return n;
}

void CqQSetCategoryPtrArray::RemoveAllAndDelete()
{
    // The index is emptied first so that no entry outlives the categories the base deletes.
    m_mapNameIndex.clear();
    CqTypedPtrArray::RemoveAllAndDelete();
}

void CqQSetCategoryPtrArray::RemoveAll()
{
    m_mapNameIndex.clear();
    CqTypedPtrArray::RemoveAll();
}

void CqQSetCategoryPtrArray::RebuildNameIndex()
{
    m_mapNameIndex.clear();
    // Array order decides duplicates: the last category with a given name keeps the entry, as with
    // Add.
    for (CqQSetCategory* p : m_arr)
        if (p != nullptr)
            m_mapNameIndex[p->GetName()] = p;
}

int32_t CqQSetCategoryPtrArray::IndexOf(int32_t id) const
{
    return IndexOfId(id);
}

CqQSetCategory* CqQSetCategoryPtrArray::LookupByName(const std::string& name) const
{
    auto it = m_mapNameIndex.find(name);
    if (it == m_mapNameIndex.end())
        return nullptr;
    // The index is not told about removals through the base operations; a
    // category no longer held is never handed out.
    if (std::find(m_arr.begin(), m_arr.end(), it->second) == m_arr.end())
        return nullptr;
    return it->second;
}

CqQSetCategory* CqQSetCategoryPtrArray::FindBySettingsKey(const std::string& text) const
{
    // Matches prefix plus short name, so it depends on MakeKeyPrefixes having run; the first match
    // in array order wins.
    for (CqQSetCategory* p : m_arr)
        if (p != nullptr && p->GetSettingsKey() == text)
            return p;
    return nullptr;
}

bool CqQSetCategoryPtrArray::FindByDisplayTitle(const std::string& text, CqQSetCategory*& pFound) const
{
    for (CqQSetCategory* p : m_arr) {
        if (p != nullptr && p->GetDisplayTitle() == text) {
            pFound = p;
            return true;
        }
    }
    return false;
}

CqQSetCategory* CqQSetCategoryPtrArray::FindByLinkedId(int32_t id) const
{
    for (CqQSetCategory* p : m_arr)
        if (p != nullptr && p->GetLinkedId() == id)
            return p;
    return nullptr;
}

std::string CqQSetCategoryPtrArray::BuildTitlePath(const CqQSetCategory& category) const
{
    // Prepends a backslash and each title going upward, and stops at a missing parent or at the
    // root, so the root's title never appears. Example: root 64 above Exam above Skin gives
    // "\Skin", then "\Exam\Skin".
    std::string path;
    const CqQSetCategory* pCurrent = &category;
    // A malformed list may hold a cycle of parent links; a path never has
    // more steps than the list has categories.
    for (int32_t nSteps = 0; nSteps <= GetSize(); ++nSteps) {
        path = "\\" + pCurrent->GetTitle() + path;
        CqQSetCategory* pParent = nullptr;
        if (!Lookup(pCurrent->GetParentId(), pParent) || pParent->GetId() == CqQSetCategory::kRootId)
            break;
        pCurrent = pParent;
    }
    return path;
}

std::string CqQSetCategoryPtrArray::BuildKeyPrefix(const CqQSetCategory& category) const
{
    if (category.GetId() == CqQSetCategory::kRootId)
        return "\\";
    // Only parent short names are collected, never the category's own. With Exam's short name EX,
    // Skin gets "\EX\" and Exam gets "\". A chain ending at a missing parent gets no leading
    // backslash.
    std::string prefix;
    const CqQSetCategory* pCurrent = &category;
    for (int32_t nSteps = 0; nSteps <= GetSize(); ++nSteps) {
        CqQSetCategory* pParent = nullptr;
        if (!Lookup(pCurrent->GetParentId(), pParent))
            break;
        if (pParent->GetId() == CqQSetCategory::kRootId) {
            prefix = "\\" + prefix;
            break;
        }
        prefix = pParent->GetShortName() + "\\" + prefix;
        pCurrent = pParent;
    }
    return prefix;
}

void CqQSetCategoryPtrArray::MakeDisplayTitles()
{
    // A title seen twice anywhere gets the full path on every category bearing it, e.g. two Skin
    // categories become "\Exam\Skin" and "\History\Skin".
    std::unordered_map<std::string, int32_t> counts;
    for (CqQSetCategory* p : m_arr)
        if (p != nullptr)
            ++counts[p->GetTitle()];
    for (CqQSetCategory* p : m_arr) {
        if (p == nullptr)
            continue;
        p->SetDisplayTitle(counts[p->GetTitle()] > 1 ? BuildTitlePath(*p) : p->GetTitle());
    }
}

void CqQSetCategoryPtrArray::MakeKeyPrefixes()
{
    for (CqQSetCategory* p : m_arr)
        if (p != nullptr)
            p->SetKeyPrefix(BuildKeyPrefix(*p));
}

std::string CqQSetCategoryPtrArray::GetDetailLevelSettings() const
{
    // Keys are settings keys, so without made prefixes the text names bare short names.
    return DetailLevelSettings([](const CqQSetCategory& category) { return category.GetSettingsKey(); });
}

void CqQSetCategoryPtrArray::ParseDetailLevelSettings(const std::string& text, std::vector<std::string>& names,
                                                      std::vector<int32_t>& levels, std::vector<bool>& subtrees)
{
    names.clear();
    levels.clear();
    subtrees.clear();
    for (const auto& [name, value] : SplitDetailLevelSettings(text)) {
        names.push_back(name);
        levels.push_back(vexa::ToInt32(value));
        // SplitDetailLevelSettings drops empty values, so value[0] exists. A leading minus marks a
        // subtree, e.g. "\EX=-3|\EX\SK=5" gives subtrees true, false.
        subtrees.push_back(value[0] == '-');
    }
}

void CqQSetCategoryPtrArray::SetDetailLevelTree(CqQSetCategory* pCategory, int32_t nIndex, int32_t nLevel,
                                                bool bSubtree)
{
    if (pCategory == nullptr)
        return;
    // -1 asks for a lookup by id; any index outside the array, including a failed lookup, ends the
    // call.
    if (nIndex == -1)
        nIndex = IndexOf(pCategory->GetId());
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    // The absolute value of INT32_MIN does not exist; it is out of range anyway.
    const int32_t nAbs = nLevel == INT32_MIN ? -1 : std::abs(nLevel);
    CqQSetCategory* pStart = m_arr[static_cast<size_t>(nIndex)];
    if (pStart == nullptr)
        return;
    // SetDetailLevel ignores levels outside 0 to 10, so the -1 from INT32_MIN changes nothing.
    pStart->SetDetailLevel(nAbs);
    if (!bSubtree)
        return;
    // In pre-order a subtree is the run of following entries deeper than the start. Levels 1,2,3,2
    // starting at the first 2 set that 2 and the 3 only.
    for (size_t i = static_cast<size_t>(nIndex) + 1; i < m_arr.size(); ++i) {
        CqQSetCategory* p = m_arr[i];
        if (p == nullptr || p->GetLevel() <= pStart->GetLevel())
            break;
        p->SetDetailLevel(nAbs);
    }
}

void CqQSetCategoryPtrArray::Serialize(CArchive& ar)
{
    SerializeCountedForm(ar);
    // Rebuilt over the whole array, so the index covers categories held before the read and those
    // just read.
    if (ar.IsLoading())
        RebuildNameIndex();
}
