/*
 * Implements HV codes: splitting and display-formatting of "a | b" code texts, the matching that
 * finds where placeholder values sit in a filled text, the CqHVCode value type with its parallel
 * category lists and versioned archive layout, the id-indexed pointer array, and archiving of the
 * id-and-text vocabularies. A filled display text is built from GetDisplay*Text(pUnfilled), then
 * FormatFilledCodeText, then FindFilledValues, then FormatCodeText and FindCodeSeparator, so a "|"
 * inside a typed value is not taken as the separator. The array keeps a vector and an id map side
 * by side. Any path that adds elements without Add must call RebuildIndex afterwards.
 */
#include "terminology/CqHVCode.h"

#include <algorithm>
#include <tuple>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

// Only CqHVCode is registered as versionable; its Serialize reads the stored version and accepts a
// range of versions itself.
IMPLEMENT_SERIAL(CqHVCode, CObject, CqHVCode::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqHVCodePtrArray, CObject, CqHVCodePtrArray::kVersion)
IMPLEMENT_SERIAL(CqHVCodePropertyName, CObject, 1)
IMPLEMENT_SERIAL(CqHVCodePropertyValue, CObject, 1)
IMPLEMENT_SERIAL(CqHVCodePropertyNamePtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqHVCodePropertyValuePtrArray, CObject, 1)

namespace {

// Layout shared with ReadStrings: a count, then that many strings.
void WriteStrings(CArchive& ar, const std::vector<std::string>& v)
{
    ar.WriteCount(static_cast<uint32_t>(v.size()));
    for (const std::string& s : v)
        ar << s;
}

std::vector<std::string> ReadStrings(CArchive& ar)
{
    const uint32_t n = ar.ReadCount();
    std::vector<std::string> v;
    v.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        std::string s;
        ar >> s;
        v.push_back(std::move(s));
    }
    return v;
}

}  // namespace

// Text before the first bar, trimmed of spaces; empty, not the whole text, when there is no bar:
// "Cough | dry" gives "Cough".
std::string GetCodeTextFirstPart(const std::string& text)
{
    const size_t bar = text.find('|');
    return bar == std::string::npos ? std::string() : vexa::Trim(text.substr(0, bar), " ");
}

// Everything after the first bar, so later bars are kept: "a | b | c" gives "b | c".
std::string GetCodeTextSecondPart(const std::string& text)
{
    const size_t bar = text.find('|');
    return bar == std::string::npos ? std::string() : vexa::Trim(text.substr(bar + 1), " ");
}

// With no values known, the first "|" of the text is the separator.
std::string FormatCodeText(const std::string& text)
{
    return FormatCodeText(text, {});
}

// "Cough | dry" becomes "Cough dry"; text without a usable separator comes back as it is.
std::string FormatCodeText(const std::string& text, const CqFilledValues& values)
{
    const size_t bar = FindCodeSeparator(text, values);
    if (bar == std::string::npos)
        return text;
    const std::string first = vexa::Trim(std::string_view(text).substr(0, bar), " ");
    // A text that begins with its separator, such as "| dry", is returned unchanged, bar included.
    if (first.empty())
        return text;
    return first + " " + vexa::Trim(std::string_view(text).substr(bar + 1), " ");
}

namespace {

// The length of the placeholder at text[i] (0 when none starts there): a
// "{" up to the first "}" after it, or "[" digits "]". Braces that the fill
// left as they were still fit: the value put in is then the braces.
size_t FilledPlaceholderAt(std::string_view text, size_t i)
{
    // A "{" with no later "}" is not a placeholder.
    if (text[i] == '{') {
        const size_t close = text.find('}', i + 1);
        return close == std::string_view::npos ? 0 : close - i + 1;
    }
    if (text[i] == '[') {
        size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j;
        // Needs at least one digit and a closing "]": "[12]" gives 4, while "[]" and "[12" give 0.
        return j > i + 1 && j < text.size() && text[j] == ']' ? j - i + 1 : 0;
    }
    return 0;
}

}  // namespace

