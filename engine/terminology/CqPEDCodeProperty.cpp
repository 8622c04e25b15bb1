/*
 * Implements properties, which pair one name pointer with one value pointer, and arrays of
 * properties that compare, render, key and split coded meanings. A property deletes its parts only
 * when its owns flag is set, and even then it spares any part marked borrowed because it was read
 * as an archive back-reference. Copying and assignment share the other property's parts without
 * owning them, while DeepCopyTo gives the target fresh copies that it owns. The array produces a
 * "name=value" list, a narrative built from relation words of well-known names, and a key of OID
 * texts. It also recognises history lists by their first property.
 */
#include "terminology/CqPEDCodeProperty.h"

#include <algorithm>

#include "platform/CArchive.h"
#include "terminology/CqPEDCodeValueTemporalConceptDuration.h"
#include "terminology/CqWellKnownPEDCodes.h"
#include "platform/StringUtil.h"

// The property's schema is marked versionable, and its Serialize writes and checks its own version
// number. The array's schema carries no such flag.
IMPLEMENT_SERIAL(CqPEDCodeProperty, CObject, CqPEDCodeProperty::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqPEDCodePropertyPtrArray, CObject, CqPEDCodePropertyPtrArray::kVersion)

// ---- CqPEDCodeProperty

CqPEDCodeProperty::~CqPEDCodeProperty()
{
    if (m_bOwnsParts)
        ReleaseParts();
}

CqPEDCodeProperty& CqPEDCodeProperty::operator=(const CqPEDCodeProperty& other)
{
    if (this != &other) {
        // The target's own parts are released before it takes the other's pointers. The result
        // therefore shares parts it will never delete, and the borrowed flags are reset because
        // they only matter to a release.
        if (m_bOwnsParts)
            ReleaseParts();
        m_pName = other.m_pName;
        m_pValue = other.m_pValue;
        m_bOwnsParts = false;
        m_bNameBorrowed = m_bValueBorrowed = false;
    }
    return *this;
}

void CqPEDCodeProperty::ReleaseParts()
{
    // A part is deleted only if it is not borrowed. Resetting the pointers afterwards makes a
    // second call harmless, because it deletes null pointers.
    if (!m_bNameBorrowed)
        delete m_pName;
    if (!m_bValueBorrowed)
        delete m_pValue;
    m_pName = nullptr;
    m_pValue = nullptr;
    m_bNameBorrowed = m_bValueBorrowed = false;
}

void CqPEDCodeProperty::DeepCopyTo(CqPEDCodeProperty& target) const
{
    // Without this guard, releasing the target's parts would free the very parts about to be
    // copied.
    if (&target == this)
        return;
    if (target.m_bOwnsParts)
        target.ReleaseParts();
    // Each part is copied only if present, so a missing part stays null in the target while the
    // target still takes ownership.
    CqPEDCodeName* pName = m_pName != nullptr ? new CqPEDCodeName(*m_pName) : nullptr;
    CqPEDCodeValue* pValue = nullptr;
    if (m_pValue != nullptr) {
        pValue = new CqPEDCodeValue;
        pValue->Copy(*m_pValue);
    }
    target.m_pName = pName;
    target.m_pValue = pValue;
    target.m_bNameBorrowed = target.m_bValueBorrowed = false;
    target.m_bOwnsParts = true;
}

bool CqPEDCodeProperty::IsSame(const CqPEDCodeProperty* pOther) const
{
    // Any missing part on either side gives false. Two empty properties are therefore never the
    // same, and an incomplete property is not even the same as itself.
    if (pOther == nullptr || m_pName == nullptr || m_pValue == nullptr || pOther->m_pName == nullptr ||
        pOther->m_pValue == nullptr)
        return false;
    return m_pName->IsSame(pOther->m_pName) && m_pValue->IsSame(pOther->m_pValue);
}

std::string CqPEDCodeProperty::GetNameOidText() const
{
    return m_pName != nullptr ? m_pName->GetOIDRef().GetText() : std::string("2.1");
}

