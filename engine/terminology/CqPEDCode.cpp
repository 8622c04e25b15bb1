/*
 * Implements a PED code as two parallel pointer lists, where pair i is the name at i together with
 * the value at i. GetText, GetGroups and GetDhpiInfo read these pairs by position. One ownership
 * flag per code is passed to both lists: Clear and Copy turn it off, and SetOwnsElements or a load
 * sets it. Only an owning code deletes its parts, either on destruction or before they are
 * overwritten. The finding class is a plain two-int key with an ordering and a hash. The code list
 * keeps an id-to-code map in step with every call that changes it.
 */
#include "terminology/CqPEDCode.h"

#include "platform/CArchive.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "terminology/CqPEDCodeProperty.h"
#include "terminology/CqWellKnownPEDCodes.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqPEDCode, CObject, CqPEDCode::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqPEDCodeFinding, CObject, CqPEDCodeFinding::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqPEDCodePtrArray, CObject, CqPEDCodePtrArray::kVersion)

// ---- CqPEDCode

CqPEDCode::CqPEDCode()
{
    // Clear leaves the code as a non-owner with id -1, and sets both lists not to delete their
    // elements.
    Clear();
}

CqPEDCode::CqPEDCode(const CqPEDCode& other) : CObject()
{
    // Clear puts this code and its lists into the non-owning state first, so the references that
    // Copy shares are never deleted by this object.
    Clear();
    Copy(other);
}

CqPEDCode::~CqPEDCode()
{
    // Only an owner deletes. Borrowed parts stay with whoever owns them.
    if (m_bOwns)
        DeleteParts();
}

void CqPEDCode::DeleteParts()
{
    m_names.DeleteAll();
    m_values.DeleteAll();
}

void CqPEDCode::Clear()
{
    m_id = -1;
    m_bOwns = false;
    m_names.SetOwnsElements(false);
    m_values.SetOwnsElements(false);
}

void CqPEDCode::Copy(const CqPEDCode& other)
{
    if (this == &other)
        return;
    // Parts this code owned are deleted before the lists are refilled with the other code's
    // references.
    if (m_bOwns)
        DeleteParts();
    m_id = other.m_id;
    SetOwnsElements(false);
    m_names.RemoveAll();
    m_values.RemoveAll();
    for (int32_t i = 0; i < other.m_names.GetSize(); ++i)
        m_names.Add(other.m_names.GetAt(i));
    for (int32_t i = 0; i < other.m_values.GetSize(); ++i)
        m_values.Add(other.m_values.GetAt(i));
}

void CqPEDCode::SetOwnsElements(bool b)
{
    m_bOwns = b;
    m_names.SetOwnsElements(b);
    m_values.SetOwnsElements(b);
}

void CqPEDCode::Add(CqPEDCodeName* pName, CqPEDCodeValue* pValue)
{
    m_names.Add(pName);
    m_values.Add(pValue);
}

CqPEDCodeName* CqPEDCode::GetName(int32_t i) const
{
    // An index out of range returns nullptr instead of throwing. GetValue does the same, so
    // callers check both.
    return (i >= 0 && i < m_names.GetSize()) ? m_names.GetAt(i) : nullptr;
}

CqPEDCodeValue* CqPEDCode::GetValue(int32_t i) const
{
    return (i >= 0 && i < m_values.GetSize()) ? m_values.GetAt(i) : nullptr;
}

std::string CqPEDCode::GetValueText(int32_t i) const
{
    const CqPEDCodeValue* v = GetValue(i);
    return v != nullptr ? v->GetText() : std::string();
}

std::string CqPEDCode::GetText() const
{
    std::string out;
    // Pairs with a missing name or value are skipped. For example, names Group and Type with
    // values "1.5" and "x" give "Group=1.5 | Type=x".
    for (int32_t i = 0; i < GetCount(); ++i) {
        const CqPEDCodeName* n = GetName(i);
        const CqPEDCodeValue* v = GetValue(i);
        if (n == nullptr || v == nullptr)
            continue;
        if (!out.empty())
            out += " | ";
        out += n->GetName() + "=" + v->GetText();
    }
    return out;
}

void CqPEDCode::GetGroups(std::vector<std::string>& out) const
{
    out.clear();
    // Only the first pair named "Group" is used; the break ignores any later ones. Its value is
    // split at commas and each piece is trimmed of blanks, so " 1.5 , 1.6" yields "1.5" and "1.6".
    for (int32_t i = 0; i < GetCount(); ++i) {
        const CqPEDCodeName* n = GetName(i);
        const CqPEDCodeValue* v = GetValue(i);
        if (n == nullptr || v == nullptr || n->GetName() != "Group")
            continue;
        for (const std::string& piece : vexa::Tokenize(v->GetText(), ","))
            out.push_back(vexa::Trim(piece, " "));
        break;
    }
}