CqFilledValues FindFilledValues(std::string_view filled, std::string_view codeText)
{
    // Equal texts mean nothing different was put in, so no value ranges are reported.
    if (filled == codeText)
        return {};
    // The code's own words between its placeholders.
    std::vector<std::string_view> words;
    size_t wordStart = 0;
    // Splits the code text into words around its placeholders: "Pain {where} for [1] days" gives
    // "Pain ", " for ", " days".
    for (size_t i = 0; i < codeText.size();) {
        const size_t len = FilledPlaceholderAt(codeText, i);
        if (len == 0) {
            ++i;
            continue;
        }
        words.push_back(codeText.substr(wordStart, i - wordStart));
        i += len;
        wordStart = i;
    }
    words.push_back(codeText.substr(wordStart));
    // There is always one more word than placeholders, so n is the placeholder count.
    const size_t n = words.size() - 1;  // placeholders
    // The first and last words must be a non-overlapping prefix and suffix of the filled text.
    if (n == 0 || words.front().size() + words.back().size() > filled.size() || !filled.starts_with(words.front()) ||
        !filled.ends_with(words.back()))
        return {};
    // The earliest place of each word (each as early as the ones before
    // allow) and the latest (as late as the ones after allow).
    std::vector<size_t> earliest(n + 1), latest(n + 1);
    // Forward pass: each middle word is placed at its first occurrence after the word before it.
    size_t pos = words.front().size();
    for (size_t k = 1; k < n; ++k) {
        earliest[k] = filled.find(words[k], pos);
        if (earliest[k] == std::string_view::npos)
            return {};
        pos = earliest[k] + words[k].size();
    }
    // The last word is pinned to the end of the filled text, so its earliest and latest places are
    // the same.
    earliest[n] = latest[n] = filled.size() - words.back().size();
    if (pos > earliest[n])
        return {};
    size_t end = latest[n];
    // Backward pass: rfind from end minus the word's size places each word at its last occurrence
    // that still ends before the next word starts. The loop stops once k reaches 0, and for n of 1
    // it does not run.
    for (size_t k = n - 1; k >= 1; --k) {
        if (words[k].size() > end)
            return {};
        latest[k] = filled.rfind(words[k], end - words[k].size());
        if (latest[k] == std::string_view::npos || latest[k] < earliest[k])
            return {};
        end = latest[k];
    }
    // Value k lies between word k-1 and word k: surely after the latest end
    // of the one and before the earliest start of the other.
    CqFilledValues values;
    // latest[0] stays 0, so the first value starts right after the prefix. Example: filled "Pain
    // left | right for 3 days" gives [5,17) "left | right" and [22,23) "3". When a word could sit
    // in several places, only the span between the latest end and the earliest start is kept.
    // Empty spans are dropped, so fewer than n ranges may come back.
    for (size_t k = 1; k <= n; ++k) {
        const size_t begin = latest[k - 1] + words[k - 1].size();
        if (begin < earliest[k])
            values.emplace_back(begin, earliest[k]);
    }
    return values;
}

// Ranges are half-open, so pos == end is outside.
bool IsInFilledValue(const CqFilledValues& values, size_t pos)
{
    for (const auto& [begin, end] : values)
        if (pos >= begin && pos < end)
            return true;
    return false;
}

// Goes through the bars in order and returns the first one outside every value. In the example
// above, the bar at 10 lies in [5,17), so npos comes back and the text is shown unchanged.
size_t FindCodeSeparator(std::string_view text, const CqFilledValues& values)
{
    for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', bar + 1))
        if (!IsInFilledValue(values, bar))
            return bar;
    return std::string_view::npos;
}

// ---- CqHVCode

namespace {

// text selects which of the three texts to read, and the same selector is applied to pUnfilled, so
// each text is matched against the matching text of the unfilled code. With a null pUnfilled the
// first bar splits.
std::string FormatFilledCodeText(const CqHVCode& code, const CqHVCode* pUnfilled,
                                 const std::string& (CqHVCode::*text)() const)
{
    const std::string& filled = (code.*text)();
    return FormatCodeText(filled,
                          pUnfilled != nullptr ? FindFilledValues(filled, (pUnfilled->*text)()) : CqFilledValues());
}

}  // namespace

