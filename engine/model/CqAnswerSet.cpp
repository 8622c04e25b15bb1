/*
 * Implements the ordered answer set of a question. The set holds borrowed answer pointers by
 * position, plus a map from answer id to hot-key character position. Copy, Set and Remap only move
 * pointers, so several sets can refer to the same answer objects. GetItemInfos builds the exported
 * entry array at most once per flag, and it may be called by several sessions at the same time.
 * Serialize writes the version, id, name and answers, then the hot-key pairs, and reads them back
 * in that order.
 */
#include "model/CqAnswerSet.h"

#include <cstring>

#include "platform/CArchive.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonValue.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqAnswerSet, CqDataItem, CqAnswerSet::kVersion)
IMPLEMENT_SERIAL(CqAnswerSetPtrArray, CObject, CqAnswerSetPtrArray::kVersion)

namespace {

// The answer's JSON text declares the variable with that value or with "*".
bool DeclaresVariable(const CqAnswer& answer, const std::string& strName, const CqJsonValue* pValue)
{
    // The text is parsed again on every call. A document without a root or without a "Variables"
    // array gives false. An element counts when it has a string member named strName. "*" matches
    // any pValue, null included; any other string matches only a string pValue with the same
    // value. Example: with {"Pain":"Yes"}, a search for Pain with the string "Yes" matches, but
    // one with the number 1 does not.
    CqJsonDocument doc;
    CqJsonParser parser;
    parser.Parse(answer.GetTextRef(), &doc);
    const CqJsonObject* pRoot = doc.GetRoot();
    const CqJsonArray* pVariables = pRoot != nullptr ? pRoot->GetArray("Variables") : nullptr;
    if (pVariables == nullptr)
        return false;
    for (int32_t i = 0; i < pVariables->GetCount(); ++i) {
        const CqJsonObject* pVariable = pVariables->GetObjectAt(i);
        const CqJsonValue* pDeclared = pVariable != nullptr ? pVariable->GetValue(strName) : nullptr;
        if (pDeclared == nullptr || !pDeclared->IsString())
            continue;
        const std::string& strDeclared = static_cast<const CqJsonString*>(pDeclared)->GetValueRef();
        if (strDeclared == "*")
            return true;
        if (pValue != nullptr && pValue->IsString() &&
            static_cast<const CqJsonString*>(pValue)->GetValueRef() == strDeclared)
            return true;
    }
    return false;
}

}  // namespace

// The flag is held by pointer because std::once_flag can be neither copied nor reset; replacing it
// lets the set build its entries again.
CqAnswerSet::CqAnswerSet() : m_pBuildOnce(std::make_unique<std::once_flag>())
{
    Clear();
}

// The copy gets its own fresh flag, so it builds its own entry array instead of sharing the
// source's.
CqAnswerSet::CqAnswerSet(const CqAnswerSet& other) : CqDataItem(), m_pBuildOnce(std::make_unique<std::once_flag>())
{
    Clear();
    Copy(other);
}

