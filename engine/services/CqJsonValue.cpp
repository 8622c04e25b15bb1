/*
 * Holds the JSON value tree. Every value class derives from CqJsonValue, kinds are told apart
 * through the Is* tests, and casts follow such a test. Arrays and objects own their children
 * through unique_ptr vectors. An object keeps names and values in two parallel vectors matched by
 * index, and lookups take the first matching name. Strings hold their escaped form: adding plain
 * text escapes it, ToString keeps valid escapes, and copying passes the stored form on unchanged.
 * Assigning a container is deep and goes through CloneValue for each child.
 */
#include "services/CqJsonValue.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/ArchiveWords.h"
#include "platform/CArchive.h"
#include "services/CqJsonText.h"

IMPLEMENT_SERIAL(CqJsonValue, CObject, 1)
IMPLEMENT_SERIAL(CqJsonNull, CqJsonValue, 1)
IMPLEMENT_SERIAL(CqJsonBool, CqJsonValue, 1)
IMPLEMENT_SERIAL(CqJsonNumber, CqJsonValue, 1)
IMPLEMENT_SERIAL(CqJsonString, CqJsonValue, 1)
IMPLEMENT_SERIAL(CqJsonArray, CqJsonValue, 1)
IMPLEMENT_SERIAL(CqJsonObject, CqJsonValue, 1)