std::string CqHVCode::GetDisplayDoctorText(const CqHVCode* pUnfilled) const
{
    return FormatFilledCodeText(*this, pUnfilled, &CqHVCode::GetDoctorTextRef);
}

std::string CqHVCode::GetDisplayPatientText(const CqHVCode* pUnfilled) const
{
    return FormatFilledCodeText(*this, pUnfilled, &CqHVCode::GetPatientTextRef);
}

std::string CqHVCode::GetDisplayAbbrDoctorText(const CqHVCode* pUnfilled) const
{
    return FormatFilledCodeText(*this, pUnfilled, &CqHVCode::GetAbbrDoctorTextRef);
}

void CqHVCode::Clear()
{
    m_id = -1;
    m_strDoctorText.clear();
    m_patientText.reset();
    m_abbrText.reset();
    m_categories.clear();
    m_subcategories.clear();
    m_bHasFormVariables = false;
    m_bHasFormVariableValue = false;
    m_strFormValue.clear();
}

void CqHVCode::Copy(const CqHVCode& other)
{
    m_id = other.m_id;
    m_strDoctorText = other.m_strDoctorText;
    m_patientText = other.m_patientText;
    m_abbrText = other.m_abbrText;
    m_categories = other.m_categories;
    m_subcategories = other.m_subcategories;
    m_bHasFormVariables = other.m_bHasFormVariables;
    m_bHasFormVariableValue = other.m_bHasFormVariableValue;
    m_strFormValue = other.m_strFormValue;
}

// The id and flags are copied and the strings and lists are moved.
void CqHVCode::Move(CqHVCode& other) noexcept
{
    m_id = other.m_id;
    m_strDoctorText = std::move(other.m_strDoctorText);
    m_patientText = std::move(other.m_patientText);
    m_abbrText = std::move(other.m_abbrText);
    m_categories = std::move(other.m_categories);
    m_subcategories = std::move(other.m_subcategories);
    m_bHasFormVariables = other.m_bHasFormVariables;
    m_bHasFormVariableValue = other.m_bHasFormVariableValue;
    m_strFormValue = std::move(other.m_strFormValue);
}

// Compares the optional texts as stored: a code with no patient text differs from one whose
// patient text equals its doctor text, unlike IsSame, which compares the texts after fallback.
bool CqHVCode::operator==(const CqHVCode& o) const
{
    return m_id == o.m_id && m_strDoctorText == o.m_strDoctorText && m_patientText == o.m_patientText &&
           m_abbrText == o.m_abbrText && m_categories == o.m_categories && m_subcategories == o.m_subcategories &&
           m_bHasFormVariables == o.m_bHasFormVariables && m_bHasFormVariableValue == o.m_bHasFormVariableValue &&
           m_strFormValue == o.m_strFormValue;
}

// "~DT" means no own text, so the getters fall back to the doctor text; any other value, ""
// included, is stored as given. Categories are cleared, and the form-variable state is kept.
void CqHVCode::Set(int32_t id, const std::string& doctorText, const std::string& patientText,
                   const std::string& abbrText)
{
    m_id = id;
    m_strDoctorText = doctorText;
    m_patientText = patientText == "~DT" ? std::nullopt : std::optional<std::string>(patientText);
    m_abbrText = abbrText == "~DT" ? std::nullopt : std::optional<std::string>(abbrText);
    m_categories.clear();
    m_subcategories.clear();
}