bool CqPEDCode::MatchesOid(const std::string& oidText) const
{
    std::vector<std::string> groups;
    GetGroups(groups);
    // A code with no groups matches every identifier.
    if (groups.empty())
        return true;
    for (const std::string& group : groups) {
        std::string copy = oidText;
        for (;;) {
            if (copy == group)
                return true;
            const size_t dot = copy.rfind('.');
            if (dot == std::string::npos)
                break;
            copy.resize(dot);
        }
    }
    return false;
}

bool CqPEDCode::GetDhpiInfo(std::string& reason, std::string& chiefComplaint, std::string& specialty) const
{
    reason.clear();
    chiefComplaint.clear();
    specialty.clear();
    // GetName and GetValue return nullptr past the end, so fetching index 1 before the count test
    // yields null rather than throwing.
    const CqPEDCodeName* n = GetName(1);
    const CqPEDCodeValue* v = GetValue(1);
    // Only the second pair is read, and its name must be exactly "Classification".
    if (GetCount() < 2 || n == nullptr || v == nullptr || n->GetName() != "Classification")
        return false;
    const std::string text = v->GetText();
    // A plain text search skips the JSON parse when the DHPI key is absent. A parse that throws
    // std::exception returns false with all three outputs left empty.
    if (text.find("{\"DHPI\":") == std::string::npos)
        return false;
    CqJsonDocument doc;
    try {
        CqJsonParser parser;
        parser.Parse(text, &doc);
    } catch (const std::exception&) {
        return false;
    }
    const CqJsonObject* pRoot = doc.GetRoot();
    const CqJsonObject* pDhpi = pRoot != nullptr ? pRoot->GetObject("DHPI") : nullptr;
    if (pDhpi == nullptr)
        return false;
    reason = pDhpi->GetString("Reason");
    chiefComplaint = pDhpi->GetString("CC");
    specialty = pDhpi->GetString("Specialty");
    return true;
}

std::string CqPEDCode::GetScaleValueText() const
{
    std::string out;
    for (int32_t i = 0; i < GetCount(); ++i) {
        const CqPEDCodeName* n = GetName(i);
        const CqPEDCodeValue* v = GetValue(i);
        // Every matching pair overwrites out, so the last scale value under that name wins. The
        // result is empty when no pair matches.
        if (n != nullptr && v != nullptr && v->IsScaleValue() && n->IsSame(&g_pedName_3_2_5_5))
            out = v->GetText();
    }
    return out;
}

bool CqPEDCode::GetVariable(std::string& name, std::string& value) const
{
    name.clear();
    value.clear();
    // A variable code has exactly three values: the literal "variable", then the name, then the
    // value. The names are not checked.
    if (m_values.GetSize() != 3)
        return false;
    const CqPEDCodeValue* v0 = m_values.GetAt(0);
    const CqPEDCodeValue* v1 = m_values.GetAt(1);
    const CqPEDCodeValue* v2 = m_values.GetAt(2);
    if (v0 == nullptr || v0->GetText() != "variable" || v1 == nullptr || v2 == nullptr)
        return false;
    name = v1->GetText();
    value = v2->GetText();
    return true;
}

bool CqPEDCode::IsSame(const CqPEDCode* pOther) const
{
    if (pOther == nullptr)
        return false;
    if (pOther == this)
        return true;
    // Codes are equal only when their list lengths are equal and each position holds either the
    // same pointer or an IsSame match. A null on this side against a non-null fails.
    if (m_names.GetSize() != pOther->m_names.GetSize() || m_values.GetSize() != pOther->m_values.GetSize())
        return false;
    for (int32_t i = 0; i < m_names.GetSize(); ++i) {
        const CqPEDCodeName* a = m_names.GetAt(i);
        const CqPEDCodeName* b = pOther->m_names.GetAt(i);
        if (a != b && (a == nullptr || !a->IsSame(b)))
            return false;
    }
    for (int32_t i = 0; i < m_values.GetSize(); ++i) {
        const CqPEDCodeValue* a = m_values.GetAt(i);
        const CqPEDCodeValue* b = pOther->m_values.GetAt(i);
        if (a != b && (a == nullptr || !a->IsSame(b)))
            return false;
    }
    return true;
}

void CqPEDCode::ParseNameValueText(const std::string& text, std::vector<std::string>& names,
                                   std::vector<std::string>& values)
{
    CqPEDCodePropertyPtrArray::ParseNameValueText(text, names, values);
}