std::string CqPEDCodeProperty::GetValueOidText() const
{
    return m_pValue != nullptr ? m_pValue->GetOIDRef().GetText() : std::string("4.1");
}

void CqPEDCodeProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Stored form order is version, one-byte owns flag, name object, then value object.
        // Loading reads them back in this order.
        ar << kVersion;
        vexa::WriteFlag8(ar, m_bOwnsParts);
        ar.WriteObject(m_pName);
        ar.WriteObject(m_pValue);
        return;
    }
    // A stored version other than kVersion makes the load throw.
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    const bool bOwns = vexa::ReadFlag8(ar);
    bool bNameBack = false;
    bool bValueBack = false;
    // The flag is set when the archive hands back an earlier object rather than a new one; such
    // parts count as borrowed.
    CqPEDCodeName* pName = CqTermArchive::ReadRef<CqPEDCodeName>(ar, &bNameBack);
    CqPEDCodeValue* pValue = nullptr;
    // If reading the value throws, a newly read name is deleted before the exception is rethrown.
    // A name that was a back-reference belongs elsewhere and is kept. Nothing has been assigned
    // yet, so the property keeps its previous parts.
    try {
        pValue = CqTermArchive::ReadRef<CqPEDCodeValue>(ar, &bValueBack);
    } catch (...) {
        if (!bNameBack)
            delete pName;
        throw;
    }
    // The old parts are released only after both reads have succeeded.
    if (m_bOwnsParts)
        ReleaseParts();
    m_adopted.Clear();
    // When the loaded property does not own its parts, the parts go to m_adopted together with
    // their back-reference flags.
    if (!bOwns) {
        m_adopted.AddIfFresh(pName, bNameBack);
        m_adopted.AddIfFresh(pValue, bValueBack);
    }
    m_pName = pName;
    m_pValue = pValue;
    m_bOwnsParts = bOwns;
    m_bNameBorrowed = bNameBack;
    m_bValueBorrowed = bValueBack;
}

// ---- CqPEDCodePropertyPtrArray

void CqPEDCodePropertyPtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreArray(ar);
        return;
    }
    // Each loaded property is appended with AddElement, so no duplicate check runs during loading.
    LoadArray(ar, false, [this](CqPEDCodeProperty* p) { AddElement(p); });
}

void CqPEDCodePropertyPtrArray::AddReplacing(CqPEDCodeProperty* p)
{
    // Finds the first element that IsSame reports equal to p. That element is removed and, if the
    // array owned it and it is not p, deleted. p is then appended at the end, so replacing A in
    // [A, B] gives [B, A']. An incomplete p matches nothing and is simply appended.
    for (int32_t i = 0; i < GetSize(); ++i) {
        CqPEDCodeProperty* e = m_arr[static_cast<size_t>(i)];
        if (e != nullptr && e->IsSame(p)) {
            // Ownership is read while e is still in the array, before RemoveElement takes it out.
            const bool bMine = !IsBorrowed(e);
            RemoveElement(i);
            if (bMine && e != p)
                delete e;
            break;
        }
    }
    AddElement(p);
}

void CqPEDCodePropertyPtrArray::CopyTo(CqPEDCodePropertyPtrArray& target) const
{
    if (&target == this)
        return;
    // The target's old elements are deleted first. Adding through AddReplacing collapses equal
    // properties, so a source of [A, A] copies to a target holding one A.
    target.DeleteAll();
    for (const CqPEDCodeProperty* e : m_arr) {
        if (e == nullptr)
            continue;
        auto* p = new CqPEDCodeProperty;
        e->DeepCopyTo(*p);
        target.AddReplacing(p);
    }
}