namespace {

// Written by CqJsonValue::Serialize and again by each subclass, so a value archives two version
// words; no Serialize here passes any of the value's data.
constexpr uint32_t kVersion = 1;

bool IsJsonSpace(char ch)
{
    // Wider than JSON's own white space: vertical tab and form feed are trimmed too.
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Trims both ends: "  42\n" gives "42", and a text of only spaces gives an empty string.
std::string TrimJsonSpace(std::string_view text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsJsonSpace(text[first]))
        ++first;
    while (last > first && IsJsonSpace(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

// Whole-text conversion in base 0 within 32 bits.
bool ConvertWholeInt(const std::string& trimmed, int32_t* pValue)
{
    *pValue = 0;
    if (trimmed.empty())
        return false;
    const char* begin = trimmed.c_str();
    char* end = nullptr;
    // strtoll sets errno only on failure, so it is cleared first to make sure an ERANGE comes from
    // this call.
    errno = 0;
    // Base 0 lets the prefix choose the radix: "0x1f" gives 31, "017" gives 15 and "17" gives 17.
    long long value = std::strtoll(begin, &end, 0);
    // No digits at all, or any text after them as in "12abc", fails the whole conversion.
    if (end == begin || *end != '\0')
        return false;
    // Out-of-range values such as "3000000000" fail here instead of saturating as the reader's
    // numbers do.
    if (errno == ERANGE || value > INT32_MAX || value < INT32_MIN)
        return false;
    *pValue = static_cast<int32_t>(value);
    return true;
}

}  // namespace

// ---- CqJsonValue -------------------------------------------------------

CqJsonValue::~CqJsonValue() = default;

void CqJsonValue::Serialize(CArchive& ar)
{
    vexa::SerializeVersionWord(ar, kVersion);
}

CqJsonValue& CqJsonValue::operator=(const CqJsonValue&)
{
    return *this;
}

std::string CqJsonValue::ToString() const
{
    return "SUBCLASS SHOULD DO THIS";
}

bool CqJsonValue::IsObject() const
{
    // The typed accessors below test the kind this way before each static_cast.
    return IsKindOf(RUNTIME_CLASS(CqJsonObject));
}
bool CqJsonValue::IsArray() const
{
    return IsKindOf(RUNTIME_CLASS(CqJsonArray));
}
bool CqJsonValue::IsString() const
{
    return IsKindOf(RUNTIME_CLASS(CqJsonString));
}
bool CqJsonValue::IsNumber() const
{
    return IsKindOf(RUNTIME_CLASS(CqJsonNumber));
}
bool CqJsonValue::IsBool() const
{
    return IsKindOf(RUNTIME_CLASS(CqJsonBool));
}
bool CqJsonValue::IsNull() const
{
    return IsKindOf(RUNTIME_CLASS(CqJsonNull));
}

bool CqJsonValue::IsStringEqual(const char* text) const
{
    // Compares the stored escaped text byte for byte; a null text or a non-string value gives
    // false.
    if (text == nullptr || !IsString())
        return false;
    return static_cast<const CqJsonString*>(this)->GetValueRef() == text;
}

bool CqJsonValue::IsEqualString(const CqJsonValue* other) const
{
    if (other == nullptr || !IsString() || !other->IsString())
        return false;
    return static_cast<const CqJsonString*>(this)->GetValueRef() ==
           static_cast<const CqJsonString*>(other)->GetValueRef();
}

bool CqJsonValue::GetAsInt(int32_t* pValue, std::string* pText) const
{
    if (pValue == nullptr || pText == nullptr)
        return false;
    *pValue = 0;
    // Both outputs are required; after this reset, a false return leaves 0 and an empty text.
    pText->clear();
    if (IsNumber()) {
        *pValue = static_cast<const CqJsonNumber*>(this)->GetValue();
        return true;
    }
    // For a string, pText receives the trimmed text whether or not it converts: " abc " returns
    // false with "abc", while " 0x10 " returns true with 16.
    if (IsString()) {
        *pText = TrimJsonSpace(static_cast<const CqJsonString*>(this)->GetValueRef());
        bool ok = false;
        const int32_t value = static_cast<const CqJsonString*>(this)->GetIntValue(&ok);
        if (ok)
            *pValue = value;
        return ok;
    }
    return false;
}

// ---- leaf kinds --------------------------------------------------------

void CqJsonNull::Serialize(CArchive& ar)
{
    // The base class's word comes first, then this class's own; every leaf and container below
    // writes the same pair.
    CqJsonValue::Serialize(ar);
    vexa::SerializeVersionWord(ar, kVersion);
}
std::string CqJsonNull::ToString() const
{
    return "null";
}
CqJsonNull& CqJsonNull::operator=(const CqJsonNull&)
{
    return *this;
}

void CqJsonBool::Serialize(CArchive& ar)
{
    CqJsonValue::Serialize(ar);
    vexa::SerializeVersionWord(ar, kVersion);
}
std::string CqJsonBool::ToString() const
{
    return m_bValue ? "true" : "false";
}
CqJsonBool& CqJsonBool::operator=(const CqJsonBool& other)
{
    if (this != &other)
        m_bValue = other.m_bValue;
    return *this;
}

void CqJsonNumber::Serialize(CArchive& ar)
{
    CqJsonValue::Serialize(ar);
    vexa::SerializeVersionWord(ar, kVersion);
}
std::string CqJsonNumber::ToString() const
{
    return std::to_string(m_nValue);
}
CqJsonNumber& CqJsonNumber::operator=(const CqJsonNumber& other)
{
    if (this != &other)
        m_nValue = other.m_nValue;
    return *this;
}

void CqJsonString::Serialize(CArchive& ar)
{
    CqJsonValue::Serialize(ar);
    vexa::SerializeVersionWord(ar, kVersion);
}
std::string CqJsonString::ToString() const
{
    // Keeps valid escapes as stored and escapes the rest, so a value read from text writes back
    // unchanged.
    return "\"" + vexa::JsonEscapeRaw(m_strValue) + "\"";
}
CqJsonString& CqJsonString::operator=(const CqJsonString& other)
{
    if (this != &other)
        m_strValue = other.m_strValue;
    return *this;
}
int32_t CqJsonString::GetIntValue(bool* pOk) const
{
    int32_t value = 0;
    const bool ok = ConvertWholeInt(TrimJsonSpace(m_strValue), &value);
    // pOk is optional. A failed conversion returns 0; "1.5", for example, gives 0 and sets *pOk to
    // false.
    if (pOk != nullptr)
        *pOk = ok;
    return ok ? value : 0;
}

// ---- copying -----------------------------------------------------------

namespace {

std::unique_ptr<CqJsonValue> CloneValue(const CqJsonValue* p)
{
    // Copies by kind. Containers copy through their operator=, which calls back here for each
    // child, so the recursion follows the tree; a null child stays null.
    if (p == nullptr)
        return nullptr;
    if (p->IsObject()) {
        auto copy = std::make_unique<CqJsonObject>();
        *copy = *static_cast<const CqJsonObject*>(p);
        return copy;
    }
    if (p->IsArray()) {
        auto copy = std::make_unique<CqJsonArray>();
        *copy = *static_cast<const CqJsonArray*>(p);
        return copy;
    }
    if (p->IsString())
        return std::make_unique<CqJsonString>(*static_cast<const CqJsonString*>(p));
    if (p->IsNumber())
        return std::make_unique<CqJsonNumber>(*static_cast<const CqJsonNumber*>(p));
    if (p->IsBool())
        return std::make_unique<CqJsonBool>(*static_cast<const CqJsonBool*>(p));
    if (p->IsNull())
        return std::make_unique<CqJsonNull>();
    // Values of other subsystems' classes cannot be copied here.
    return nullptr;
}

}  // namespace

// ---- CqJsonArray -------------------------------------------------------

CqJsonArray::~CqJsonArray() = default;

void CqJsonArray::Serialize(CArchive& ar)
{
    CqJsonValue::Serialize(ar);
    vexa::SerializeVersionWord(ar, kVersion);
}

std::string CqJsonArray::ToString() const
{
    std::string out = "[";
    bool first = true;
    for (const auto& element : m_elements) {
        // Null elements are skipped with no comma, so the elements 1, null, 2 are written as
        // [1,2].
        if (!element)
            continue;
        if (!first)
            out += ',';
        out += element->ToString();
        first = false;
    }
    out += ']';
    return out;
}

CqJsonArray& CqJsonArray::operator=(const CqJsonArray& other)
{
    if (this == &other)
        return *this;
    // The copy is finished before the old elements are replaced, and that assignment deletes them.
    std::vector<std::unique_ptr<CqJsonValue>> copy;
    copy.reserve(other.m_elements.size());
    for (const auto& element : other.m_elements)
        copy.push_back(CloneValue(element.get()));
    m_elements = std::move(copy);
    return *this;
}

void CqJsonArray::Add(CqJsonValue* pValue)
{
    // Takes ownership; a null pointer is stored as an element that ToString skips.
    m_elements.emplace_back(pValue);
}

int32_t CqJsonArray::GetCount() const
{
    return static_cast<int32_t>(m_elements.size());
}

CqJsonValue* CqJsonArray::GetAt(int32_t i) const
{
    // Out-of-range indexes, negatives included, give nullptr, and the typed getters below pass
    // that on.
    if (i < 0 || static_cast<size_t>(i) >= m_elements.size())
        return nullptr;
    return m_elements[static_cast<size_t>(i)].get();
}

CqJsonObject* CqJsonArray::GetObjectAt(int32_t i) const
{
    CqJsonValue* p = GetAt(i);
    return p != nullptr && p->IsObject() ? static_cast<CqJsonObject*>(p) : nullptr;
}

CqJsonArray* CqJsonArray::GetArrayAt(int32_t i) const
{
    CqJsonValue* p = GetAt(i);
    return p != nullptr && p->IsArray() ? static_cast<CqJsonArray*>(p) : nullptr;
}

std::string CqJsonArray::GetStringAt(int32_t i) const
{
    CqJsonValue* p = GetAt(i);
    if (p == nullptr || !p->IsString())
        return {};
    // A missing, non-string or out-of-range element gives the same empty string as an empty value.
    return TrimJsonSpace(static_cast<CqJsonString*>(p)->GetValueRef());
}

CqJsonObject* CqJsonArray::GetLastObject() const
{
    if (m_elements.empty())
        return nullptr;
    return GetObjectAt(GetCount() - 1);
}

void CqJsonArray::RemoveAt(int32_t i)
{
    if (i < 0 || static_cast<size_t>(i) >= m_elements.size())
        return;
    m_elements.erase(m_elements.begin() + i);
}

void CqJsonArray::RemoveAll()
{
    m_elements.clear();
}

void CqJsonArray::MoveTo(int32_t i, CqJsonArray* pTarget)
{
    if (pTarget == nullptr || pTarget == this)
        return;
    if (i < 0 || static_cast<size_t>(i) >= m_elements.size())
        return;
    // The element goes to the end of the target, and the elements after i here shift down by one.
    // A null or same target is ignored.
    pTarget->m_elements.push_back(std::move(m_elements[static_cast<size_t>(i)]));
    m_elements.erase(m_elements.begin() + i);
}

bool CqJsonArray::SpliceAt(int32_t i, const std::vector<CqJsonObject*>& objects)
{
    // On a false return the objects have not been taken, so the caller still owns them.
    if (i < 0 || static_cast<size_t>(i) >= m_elements.size())
        return false;
    std::vector<std::unique_ptr<CqJsonValue>> inserted;
    inserted.reserve(objects.size());
    for (CqJsonObject* p : objects)
        inserted.emplace_back(p);
    const size_t at = static_cast<size_t>(i);
    // The replaced element is deleted once the new ones are in place.
    std::unique_ptr<CqJsonValue> replaced = std::move(m_elements[at]);
    m_elements.erase(m_elements.begin() + i);
    // For example, [a,b,c] with i = 1 and {x,y} gives [a,x,y,c]; an empty list just removes
    // element i.
    m_elements.insert(m_elements.begin() + i, std::make_move_iterator(inserted.begin()),
                      std::make_move_iterator(inserted.end()));
    return true;
}

// ---- CqJsonObject ------------------------------------------------------

CqJsonObject::~CqJsonObject() = default;

void CqJsonObject::Serialize(CArchive& ar)
{
    CqJsonValue::Serialize(ar);
    vexa::SerializeVersionWord(ar, kVersion);
}

std::string CqJsonObject::ToString() const
{
    std::string out = "{";
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (i > 0)
            out += ',';
        // The values vector can be shorter than the names, or hold null, when a name was added
        // without a value; such an entry is written as "name":null.
        const CqJsonValue* value = i < m_values.size() ? m_values[i].get() : nullptr;
        // Every entry is a name and a value, so the text is always valid JSON.
        out += '"';
        out += vexa::JsonEscapeRaw(m_keys[i]);
        out += "\":";
        out += value != nullptr ? value->ToString() : std::string("null");
    }
    out += '}';
    return out;
}

CqJsonObject& CqJsonObject::operator=(const CqJsonObject& other)
{
    if (this == &other)
        return *this;
    std::vector<std::unique_ptr<CqJsonValue>> copy;
    copy.reserve(other.m_values.size());
    for (const auto& value : other.m_values)
        copy.push_back(CloneValue(value.get()));
    // Names are copied as they stand; a child that CloneValue cannot copy becomes an entry without
    // a value.
    m_keys = other.m_keys;
    m_values = std::move(copy);
    return *this;
}

CqJsonBool* CqJsonObject::AddBool(const std::string& key, bool value)
{
    auto* p = new CqJsonBool(value);
    // Each Add* appends the name and then the value, which keeps both vectors at the same index.
    // Existing names are not checked, so a second entry with the same name is added and lookups
    // still find the first.
    AddKey(key);
    AddValue(p);
    return p;
}

CqJsonNumber* CqJsonObject::AddInt(const std::string& key, int32_t value)
{
    auto* p = new CqJsonNumber(value);
    AddKey(key);
    AddValue(p);
    return p;
}

CqJsonString* CqJsonObject::AddString(const std::string& key, const std::string& text)
{
    // Plain text is escaped into the stored form first, so a quote in it is stored as \".
    return AddRawString(key, vexa::JsonEscapeText(text));
}

CqJsonString* CqJsonObject::AddRawString(const std::string& key, const std::string& raw)
{
    // raw must already be in the stored escaped form; it is kept exactly as given.
    auto* p = new CqJsonString(raw);
    AddKey(key);
    AddValue(p);
    return p;
}

CqJsonString* CqJsonObject::AddString(const std::string& key, const char* text)
{
    return AddString(key, std::string(text != nullptr ? text : ""));
}

CqJsonArray* CqJsonObject::AddArray(const std::string& key)
{
    auto* p = new CqJsonArray();
    AddKey(key);
    AddValue(p);
    return p;
}

void CqJsonObject::AddNull(const std::string& key)
{
    AddKey(key);
    AddValue(new CqJsonNull());
}

void CqJsonObject::AddKey(const std::string& key)
{
    // The reader calls this apart from AddValue; a name left without its AddValue makes the values
    // vector shorter than the names.
    m_keys.push_back(key);
}

void CqJsonObject::AddValue(CqJsonValue* pValue)
{
    m_values.emplace_back(pValue);
}

int32_t CqJsonObject::FindKey(const std::string& key) const
{
    // Searches from the front; the first matching name wins, and -1 means the name is absent.
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key)
            return static_cast<int32_t>(i);
    }
    return -1;
}