CqAnswerSet& CqAnswerSet::operator=(const CqAnswerSet& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CqAnswerSet::~CqAnswerSet() = default;

void CqAnswerSet::Clear()
{
    m_id = -1;
    m_strName.clear();
    m_answers.RemoveAll();
    m_answers.SetOwnsElements(false);
    m_pItemInfos.reset();
    m_nItemInfos = 0;
    // A spent flag would keep GetItemInfos from ever building again, so answers added after Clear
    // would never get entries.
    m_pBuildOnce = std::make_unique<std::once_flag>();
}

void CqAnswerSet::Copy(const CqAnswerSet& other)
{
    m_id = other.m_id;
    m_strName = other.m_strName;
    m_answers.RemoveAll();
    // Only the pointers are copied, so both sets then refer to the same answer objects.
    for (CqAnswer* p : other.m_answers)
        m_answers.Add(p);
    // The earlier hot keys are dropped rather than merged with the other set's.
    m_mapHotKeys.RemoveAll();
    other.m_mapHotKeys.ForEach(
        [this](const int32_t& idAnswer, const int32_t& nPosition) { m_mapHotKeys.SetAt(idAnswer, nPosition); });
}

void CqAnswerSet::Set(int32_t id, const std::string& strName, const CqAnswerPtrArray& arrAnswers)
{
    // Hot keys and any entry array already built are left as they were.
    m_id = id;
    m_strName = strName;
    m_answers.RemoveAll();
    for (CqAnswer* p : arrAnswers)
        m_answers.Add(p);
}

int32_t CqAnswerSet::AddAnswer(CqAnswer* pAnswer)
{
    return m_answers.Add(pAnswer);
}

CqAnswer* CqAnswerSet::GetAnswer(int32_t nPosition) const
{
    if (nPosition < 0 || nPosition >= m_answers.GetSize())
        return nullptr;
    return m_answers.GetAt(nPosition);
}

int32_t CqAnswerSet::GetHotKeyPosition(const CqAnswer* pAnswer) const
{
    // Lookup leaves nPosition alone on a miss, so 0 is both the default and the first character of
    // the text.
    int32_t nPosition = 0;
    if (pAnswer != nullptr)
        m_mapHotKeys.Lookup(pAnswer->GetId(), nPosition);
    return nPosition;
}

void CqAnswerSet::SetHotKeyPosition(const CqAnswer* pAnswer, int32_t nPosition)
{
    if (pAnswer != nullptr)
        m_mapHotKeys.SetAt(pAnswer->GetId(), nPosition);
}

int32_t CqAnswerSet::FindHotKeyConflict(int32_t nPosition) const
{
    // The hot-key character folded to lower case, or -1 for none.
    auto keyOf = [this](const CqAnswer* p) -> int {
        if (p == nullptr)
            return -1;
        const int32_t ich = GetHotKeyPosition(p);
        const std::string& strText = p->GetTextRef();
        // A position that is negative or past the end of the text means no key, so such answers
        // never conflict.
        if (ich < 0 || static_cast<size_t>(ich) >= strText.size())
            return -1;
        // Going through unsigned char keeps bytes above 127 non-negative, so they cannot be
        // mistaken for -1.
        return static_cast<unsigned char>(vexa::ToLowerAscii(strText[static_cast<size_t>(ich)]));
    };
    // Example: "Yes", "No" and "yesterday", each with position 0, give 'y', 'n' and 'y'.
    // FindHotKeyConflict(0) therefore returns 2.
    const int nKey = keyOf(GetAnswer(nPosition));
    if (nKey < 0)
        return -1;
    for (int32_t i = 0; i < m_answers.GetSize(); ++i)
        if (i != nPosition && keyOf(m_answers.GetAt(i)) == nKey)
            return i;
    return -1;
}

bool CqAnswerSet::FindAnswerById(int32_t idAnswer, CqAnswer*& pAnswer) const
{
    // Reset first so that a miss reports null as well as false. The loop never stops early, so the
    // last duplicate id wins.
    pAnswer = nullptr;
    for (CqAnswer* p : m_answers)
        if (p != nullptr && p->GetId() == idAnswer)
            pAnswer = p;
    return pAnswer != nullptr;
}

CqAnswer* CqAnswerSet::FindAnswerByVariable(const std::string& strName, const CqJsonValue* pValue) const
{
    for (CqAnswer* p : m_answers)
        if (p != nullptr && DeclaresVariable(*p, strName, pValue))
            return p;
    return nullptr;
}

bool CqAnswerSet::IsEqual(const CqAnswerSet& other) const
{
    // Only the answers are compared; id, name and hot keys play no part.
    return MatchesAnswers(other.m_answers);
}

bool CqAnswerSet::MatchesAnswers(const CqAnswerPtrArray& arrAnswers) const
{
    if (m_answers.GetSize() != arrAnswers.GetSize())
        return false;
    for (int32_t i = 0; i < m_answers.GetSize(); ++i) {
        const CqAnswer* a = m_answers.GetAt(i);
        const CqAnswer* b = arrAnswers.GetAt(i);
        // A null slot matches only a null slot at the same position.
        if (a == nullptr || b == nullptr) {
            if (a != b)
                return false;
        } else if (!a->IsEqual(*b)) {
            return false;
        }
    }
    return true;
}

const QAnswerItemInfo* CqAnswerSet::GetItemInfos() const
{
    // Checked before call_once so that an empty set leaves its flag unspent, and answers added
    // later can still get entries.
    if (m_answers.IsEmpty())
        return nullptr;
    // Sessions share the loaded sets; the first request builds the entries
    // and every other caller waits until they are complete.
    std::call_once(*m_pBuildOnce, [this] { BuildItemInfos(); });
    // call_once returns only after the build has finished on whichever thread ran it, so the
    // pointer is never read half-built.
    return m_pItemInfos.get();
}

int32_t CqAnswerSet::GetItemInfoCount() const
{
    // Going through GetItemInfos triggers the build first, so the count is never read before the
    // entries exist.
    return GetItemInfos() != nullptr ? m_nItemInfos : 0;
}

void CqAnswerSet::BuildItemInfos() const
{
    const int32_t n = m_answers.GetSize();
    auto items = std::make_unique<QAnswerItemInfo[]>(static_cast<size_t>(n));
    // Zero-filled so that entries of null answers, and fields FillItemInfo does not set, are all
    // zero.
    std::memset(items.get(), 0, sizeof(QAnswerItemInfo) * static_cast<size_t>(n));
    CqStatus status;
    for (int32_t i = 0; i < n; ++i) {
        QAnswerItemInfo& item = items[static_cast<size_t>(i)];
        // Set before FillItemInfo, which refuses a record whose cbSize is wrong.
        item.cbSize = static_cast<int32_t>(sizeof(QAnswerItemInfo));
        const CqAnswer* p = m_answers.GetAt(i);
        if (p == nullptr)
            continue;
        p->FillItemInfo(&item, status);
        int32_t nHotKey = 0;
        // Answers without a hot-key entry keep ichHotKey 0 from the memset, the same default
        // GetHotKeyPosition gives.
        if (m_mapHotKeys.Lookup(p->GetId(), nHotKey))
            item.ichHotKey = nHotKey;
    }
    m_nItemInfos = n;
    m_pItemInfos = std::move(items);
}

void CqAnswerSet::Remap(const CMap<void*, void*, void*, void*>& mapPointers)
{
    // Walks backward so that RemoveAt does not shift the positions still to be visited. Example:
    // with A, B and C and only A and C mapped, C is replaced, B is removed and A is replaced,
    // leaving two answers.
    for (int32_t i = m_answers.GetUpperBound(); i >= 0; --i) {
        void* pMapped = nullptr;
        if (mapPointers.Lookup(static_cast<void*>(m_answers.GetAt(i)), pMapped))
            m_answers.SetAt(i, static_cast<CqAnswer*>(pMapped));
        else
            m_answers.RemoveAt(i);
    }
}

void CqAnswerSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The hot keys follow as a count and then (id, position) pairs.
        ar << kVersion << m_id << m_strName;
        m_answers.Serialize(ar);
        ar << static_cast<uint32_t>(m_mapHotKeys.GetCount());
        m_mapHotKeys.ForEach([&ar](const int32_t& idAnswer, const int32_t& nPosition) { ar << idAnswer << nPosition; });
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    ar >> m_id >> m_strName;
    {
        // The answers belong to the language's answer array whatever the
        // stored flag says; owning them here would delete them twice.
        CArchive::NotOwningScope answersNotOwned(ar);
        m_answers.Serialize(ar);
    }
    m_answers.SetOwnsElements(false);
    uint32_t n = 0;
    ar >> n;
    // Each pair takes 8 bytes, so a count the remaining bytes cannot hold is refused before the
    // loop. Example: 100 bytes left allow at most 12 pairs.
    if (n > ar.BytesRemaining() / 8)
        ar.ThrowArchive(CArchiveException::endOfFile);
    for (uint32_t i = 0; i < n; ++i) {
        int32_t idAnswer = 0;
        int32_t nPosition = 0;
        ar >> idAnswer >> nPosition;
        // For a repeated id, SetAt replaces the earlier position, so the last pair wins.
        m_mapHotKeys.SetAt(idAnswer, nPosition);
    }
}