bool CqPEDCodePropertyPtrArray::IsSameSet(const CqPEDCodePropertyPtrArray* pOther) const
{
    if (pOther == nullptr || pOther->GetSize() != GetSize())
        return false;
    std::vector<const CqPEDCodeProperty*> list;
    // Appends p unless an equal property is already listed. Because incomplete or null properties
    // never compare equal, each one always counts as new.
    auto addUnique = [&list](const CqPEDCodeProperty* p) {
        for (const CqPEDCodeProperty* q : list)
            if (q != nullptr && q->IsSame(p))
                return;
        list.push_back(p);
    };
    // An array holding two equal properties is never the same set as
    // another, whichever side holds them: [A, A] and [A, B] differ.
    for (const CqPEDCodeProperty* p : m_arr)
        addUnique(p);
    // Trace for this = [A, B] and other = [B, A]. This side lists [A, B], and the other side adds
    // nothing, so the size stays 2. The other side alone lists [B, A], so the result is true. If
    // other were [A, C], C would make the size 3 here and the result false.
    if (list.size() != m_arr.size())
        return false;
    for (const CqPEDCodeProperty* p : pOther->m_arr)
        addUnique(p);
    if (list.size() != m_arr.size())
        return false;
    list.clear();
    for (const CqPEDCodeProperty* p : pOther->m_arr)
        addUnique(p);
    return list.size() == pOther->m_arr.size();
}

std::string CqPEDCodePropertyPtrArray::GetText() const
{
    std::string out;
    // Incomplete properties are skipped, and the rest are joined as "name=value" with " | "
    // between them. This is the form that ParseNameValueText reads back.
    for (const CqPEDCodeProperty* p : m_arr) {
        if (p == nullptr || p->GetName() == nullptr || p->GetValue() == nullptr)
            continue;
        if (!out.empty())
            out += " | ";
        out += p->GetName()->GetName() + "=" + p->GetValue()->GetText();
    }
    return out;
}

const char* CqPEDCodePropertyPtrArray::RelationWord(const CqPEDCodeName* pName)
{
    // The table is searched in order and the first well-known name that IsSame matches supplies
    // the word.
    static const std::pair<const CqPEDCodeName*, const char*> kWords[] = {
        {&g_pedName_3_2_3_2_2, "causes"},      {&g_pedName_3_2_3_2_5, "caused or worsened by"},
        {&g_pedName_3_2_3_2_4, "worsened by"}, {&g_pedName_3_2_3_1_6, "prevents"},
        {&g_pedName_3_2, "associated with"},   {&g_pedName_3_2_3_2_1, "produces"},
        {&g_pedName_2_2_2_1_5_2, "location"},  {&g_pedName_3_2_4_1, "co-occurs with"},
        {&g_pedName_3_2_4_3, "follows"},       {&g_pedName_3_2_3_1_7, "relieved by"},
        {&g_pedName_3_2_4_2, "precedes"},      {&g_pedName_3_2_2_4, "radiates to"},
        {&g_pedName_3_2_3_1_2, "treats"},      {&g_pedName_3_2_3_1_3, "disrupts"},
    };
    if (pName == nullptr)
        return "";
    for (const auto& [pWellKnown, pszWord] : kWords)
        if (pName->IsSame(pWellKnown))
            return pszWord;
    return "";
}

std::string CqPEDCodePropertyPtrArray::GetNarrativeText(int32_t start, bool bSkipDurations) const
{
    std::string out;
    auto append = [&out](const std::string& piece) {
        if (piece.empty())
            return;
        if (!out.empty())
            out += ' ';
        out += piece;
    };
    // A negative start is clamped to 0, and a start past the end gives "".
    for (int32_t i = std::max<int32_t>(start, 0); i < GetSize(); ++i) {
        const CqPEDCodeProperty* p = m_arr[static_cast<size_t>(i)];
        if (p == nullptr)
            continue;
        // A duration property is skipped only when its text parses as a valid duration. Durations
        // that fail to parse still reach the narrative.
        if (bSkipDurations && p->GetName() != nullptr && p->GetName()->IsSame(&g_pedName_2_2_2_1_1)) {
            CqPEDCodeValueTemporalConceptDuration duration;
            duration.SetFromProperty(p);
            if (duration.IsValid())
                continue;
        }
        // Each property contributes its relation word and then its value text. append drops empty
        // pieces, so a name without a word adds nothing, and placeholder-id values are left out.
        if (p->GetName() != nullptr)
            append(RelationWord(p->GetName()));
        const CqPEDCodeValue* v = p->GetValue();
        if (v != nullptr && v->GetId() != CqPEDCodeValue::GetPlaceholderId())
            append(v->GetText());
    }
    return out;
}