CqJsonValue* CqJsonObject::GetValue(const std::string& key) const
{
    const int32_t i = FindKey(key);
    // A name whose value was never added gives nullptr, just like a missing name.
    if (i < 0 || static_cast<size_t>(i) >= m_values.size())
        return nullptr;
    return m_values[static_cast<size_t>(i)].get();
}

CqJsonObject* CqJsonObject::GetObject(const std::string& key) const
{
    CqJsonValue* p = GetValue(key);
    return p != nullptr && p->IsObject() ? static_cast<CqJsonObject*>(p) : nullptr;
}

CqJsonArray* CqJsonObject::GetArray(const std::string& key) const
{
    CqJsonValue* p = GetValue(key);
    return p != nullptr && p->IsArray() ? static_cast<CqJsonArray*>(p) : nullptr;
}

CqJsonNumber* CqJsonObject::GetNumber(const std::string& key) const
{
    CqJsonValue* p = GetValue(key);
    return p != nullptr && p->IsNumber() ? static_cast<CqJsonNumber*>(p) : nullptr;
}

bool CqJsonObject::GetBool(const std::string& key) const
{
    CqJsonValue* p = GetValue(key);
    // Missing, non-bool and false all give false.
    return p != nullptr && p->IsBool() && static_cast<CqJsonBool*>(p)->GetValue();
}