// Unlike Set, an empty string here clears the text, so GetPatientText then returns the doctor
// text.
void CqHVCode::SetPatientText(const std::string& text)
{
    m_patientText = text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void CqHVCode::SetAbbrDoctorText(const std::string& text)
{
    m_abbrText = text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void CqHVCode::SetFormVariableState(bool bHasFormVariables, bool bHasFormVariableValue, const std::string& formValue)
{
    m_bHasFormVariables = bHasFormVariables;
    m_bHasFormVariableValue = bHasFormVariableValue;
    m_strFormValue = formValue;
}

CqHVCode* CqHVCode::CreateNoneCode()
{
    auto* p = new CqHVCode;
    // Id 1 is the value IsEmptyCode and GetPlaceholderId use. Set stores the empty patient and
    // abbreviated texts as present, so they read empty rather than "None". The caller owns the new
    // object.
    p->Set(1, "None", "", "");
    return p;
}

void CqHVCode::GetCategories(std::vector<std::string>& categories, std::vector<std::string>& subcategories) const
{
    categories = m_categories;
    subcategories = m_subcategories;
}

void CqHVCode::CopyCategories(const CqHVCode& other)
{
    m_categories = other.m_categories;
    m_subcategories = other.m_subcategories;
}

// The two lists are parallel: index i of each forms one category pair.
void CqHVCode::AddCategory(const std::string& category, const std::string& subcategory)
{
    m_categories.push_back(category);
    m_subcategories.push_back(subcategory);
}

// Appends to the existing pairs and does not clear them first.
void CqHVCode::SetCategoriesFromText(const std::string& text)
{
    if (text.empty())
        return;
    std::vector<std::string> cats;
    std::vector<std::string> subs;
    ParseCategoriesText(text, cats, subs);
    for (size_t i = 0; i < cats.size(); ++i)
        AddCategory(cats[i], subs[i]);
}

// Items are split at "|", and parsing stops at the first empty item, so "a=1 | | b=2" yields only
// a. Leading "=" signs are skipped. ' Size = "Large" ' gives category "Size" and subcategory
// "Large". Items without a category are dropped, and the results are appended to the output lists.
void CqHVCode::ParseCategoriesText(const std::string& text, std::vector<std::string>& categories,
                                   std::vector<std::string>& subcategories)
{
    for (const std::string& raw : vexa::Tokenize(text, "|")) {
        const std::string item = vexa::Trim(raw, " ");
        if (item.empty())
            break;
        size_t start = item.find_first_not_of('=');
        std::string category;
        std::string sub;
        if (start != std::string::npos) {
            const size_t eq = item.find('=', start);
            category = vexa::Trim(item.substr(start, eq == std::string::npos ? std::string::npos : eq - start), " ");
            if (eq != std::string::npos)
                sub = vexa::Trim(item.substr(eq + 1), " ");
        }
        if (!sub.empty() && sub.front() == '"')
            sub.erase(0, 1);
        if (!sub.empty() && sub.back() == '"')
            sub.pop_back();
        sub = vexa::Trim(sub, " ");
        if (!category.empty()) {
            categories.push_back(category);
            subcategories.push_back(sub);
        }
    }
}

// Writes the form ParseCategoriesText reads, such as Size="Large" | Color="". A missing
// subcategory is written as empty quotes.
std::string CqHVCode::GetCategoriesText() const
{
    std::string out;
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (i != 0)
            out += " | ";
        out += m_categories[i] + "=\"" + (i < m_subcategories.size() ? m_subcategories[i] : std::string()) + "\"";
    }
    return out;
}

// Returns only the non-empty subcategories paired with the category; an empty category gives none.
void CqHVCode::GetSubcategories(const std::string& category, std::vector<std::string>& out) const
{
    out.clear();
    if (category.empty())
        return;
    for (size_t i = 0; i < m_categories.size() && i < m_subcategories.size(); ++i)
        if (m_categories[i] == category && !m_subcategories[i].empty())
            out.push_back(m_subcategories[i]);
}

// The id and form state are ignored. The result is true when each of this code's category pairs is
// matched by a distinct pair of other. Extra pairs in other do not count, so a.IsSame(b) can
// differ from b.IsSame(a).
bool CqHVCode::IsSame(const CqHVCode& other) const
{
    if (m_strDoctorText != other.m_strDoctorText || GetPatientText() != other.GetPatientText() ||
        GetAbbrDoctorText() != other.GetAbbrDoctorText())
        return false;
    auto pairs = [](const CqHVCode& c) {
        std::vector<std::string> v;
        for (size_t i = 0; i < c.m_categories.size(); ++i)
            v.push_back(c.m_categories[i] + "|" + (i < c.m_subcategories.size() ? c.m_subcategories[i] : ""));
        return v;
    };
    std::vector<std::string> mine = pairs(*this);
    for (const std::string& p : pairs(other)) {
        auto it = std::find(mine.begin(), mine.end(), p);
        if (it != mine.end())
            mine.erase(it);
    }
    return mine.empty();
}

// Stored layout: version, id, doctor text; marker 0 followed by the text, or marker 1 alone, for
// the patient and then the abbreviated text; categories, subcategories, two 32-bit flags and the
// form value.
void CqHVCode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strDoctorText;
        ar << static_cast<uint32_t>(m_patientText ? 0 : 1);
        if (m_patientText)
            ar << *m_patientText;
        ar << static_cast<uint32_t>(m_abbrText ? 0 : 1);
        if (m_abbrText)
            ar << *m_abbrText;
        WriteStrings(ar, m_categories);
        WriteStrings(ar, m_subcategories);
        vexa::WriteFlag32(ar, m_bHasFormVariables);
        vexa::WriteFlag32(ar, m_bHasFormVariableValue);
        ar << m_strFormValue;
        return;
    }
    const uint32_t v = CqTermArchive::ReadVersionPastOldBlock(ar, 2);
    // Versions 1 to 5 are accepted; any other version throws.
    if (v < 1 || v > 5)
        CqTermArchive::ThrowBadVersion(ar);
    // Reading goes into a copy, so a throw leaves *this unchanged. Fields that older versions lack
    // keep this object's current values. Copy at the end applies the result.
    CqHVCode tmp(*this);
    ar >> tmp.m_id >> tmp.m_strDoctorText;
    // Version 1 always holds a patient text and has no abbreviated text.
    if (v == 1) {
        std::string patient;
        ar >> patient;
        tmp.m_patientText = patient;
        tmp.m_abbrText.reset();
    } else {
        uint32_t marker = 0;
        ar >> marker;
        // Marker 1 means the text is absent; any other marker is followed by the text.
        if (marker == 1) {
            tmp.m_patientText.reset();
        } else {
            std::string s;
            ar >> s;
            tmp.m_patientText = s;
        }
        ar >> marker;
        if (marker == 1) {
            tmp.m_abbrText.reset();
        } else {
            std::string s;
            ar >> s;
            tmp.m_abbrText = s;
        }
    }
    if (v >= 4) {
        tmp.m_categories = ReadStrings(ar);
        tmp.m_subcategories = ReadStrings(ar);
    }
    if (v == 5) {
        tmp.m_bHasFormVariables = vexa::ReadFlag32(ar);
        tmp.m_bHasFormVariableValue = vexa::ReadFlag32(ar);
        ar >> tmp.m_strFormValue;
    }
    Copy(tmp);
}