bool CqPEDCodePropertyPtrArray::BuildKey(int32_t drop, CqPEDCodeKey& key) const
{
    std::vector<std::string> texts;
    for (const CqPEDCodeProperty* p : m_arr) {
        if (p == nullptr || p->GetName() == nullptr || p->GetValue() == nullptr)
            continue;
        // Each complete property contributes two texts, its name OID and then its value OID.
        texts.push_back(p->GetName()->GetOIDRef().GetText());
        texts.push_back(p->GetValue()->GetOIDRef().GetText());
    }
    // drop removes the last drop complete properties. For example, with three properties and drop
    // 1, 6 - 2 leaves 4 texts, which are the first two pairs. With drop 3 the count is 0, so the
    // method returns false and the key is left unchanged.
    const int64_t n = static_cast<int64_t>(texts.size()) - 2 * static_cast<int64_t>(drop);
    if (n < 2)
        return false;
    texts.resize(static_cast<size_t>(n));
    key.SetFromStrings(texts);
    return true;
}

void CqPEDCodePropertyPtrArray::SplitHistoryPairs(std::vector<CqPEDCodePropertyPtrArray*>& out) const
{
    out.clear();
    // Splitting applies only to a list of exactly three properties. Any other shape leaves out
    // empty.
    if (m_arr.size() != 3)
        return;
    CqPEDCodeProperty* p0 = m_arr[0];
    CqPEDCodeProperty* p1 = m_arr[1];
    CqPEDCodeProperty* p2 = m_arr[2];
    if (p0 == nullptr || p1 == nullptr || p2 == nullptr || p2->GetName() == nullptr || p2->GetValue() == nullptr)
        return;
    if (!p0->IsSame(&g_pedProperty_2_2_2_2_4_2_3) || !p1->IsSame(&g_pedProperty_2_2_2_2_4_2_8) ||
        !p2->GetName()->IsSame(&g_pedName_2_3_2_2_1_2_1))
        return;
    // The first and second properties are each paired with the shared third property. Both arrays
    // hold the same p2 pointer, which is why neither array owns its elements.
    auto* a = new CqPEDCodePropertyPtrArray;
    a->SetOwnsElements(false);
    a->Add(p0);
    a->Add(p2);
    auto* b = new CqPEDCodePropertyPtrArray;
    b->SetOwnsElements(false);
    b->Add(p1);
    b->Add(p2);
    out.push_back(a);
    out.push_back(b);
}

namespace {

// Matches only a complete property whose name is the well-known scale name and whose value text
// begins with "Scale;".
bool IsScaleProperty(const CqPEDCodeProperty* p)
{
    return p != nullptr && p->GetName() != nullptr && p->GetValue() != nullptr &&
           p->GetName()->IsSame(&g_pedName_3_2_5_5) && p->GetValue()->IsScaleValue();
}

bool IsHistoryKind(const std::vector<CqPEDCodeProperty*>& arr, const CqPEDCodeValue& kind)
{
    // Only the first property decides the history kind, so the rest of the list is never examined.
    if (arr.empty() || arr[0] == nullptr || arr[0]->GetName() == nullptr || arr[0]->GetValue() == nullptr)
        return false;
    return arr[0]->GetName()->IsSame(&g_pedName_2_2_2_2) && arr[0]->GetValue()->IsSame(&kind);
}

}  // namespace

void CqPEDCodePropertyPtrArray::GetValueTexts(std::vector<std::string>& out) const
{
    // Appends to out without clearing it first.
    for (const CqPEDCodeProperty* p : m_arr)
        if (IsScaleProperty(p))
            out.push_back(p->GetValue()->GetText());
}

void CqPEDCodePropertyPtrArray::RemoveScaleProperties()
{
    // The loop walks backwards so that removing an element does not shift indices still to be
    // visited.
    for (int32_t i = GetSize() - 1; i >= 0; --i)
        if (IsScaleProperty(m_arr[static_cast<size_t>(i)]))
            RemoveElement(i);
}