int32_t CqJsonObject::GetInt(const std::string& key, int32_t nDefault) const
{
    // Only number values count. A string such as "5" gives nDefault; GetAsInt is the one that
    // converts strings.
    CqJsonNumber* p = GetNumber(key);
    return p != nullptr ? p->GetValue() : nDefault;
}

int32_t CqJsonObject::GetLong(const std::string& key, int32_t nDefault) const
{
    return GetInt(key, nDefault);
}

std::string CqJsonObject::GetString(const std::string& key) const
{
    CqJsonValue* p = GetValue(key);
    // Returns the stored escaped form without decoding it; JsonUnescapeText gives the plain text.
    return p != nullptr && p->IsString() ? static_cast<CqJsonString*>(p)->GetValue() : std::string();
}

void CqJsonObject::GetStringArray(const std::string& key, std::vector<std::string>& out) const
{
    out.clear();
    CqJsonArray* p = GetArray(key);
    if (p == nullptr)
        return;
    // Every element yields one entry, with non-strings as empty strings, so the indexes match the
    // array's.
    for (int32_t i = 0; i < p->GetCount(); ++i)
        out.push_back(p->GetStringAt(i));
}

void CqJsonObject::GetKeys(std::vector<std::string>& out) const
{
    out = m_keys;
}