// ---- CqHVCodePtrArray

int32_t CqHVCodePtrArray::Add(CqHVCode* p)
{
    // A null pointer goes into the array but not into the map. A later code with the same id
    // replaces the map entry, so Lookup then finds the last one added.
    const int32_t i = AddElement(p);
    if (p != nullptr)
        m_mapId[p->GetId()] = p;
    return i;
}

// The map is cleared first so it holds no pointers to deleted codes.
void CqHVCodePtrArray::DeleteAll()
{
    m_mapId.clear();
    DeleteElements();
}

// Uses the id map, so it is only as current as the last Add or RebuildIndex; pOut is left
// untouched on a miss.
bool CqHVCodePtrArray::Lookup(int32_t id, CqHVCode*& pOut) const
{
    auto it = m_mapId.find(id);
    if (it == m_mapId.end())
        return false;
    pOut = it->second;
    return true;
}

// A linear scan of the array returning the first match, so it does not depend on the map.
bool CqHVCodePtrArray::FindById(int32_t id, CqHVCode** ppOut) const
{
    for (CqHVCode* p : m_arr)
        if (p != nullptr && p->GetId() == id) {
            if (ppOut != nullptr)
                *ppOut = p;
            return true;
        }
    return false;
}

int32_t CqHVCodePtrArray::FindIndexById(int32_t id) const
{
    for (size_t i = 0; i < m_arr.size(); ++i)
        if (m_arr[i] != nullptr && m_arr[i]->GetId() == id)
            return static_cast<int32_t>(i);
    return -1;
}