CqDataItem* CqAnswerSet::Clone() const
{
    return new CqAnswerSet(*this);
}

int CqAnswerSet::CompareField(const CObject* pOther, int32_t nField) const
{
    const CqAnswerSet* p = dynamic_cast<const CqAnswerSet*>(pOther);
    if (p == nullptr)
        return 0;
    switch (nField) {
    case fieldId:
        return CqCompareValues(m_id, p->m_id);
    case fieldName:
        // Names are ordered regardless of letter case; the Answers field has no order and gives 0.
        return vexa::CompareNoCase(m_strName, p->m_strName);
    default:
        return 0;
    }
}

void CqAnswerSet::GetFieldInfo(CqFieldInfoPtrArray& arrInfo) const
{
    arrInfo.Add(new CqFieldInfo(fieldId, "Id", CqVtInt32, false));
    arrInfo.Add(new CqFieldInfo(fieldName, "Name", CqVtString, true));
    arrInfo.Add(new CqFieldInfo(fieldAnswers, "Answers", CqVtString, true));
}

CqVariant CqAnswerSet::GetFieldValue(int32_t nField) const
{
    switch (nField) {
    case fieldId:
        return m_id;
    case fieldName:
        return m_strName;
    case fieldAnswers: {
        std::vector<std::string> lines;
        for (CqAnswer* p : m_answers)
            if (p != nullptr)
                lines.push_back(p->GetText() + vexa::Format(" (%d)", p->GetId()));
        return vexa::Join(lines, "\r\n");
    }
    default:
        return CqVariant();
    }
}