void CqJsonObject::RemoveEntry(size_t index, bool bDelete)
{
    if (index < m_values.size()) {
        // With bDelete false the pointer is released rather than deleted, because the caller keeps
        // using it (DetachArray, MoveObject).
        if (!bDelete)
            (void)m_values[index].release();
        m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // The name is removed even when no value was stored at that index.
    m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

void CqJsonObject::SetString(const std::string& key, const std::string& text)
{
    CqJsonValue* p = GetValue(key);
    if (p == nullptr)
        return;
    // Only existing strings and nulls change; a missing name or any other kind is left as it is.
    if (p->IsString()) {
        static_cast<CqJsonString*>(p)->SetValue(vexa::JsonEscapeText(text));
    } else if (p->IsNull()) {
        // A null is replaced by removing the entry and adding it again, which moves it to the end.
        RemoveKey(key);
        AddString(key, text);
    }
}

void CqJsonObject::SetOrAddString(const std::string& path, const std::string& key, const std::string& text)
{
    // path names one direct member object, not a nested route. An empty path means this object,
    // and a missing member means nothing is written.
    CqJsonObject* target = path.empty() ? this : GetObject(path);
    if (target == nullptr)
        return;
    // An existing value that is neither a string nor null is left unchanged by SetString.
    if (target->GetValue(key) != nullptr) {
        target->SetString(key, text);
    } else {
        target->AddString(key, text);
    }
}

void CqJsonObject::CopyValue(const CqJsonObject* pSource, const std::string& sourceKey, const std::string& targetKey,
                             bool bAddNull)
{
    if (targetKey.empty())
        return;
    // A null source or an empty source key counts as missing; only in that case does bAddNull add
    // a null entry.
    const CqJsonValue* p = pSource != nullptr && !sourceKey.empty() ? pSource->GetValue(sourceKey) : nullptr;
    if (p == nullptr) {
        if (bAddNull)
            AddNull(targetKey);
        return;
    }
    if (p->IsString()) {
        // The source keeps its text escaped; escaping it again would change it.
        AddRawString(targetKey, static_cast<const CqJsonString*>(p)->GetValue());
    } else if (p->IsBool()) {
        AddBool(targetKey, static_cast<const CqJsonBool*>(p)->GetValue());
    } else if (p->IsNumber()) {
        // Arrays and objects in the source are not copied and add nothing. Whatever is added is
        // appended, even if targetKey already exists.
        AddInt(targetKey, static_cast<const CqJsonNumber*>(p)->GetValue());
    } else if (p->IsNull()) {
        AddNull(targetKey);
    }
}

void CqJsonObject::RemoveKey(const std::string& key)
{
    const int32_t i = FindKey(key);
    // Only the first entry with that name is removed, and its value is deleted.
    if (i >= 0)
        RemoveEntry(static_cast<size_t>(i), true);
}

void CqJsonObject::RemoveAll()
{
    m_values.clear();
    m_keys.clear();
}

CqJsonArray* CqJsonObject::DetachArray(const std::string& key)
{
    CqJsonArray* p = GetArray(key);
    // A non-null result means the name was found, so FindKey below does not return -1.
    if (p == nullptr)
        return nullptr;
    // The caller owns the returned array.
    RemoveEntry(static_cast<size_t>(FindKey(key)), false);
    return p;
}

void CqJsonObject::MoveObject(const std::string& key, CqJsonObject* pTarget)
{
    if (pTarget == nullptr || pTarget == this)
        return;
    CqJsonObject* p = GetObject(key);
    if (p == nullptr)
        return;
    // The same object moves to the end of the target; nothing is copied.
    RemoveEntry(static_cast<size_t>(FindKey(key)), false);
    pTarget->AddKey(key);
    pTarget->AddValue(p);
}

void CqJsonObject::ReorderKeys(const std::vector<std::string>& keys)
{
    // Every value is taken out once; a listed key found again (a repeated
    // name) or not found becomes an entry without a value, and values that no
    // listed key picked up are deleted with the old entries.
    std::vector<std::string> oldKeys = std::move(m_keys);
    std::vector<std::unique_ptr<CqJsonValue>> oldValues = std::move(m_values);
    m_keys.clear();
    m_values.clear();
    // For example, entries a:1 and b:2 with keys [b,a,c] give b:2, a:1 and c without a value; with
    // [a,a], the second a gets no value.
    for (const std::string& key : keys) {
        std::unique_ptr<CqJsonValue> value;
        for (size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i] == key) {
                if (i < oldValues.size())
                    value = std::move(oldValues[i]);
                break;
            }
        }
        m_keys.push_back(key);
        m_values.push_back(std::move(value));
    }
}