// Returns the first element p for which code.IsSame(*p) holds, so every category pair of code must
// be found in p.
CqHVCode* CqHVCodePtrArray::FindSame(const CqHVCode& code) const
{
    for (CqHVCode* p : m_arr)
        if (p != nullptr && code.IsSame(*p))
            return p;
    return nullptr;
}

// The patient comparison uses the texts after fallback to the doctor text.
int32_t CqHVCodePtrArray::FindIndexByText(const CqHVCode& code, bool bDoctorText) const
{
    for (size_t i = 0; i < m_arr.size(); ++i) {
        const CqHVCode* p = m_arr[i];
        if (p == nullptr)
            continue;
        const bool bEqual =
            bDoctorText ? p->GetDoctorText() == code.GetDoctorText() : p->GetPatientText() == code.GetPatientText();
        if (bEqual)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t CqHVCodePtrArray::FindIndexByTextAndCategories(const CqHVCode& code, bool bDoctorText) const
{
    for (size_t i = 0; i < m_arr.size(); ++i) {
        const CqHVCode* p = m_arr[i];
        if (p == nullptr)
            continue;
        const bool bEqual =
            bDoctorText ? p->GetDoctorText() == code.GetDoctorText() : p->GetPatientText() == code.GetPatientText();
        // Categories are compared as formatted text, so the same pairs in another order do not
        // match.
        if (bEqual && p->GetCategoriesText() == code.GetCategoriesText())
            return static_cast<int32_t>(i);
    }
    return -1;
}

// When ids repeat, the later element wins, as with Add.
void CqHVCodePtrArray::RebuildIndex()
{
    m_mapId.clear();
    m_mapId.reserve(m_arr.size());
    for (CqHVCode* p : m_arr)
        if (p != nullptr)
            m_mapId[p->GetId()] = p;
}

// The marker is recorded even when there are too few elements to sort.
void CqHVCodePtrArray::SortByText(int32_t marker)
{
    m_nSortMarker = marker;
    if (m_arr.size() < 2)
        return;
    // Null entries go last, and equal doctor and patient texts are ordered by id. The id map needs
    // no rebuild because it is keyed by id.
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqHVCode* a, const CqHVCode* b) {
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        return std::make_tuple(a->GetDoctorText(), a->GetPatientText(), a->GetId()) <
               std::make_tuple(b->GetDoctorText(), b->GetPatientText(), b->GetId());
    });
}

void CqHVCodePtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreArray(ar);
        return;
    }
    // Loaded elements go through AddElement, not Add, so the index is rebuilt once afterwards.
    LoadArray(ar, true, [this](CqHVCode* p) { AddElement(p); });
    RebuildIndex();
}

// ---- property names and values

template <class Derived>
void CqHVCodeIdText<Derived>::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strText;
        return;
    }
    // Only version 1 is accepted.
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Reads into locals so that a throw leaves the fields unchanged.
    int32_t id = 0;
    std::string text;
    ar >> id >> text;
    m_id = id;
    m_strText = std::move(text);
}

// The template's Serialize is defined in this file, so the two instantiations used by the
// vocabulary classes are emitted here.
template class CqHVCodeIdText<CqHVCodePropertyName>;
template class CqHVCodeIdText<CqHVCodePropertyValue>;