void CqPEDCodePropertyPtrArray::RemoveTrailingDurations()
{
    // Removes only the trailing run of duration properties. It stops at the first null or
    // non-duration element from the end.
    while (!m_arr.empty() && m_arr.back() != nullptr && m_arr.back()->GetName() != nullptr &&
           m_arr.back()->GetName()->IsSame(&g_pedName_2_2_2_1_1))
        RemoveElement(GetSize() - 1);
}

bool CqPEDCodePropertyPtrArray::IsFamilyHistory() const
{
    return IsHistoryKind(m_arr, g_pedValue_4_2_8);
}
bool CqPEDCodePropertyPtrArray::IsPastMedicalHistory() const
{
    return IsHistoryKind(m_arr, g_pedValue_4_2_3);
}
bool CqPEDCodePropertyPtrArray::IsSocialHistory() const
{
    return IsHistoryKind(m_arr, g_pedValue_4_2_1594);
}

bool CqPEDCodePropertyPtrArray::HasNameAt(int32_t i, const CqPEDCodeName* pName) const
{
    if (i < 0 || i >= GetSize())
        return false;
    const CqPEDCodeProperty* p = m_arr[static_cast<size_t>(i)];
    return p != nullptr && p->GetName() != nullptr && p->GetName()->IsSame(pName);
}

bool CqPEDCodePropertyPtrArray::MatchLeadingNames(const CqPEDCodeName* pName1, CqPEDCodeProperty** ppOut1,
                                                  const CqPEDCodeName* pName2, CqPEDCodeProperty** ppOut2) const
{
    bool bFirst = false;
    bool bSecond = false;
    // The first name is tested only at index 0 and the second only at index 1. An out pointer is
    // written only on its own match, so *ppOut1 can be set even when the overall result is false.
    if (pName1 != nullptr && HasNameAt(0, pName1)) {
        if (ppOut1 != nullptr)
            *ppOut1 = m_arr[0];
        bFirst = true;
    }
    if (pName2 != nullptr && HasNameAt(1, pName2)) {
        if (ppOut2 != nullptr)
            *ppOut2 = m_arr[1];
        bSecond = true;
    }
    // With name1 given, name1 must match and name2 must also match if it is given. With name1
    // null, the result is whether name2 matches, which is false when both names are null.
    if (pName1 != nullptr)
        return bFirst && (pName2 == nullptr || bSecond);
    return bSecond;
}

void CqPEDCodePropertyPtrArray::SortByNameAndValue()
{
    // Orders by name text and then by value text. Elements with a missing name or value never
    // compare less, and stable_sort keeps the input order among elements that compare equal.
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqPEDCodeProperty* a, const CqPEDCodeProperty* b) {
        if (a == nullptr || b == nullptr || a->GetName() == nullptr || b->GetName() == nullptr)
            return false;
        const std::string na = a->GetName()->GetName();
        const std::string nb = b->GetName()->GetName();
        if (na != nb)
            return na < nb;
        if (a->GetValue() == nullptr || b->GetValue() == nullptr)
            return false;
        return a->GetValue()->GetText() < b->GetValue()->GetText();
    });
}

void CqPEDCodePropertyPtrArray::ParseNameValueText(const std::string& text, std::vector<std::string>& names,
                                                   std::vector<std::string>& values)
{
    names.clear();
    values.clear();
    // Items are separated by "|". A blank item stops parsing altogether, so "a=1 | | b=2" yields
    // only a.
    for (const std::string& raw : vexa::Tokenize(text, "|")) {
        const std::string item = vexa::Trim(raw);
        if (item.empty())
            break;
        const std::vector<std::string> runs = vexa::Tokenize(item, "=");
        // Items without "=" are skipped, and any runs past the second are ignored.
        if (runs.size() < 2)
            continue;
        const std::string name = vexa::Trim(runs[0]);
        const std::string value = vexa::Trim(runs[1]);
        // A pair is kept only if both trimmed parts are non-empty, so names and values stay the
        // same length and pair up by index.
        if (!name.empty() && !value.empty()) {
            names.push_back(name);
            values.push_back(value);
        }
    }
}