CqDataItem* CqAnswerSet::Assign(const CObject* pOther)
{
    const CqAnswerSet* p = dynamic_cast<const CqAnswerSet*>(pOther);
    // Self-assignment or a record of another class leaves the set unchanged.
    if (p != nullptr && p != this)
        Copy(*p);
    return this;
}

bool CqAnswerSet::SetFieldValue(int32_t nField, const CqVariant& value)
{
    switch (nField) {
    case fieldId:
        m_id = CqVariantToInt32(value);
        break;
    case fieldName:
        m_strName = CqVariantToString(value);
        break;
    // Answers and unknown fields are ignored, yet the call still reports true.
    default:
        break;
    }
    return true;
}

CqAnswerSet* CqAnswerSetPtrArray::FindEqual(const CqAnswerSet& set) const
{
    for (CqAnswerSet* p : m_arr)
        if (p != nullptr && p->IsEqual(set))
            return p;
    return nullptr;
}

int32_t CqAnswerSetPtrArray::FindIndexById(int32_t id, CqAnswerSet*& pSet) const
{
    for (size_t i = 0; i < m_arr.size(); ++i) {
        if (m_arr[i] != nullptr && m_arr[i]->GetId() == id) {
            pSet = m_arr[i];
            return static_cast<int32_t>(i);
        }
    }
    pSet = nullptr;
    return -1;
}

bool CqAnswerSetPtrArray::FindByName(const std::string& strName, CqAnswerSet*& pSet) const
{
    for (CqAnswerSet* p : m_arr) {
        // Exact, case-sensitive match, unlike the case-insensitive name order in CompareField.
        if (p != nullptr && p->GetName() == strName) {
            pSet = p;
            return true;
        }
    }
    pSet = nullptr;
    return false;
}