void CqPEDCode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The stored layout is: version, id, the ownership flag as one byte, then the names array
        // and the values array.
        ar << kVersion << m_id;
        vexa::WriteFlag8(ar, m_bOwns);
        m_names.Serialize(ar);
        m_values.Serialize(ar);
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    int32_t id = 0;
    ar >> id;
    const bool bOwns = vexa::ReadFlag8(ar);
    // Read into fresh arrays so a failure leaves this code untouched; the
    // arrays free what they created when the read stops midway.
    CqPEDCodeNamePtrArray names;
    CqPEDCodeValuePtrArray values;
    names.Serialize(ar);
    try {
        values.Serialize(ar);
    } catch (...) {
        names.SetOwnsElements(true);
        throw;
    }
    // The old parts are dropped only after both arrays have loaded. The code then takes the new
    // pointers with the stored ownership flag.
    if (m_bOwns)
        DeleteParts();
    m_names.RemoveAll();
    m_values.RemoveAll();
    m_id = id;
    m_bOwns = bOwns;
    m_names.AdoptFrom(names, bOwns);
    m_values.AdoptFrom(values, bOwns);
}

// ---- CqPEDCodeFinding

int CqPEDCodeFinding::Compare(const CqPEDCodeFinding& other) const
{
    // Orders findings by code id first, then by answer category.
    if (m_idPEDCode != other.m_idPEDCode)
        return m_idPEDCode < other.m_idPEDCode ? -1 : 1;
    if (m_nAnswerCategory != other.m_nAnswerCategory)
        return m_nAnswerCategory < other.m_nAnswerCategory ? -1 : 1;
    return 0;
}

void CqPEDCodeFinding::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_idPEDCode << m_nAnswerCategory;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    int32_t id = 0;
    int32_t cat = 0;
    ar >> id >> cat;
    // Members are assigned only after both ints have been read.
    m_idPEDCode = id;
    m_nAnswerCategory = cat;
}

// ---- CqPEDCodePtrArray

void CqPEDCodePtrArray::Unindex(const CqPEDCode* p)
{
    if (p == nullptr)
        return;
    auto it = m_mapId.find(p->GetId());
    // The entry is erased only while it still points at p. With duplicate ids the map holds the
    // last one indexed, and this check keeps that one.
    if (it != m_mapId.end() && it->second == p)
        m_mapId.erase(it);
}

int32_t CqPEDCodePtrArray::Add(CqPEDCode* p)
{
    const int32_t i = AddElement(p);
    // A later code with the same id replaces the earlier one in the index. Null entries go into
    // the array but never into the index.
    if (p != nullptr)
        m_mapId[p->GetId()] = p;
    return i;
}

void CqPEDCodePtrArray::InsertAt(int32_t i, CqPEDCode* p)
{
    InsertElement(i, p);
    if (p != nullptr)
        m_mapId[p->GetId()] = p;
}

void CqPEDCodePtrArray::SetAt(int32_t i, CqPEDCode* p)
{
    // The replaced element's entry goes too, so the index never points at
    // an element that left the array.
    Unindex(GetAt(i));
    SetElement(i, p);
    if (p != nullptr)
        m_mapId[p->GetId()] = p;
}

void CqPEDCodePtrArray::RemoveAt(int32_t i)
{
    Unindex(GetAt(i));
    RemoveElement(i);
}

void CqPEDCodePtrArray::SetSize(int32_t n, int32_t)
{
    // When shrinking, the elements past n are unindexed before ResizeElements drops them. An n of
    // zero or less clears the whole index.
    if (n <= 0)
        m_mapId.clear();
    else
        for (int32_t i = n; i < GetSize(); ++i)
            Unindex(m_arr[static_cast<size_t>(i)]);
    ResizeElements(n < 0 ? 0 : n);
}

void CqPEDCodePtrArray::RemoveAll()
{
    m_mapId.clear();
    RemoveAllElements();
}

void CqPEDCodePtrArray::DeleteAll()
{
    m_mapId.clear();
    DeleteElements();
}

int32_t CqPEDCodePtrArray::RebuildIndex()
{
    // Rebuilds in array order, so for duplicate ids the last one wins. Returns the element count,
    // nulls included.
    m_mapId.clear();
    for (CqPEDCode* p : m_arr)
        if (p != nullptr)
            m_mapId[p->GetId()] = p;
    return GetSize();
}

bool CqPEDCodePtrArray::LookupById(int32_t id, CqPEDCode*& pOut) const
{
    auto it = m_mapId.find(id);
    // A missing id returns false and sets pOut to nullptr.
    pOut = it != m_mapId.end() ? it->second : nullptr;
    return pOut != nullptr;
}

void CqPEDCodePtrArray::GetScaleValueTexts(std::vector<std::string>& out) const
{
    // Appends to out without clearing it. Codes without a scale value add nothing.
    for (const CqPEDCode* p : m_arr) {
        if (p == nullptr)
            continue;
        std::string text = p->GetScaleValueText();
        if (!text.empty())
            out.push_back(std::move(text));
    }
}

void CqPEDCodePtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreArray(ar);
        return;
    }
    // Each loaded code goes through Add, so the id index fills as the list loads.
    LoadArray(ar, true, [this](CqPEDCode* p) { Add(p); });
}
