/*
 * Reads the partner's XML ad configuration and answers queries on it: settings, products by name,
 * and the ad item that fits an interview's med words or its birth date and gender. Load parses a
 * file from the partner folder into general settings, a product map and three ad lists. It adds to
 * whatever is already loaded, so a custom file can extend the default's lists or, with ClearAll
 * elements, replace them. GetConfig keeps one process-wide parsed copy of the default file,
 * rereads it when the file's write time or path changes, and hands out copies. Errors are appended
 * to a log file in the same folder instead of being returned.
 */
#include "exports/pdfforms/CqPMXPellmarkConfig.h"

#include <tinyxml2.h>

#include <cmath>
#include <fstream>
#include <mutex>
#include <optional>

#include "exports/pdfforms/CqPellmarkFolder.h"
#include "formservices/CqFormsFolder.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"

IMPLEMENT_SERIAL(CqPMXProduct, CObject, CqPMXProduct::kVersion)
IMPLEMENT_SERIAL(CqPMXAdItem, CObject, CqPMXAdItem::kVersion)
IMPLEMENT_SERIAL(CqPMXPellmarkConfig, CObject, CqPMXPellmarkConfig::kVersion)

namespace {

// A configuration larger than this is not a hand-written file.
constexpr uint64_t kMaxConfigBytes = 8ull * 1024 * 1024;

struct SharedPMXConfig {
    std::mutex mutex;
    CqPMXPellmarkConfig config;
    std::filesystem::path path;  // the file the shared copy was read from
    // Unset when the file had no readable write time, which forces a reload at the next call.
    std::optional<std::filesystem::file_time_type> stamp;
};

SharedPMXConfig& SharedConfig()
{
    static SharedPMXConfig value;
    return value;
}

// The value of the element's first child node (a text's text, an element's
// name); empty without a child.
std::string FirstChildValue(const tinyxml2::XMLElement& element)
{
    const tinyxml2::XMLNode* pChild = element.FirstChild();
    return pChild != nullptr && pChild->Value() != nullptr ? std::string(pChild->Value()) : std::string();
}

bool IsNamed(const tinyxml2::XMLElement& element, const char* name)
{
    return std::string_view(element.Name()) == name;
}

// Every child element that has a child gives its first child's value,
// trimmed.
std::vector<std::string> ReadTextList(const tinyxml2::XMLElement& element)
{
    std::vector<std::string> list;
    for (const tinyxml2::XMLElement* p = element.FirstChildElement(); p != nullptr; p = p->NextSiblingElement())
        if (p->FirstChild() != nullptr)
            list.push_back(vexa::Trim(FirstChildValue(*p)));
    return list;
}

}  // namespace

// --- CqPMXProduct ---

CqPMXProduct& CqPMXProduct::operator=(const CqPMXProduct& other)
{
    if (this != &other) {
        ProductName = other.ProductName;
        SlugPageTemplateName = other.SlugPageTemplateName;
        DTC1PageTemplateName = other.DTC1PageTemplateName;
        DTC2PageTemplateName = other.DTC2PageTemplateName;
        SlugFilename = other.SlugFilename;
        DTC1Filename = other.DTC1Filename;
        DTC2Filename = other.DTC2Filename;
        DTC1Link = other.DTC1Link;
        DTC2Link = other.DTC2Link;
        SlugLink = other.SlugLink;
    }
    return *this;
}

void CqPMXProduct::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}

// --- CqPMXAdItem ---

CqPMXAdItem::CqPMXAdItem()
{
    Clear();
}

CqPMXAdItem::CqPMXAdItem(const CqPMXAdItem& other) : CObject()
{
    Copy(other);
}

CqPMXAdItem& CqPMXAdItem::operator=(const CqPMXAdItem& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqPMXAdItem::Clear()
{
    m_strName.clear();
    m_arrMedWords.clear();
    m_arrProductNames.clear();
    m_gender.SetBoth();
    m_ageRange.SetAnyAge();
}

void CqPMXAdItem::Copy(const CqPMXAdItem& other)
{
    m_strName = other.m_strName;
    m_arrMedWords = other.m_arrMedWords;
    m_arrProductNames = other.m_arrProductNames;
    m_gender = other.m_gender;
    m_ageRange = other.m_ageRange;
}

void CqPMXAdItem::SetGenderFromText(const std::string& text)
{
    if (text.empty())
        return;
    // Only the first letter counts, in any case: "female" or "F" give female, any other non-empty
    // text gives both, and empty text keeps the current gender.
    const char c = vexa::ToUpperAscii(text[0]);
    if (c == 'F')
        m_gender.SetFemale();
    else if (c == 'M')
        m_gender.SetMale();
    else
        m_gender.SetBoth();
}

void CqPMXAdItem::SetAgeRange(int32_t nMinDays, int32_t nMaxDays)
{
    m_ageRange.SetMinDays(nMinDays);
    m_ageRange.SetMaxDays(nMaxDays);
}

bool CqPMXAdItem::IsDefaultDTC() const
{
    // The name is matched in any case.
    return vexa::EqualsNoCase(m_strName, "DefaultDTC");
}

bool CqPMXAdItem::IsDefaultSlug() const
{
    return vexa::EqualsNoCase(m_strName, "DefaultSlug");
}

bool CqPMXAdItem::MatchesGender(int32_t nGenderCode) const
{
    const int32_t own = m_gender.GetGender();
    // An item for either sex, or an interview for either sex, matches any.
    return own == CqGender::genderBoth || nGenderCode == CqGender::genderBoth || own == nGenderCode;
}

bool CqPMXAdItem::MatchesAge(const COleDateTime& birthDate) const
{
    // An invalid or zero birth date counts as kSubstituteAgeDays old.
    int64_t nAge = kSubstituteAgeDays;
    if (birthDate.GetStatus() == COleDateTime::valid && static_cast<double>(birthDate) != 0.0) {
        // COleDateTime values are in days, so the difference is an age in days with a fraction.
        // Half a second added away from zero lets a value a hair under a whole day count as that
        // day before truncation: 9.9999999 gives 10, and 10.7 also gives 10. A future birth date
        // gives a negative age.
        const double days = static_cast<double>(vexa::CurrentClock().Now()) - static_cast<double>(birthDate);
        const double halfSecond = 0.5 / 86400.0;
        nAge = static_cast<int64_t>(std::trunc(days + (days < 0 ? -halfSecond : halfSecond)));
    }
    // Both bounds are inclusive.
    return m_ageRange.GetMinDays() <= nAge && nAge <= m_ageRange.GetMaxDays();
}

bool CqPMXAdItem::Matches(const COleDateTime& birthDate, const CqGender& gender) const
{
    return MatchesGender(gender.GetGender()) && MatchesAge(birthDate);
}

bool CqPMXAdItem::HasMedWord(const std::string& text) const
{
    for (const std::string& word : m_arrMedWords)
        if (vexa::EqualsNoCase(word, text))
            return true;
    return false;
}

void CqPMXAdItem::NextProduct(int32_t nLast, std::string& name, int32_t& nIndex) const
{
    name.clear();
    nIndex = -1;
    // 64-bit arithmetic keeps nLast + 1 from overflowing. With 3 products, -1 gives 0, 1 gives 2,
    // and 2 or any larger index wraps to 0; only an nLast below -1 gives no product.
    const int64_t n = static_cast<int64_t>(m_arrProductNames.size());
    if (n == 0)
        return;
    int64_t next = static_cast<int64_t>(nLast) + 1;
    if (next > n - 1)
        next = 0;
    if (next < 0)
        return;
    nIndex = static_cast<int32_t>(next);
    name = m_arrProductNames[static_cast<size_t>(next)];
}

void CqPMXAdItem::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}

// --- CqPMXPellmarkConfig ---

CqPMXPellmarkConfig::CqPMXPellmarkConfig(const CqPMXPellmarkConfig& other) : CObject()
{
    Copy(other);
}

CqPMXPellmarkConfig& CqPMXPellmarkConfig::operator=(const CqPMXPellmarkConfig& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqPMXPellmarkConfig::ClearAll()
{
    m_mapGeneral.clear();
    m_mapProducts.clear();
    m_arrMedWordAds.clear();
    m_arrDTCAds.clear();
    m_arrSlugAds.clear();
    m_defaultDTC.Clear();
    m_defaultSlug.Clear();
}

void CqPMXPellmarkConfig::Copy(const CqPMXPellmarkConfig& other)
{
    ClearAll();
    m_mapGeneral = other.m_mapGeneral;
    m_mapProducts = other.m_mapProducts;
    m_arrMedWordAds = other.m_arrMedWordAds;
    m_arrDTCAds = other.m_arrDTCAds;
    m_arrSlugAds = other.m_arrSlugAds;
    m_defaultDTC = other.m_defaultDTC;
    m_defaultSlug = other.m_defaultSlug;
}

CqPMXPellmarkConfig CqPMXPellmarkConfig::GetConfig()
{
    SharedPMXConfig& shared = SharedConfig();
    // The check and any reload run under the mutex, and the copy is taken before the lock is
    // released, so no caller sees a half-loaded configuration.
    std::lock_guard<std::mutex> lock(shared.mutex);
    const std::filesystem::path path = GetConfigFilePath();
    std::error_code ec;
    std::optional<std::filesystem::file_time_type> stamp;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (!ec)
        stamp = time;
    // A missing file has no time: it is looked for (and its absence logged)
    // at every call.
    if (!stamp || !shared.stamp || *stamp != *shared.stamp || path != shared.path) {
        shared.config.ClearAll();
        // An empty name loads the default file, kDefaultName.config.
        shared.config.Load("");
        shared.stamp = stamp;
        shared.path = path;
    }
    return shared.config;
}

std::filesystem::path CqPMXPellmarkConfig::BuildConfigFilePath(const std::string& name)
{
    // For example, "Custom" gives Custom.config in the partner folder.
    return vexa_partner::GetPellmarkFolder() / ((name.empty() ? std::string(kDefaultName) : name) + ".config");
}

void CqPMXPellmarkConfig::LoadIfNamed(const std::string& name)
{
    if (!name.empty())
        Load(name);
}

void CqPMXPellmarkConfig::Load(const std::string& name)
{
    // The name is checked before any path is built, so a refused name never becomes a path.
    if (!name.empty() && !vexa_partner::IsPlainFileStem(name)) {
        // The name is not written to the log: it may hold anything.
        LogError("Custom configuration name refused: not a plain file name");
        return;
    }
    const std::filesystem::path path = BuildConfigFilePath(name);
    std::string text;
    try {
        // Bounded by kMaxConfigBytes. Any read failure keeps what is already loaded and logs only
        // the file name.
        text = vexa::ReadFileBytes(path, kMaxConfigBytes);
    } catch (const std::exception&) {
        LogError("Unable to load file. " + path.filename().string() + " cannot be read");
        return;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        LogError(vexa::Format("Unable to load file. %s (line=%d)", doc.ErrorStr(), doc.ErrorLineNum()));
        return;
    }
    const tinyxml2::XMLElement* pConfig = nullptr;
    // Scans the top-level nodes for the first element named Configuration, passing over the
    // declaration, comments and other elements.
    for (const tinyxml2::XMLNode* p = doc.FirstChild(); p != nullptr && pConfig == nullptr; p = p->NextSibling())
        if (p->ToElement() != nullptr && std::string_view(p->Value()) == "Configuration")
            pConfig = p->ToElement();
    if (pConfig == nullptr) {
        LogError("Expected tag <Configuration> not found as first element.");
        return;
    }
    // Children are applied in document order, and unknown ones are ignored. A bad FileVersion
    // stops the rest, but sections before it stay loaded.
    for (const tinyxml2::XMLElement* p = pConfig->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (IsNamed(*p, "FileVersion")) {
            if (!ReadFileVersion(*p))
                return;
        } else if (IsNamed(*p, "General")) {
            ReadGeneral(*p);
        } else if (IsNamed(*p, "Products")) {
            ReadProducts(*p);
        } else if (IsNamed(*p, "MedWordAds")) {
            ReadAdList(*p, m_arrMedWordAds);
        } else if (IsNamed(*p, "DefaultDTCAds")) {
            ReadAdList(*p, m_arrDTCAds);
        } else if (IsNamed(*p, "DefaultSlugAds")) {
            ReadAdList(*p, m_arrSlugAds);
        }
    }
}

bool CqPMXPellmarkConfig::ReadFileVersion(const tinyxml2::XMLElement& element)
{
    const tinyxml2::XMLNode* pChild = element.FirstChild();
    if (pChild == nullptr) {
        LogError("Invalid <FileVersion> tag");
        return false;
    }
    if (pChild->ToText() == nullptr) {
        LogError("Missing value for <FileVersion>");
        return false;
    }
    // Stored with the general settings, so GetSetting("FileVersion") returns it.
    m_mapGeneral["FileVersion"] = pChild->Value();
    return true;
}

void CqPMXPellmarkConfig::ReadGeneral(const tinyxml2::XMLElement& element)
{
    // Only children whose first node is text count; the value is kept untrimmed, and a repeated
    // name keeps the last value.
    for (const tinyxml2::XMLElement* p = element.FirstChildElement(); p != nullptr; p = p->NextSiblingElement())
        if (p->FirstChild() != nullptr && p->FirstChild()->ToText() != nullptr)
            m_mapGeneral[p->Name()] = p->FirstChild()->Value();
}

void CqPMXPellmarkConfig::ReadProducts(const tinyxml2::XMLElement& element)
{
    for (const tinyxml2::XMLElement* p = element.FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        // Here ClearAll must match exactly. It empties the products loaded so far, including the
        // default file's when a custom file is loaded on top.
        if (IsNamed(*p, "ClearAll")) {
            m_mapProducts.clear();
            continue;
        }
        if (!IsNamed(*p, "Product"))
            continue;
        CqPMXProduct product;
        // Maps child element names to members. Unknown children are ignored, and a field given
        // twice keeps its last, untrimmed value.
        const std::pair<const char*, std::string CqPMXProduct::*> fields[] = {
            {"ProductName", &CqPMXProduct::ProductName},
            {"SlugPageTemplateName", &CqPMXProduct::SlugPageTemplateName},
            {"DTC1PageTemplateName", &CqPMXProduct::DTC1PageTemplateName},
            {"DTC2PageTemplateName", &CqPMXProduct::DTC2PageTemplateName},
            {"SlugFilename", &CqPMXProduct::SlugFilename},
            {"DTC1Filename", &CqPMXProduct::DTC1Filename},
            {"DTC2Filename", &CqPMXProduct::DTC2Filename},
            {"DTC1Link", &CqPMXProduct::DTC1Link},
            {"DTC2Link", &CqPMXProduct::DTC2Link},
            {"SlugLink", &CqPMXProduct::SlugLink},
        };
        for (const tinyxml2::XMLElement* f = p->FirstChildElement(); f != nullptr; f = f->NextSiblingElement())
            for (const auto& [name, member] : fields)
                if (IsNamed(*f, name))
                    product.*member = FirstChildValue(*f);
        // Keyed by product name, so a later product with the same name, in this file or a later
        // one, replaces the earlier one.
        if (!product.IsEmpty())
            m_mapProducts[product.ProductName] = product;
    }
}

void CqPMXPellmarkConfig::ReadAdList(const tinyxml2::XMLElement& element, std::vector<CqPMXAdItem>& list)
{
    for (const tinyxml2::XMLElement* p = element.FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        // An item that ReadAdItem rejects is still appended, as an empty item the finders skip.
        // Here ClearAll matches in any case and does not reset the default items.
        if (IsNamed(*p, "AdItem"))
            list.push_back(ReadAdItem(*p));
        else if (vexa::EqualsNoCase(p->Name(), "ClearAll"))
            list.clear();
    }
}

CqPMXAdItem CqPMXPellmarkConfig::ReadAdItem(const tinyxml2::XMLElement& element)
{
    CqPMXAdItem item;
    for (const tinyxml2::XMLElement* p = element.FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (IsNamed(*p, "AdItemName")) {
            item.SetName(FirstChildValue(*p));
        } else if (IsNamed(*p, "MedWords")) {
            item.SetMedWords(ReadTextList(*p));
        } else if (IsNamed(*p, "ProductNames")) {
            item.SetProductNames(ReadTextList(*p));
        } else if (IsNamed(*p, "Gender")) {
            item.SetGenderFromText(FirstChildValue(*p));
        } else if (IsNamed(*p, "AgeRange")) {
            // Only a first attribute named MinAge and a second named MaxAge
            // count.
            int32_t nMin = item.GetAgeRange().GetMinDays(), nMax = item.GetAgeRange().GetMaxDays();
            // Example: <AgeRange MinAge="30" MaxAge="365"/> sets both bounds in days; with the
            // attributes swapped, neither is read and the current bounds stay.
            const tinyxml2::XMLAttribute* pFirst = p->FirstAttribute();
            if (pFirst != nullptr && std::string_view(pFirst->Name()) == "MinAge")
                nMin = vexa::ToInt32(pFirst->Value());
            const tinyxml2::XMLAttribute* pSecond = pFirst != nullptr ? pFirst->Next() : nullptr;
            if (pSecond != nullptr && std::string_view(pSecond->Name()) == "MaxAge")
                nMax = vexa::ToInt32(pSecond->Value());
            item.SetAgeRange(nMin, nMax);
        }
    }
    // An item that IsEmpty reports as empty, or one with no product names to rotate, is replaced
    // by a cleared item.
    if (item.IsEmpty() || item.GetProductNames().empty())
        return CqPMXAdItem();
    // A default is recognised by its name in whichever list it appears, and the last one read
    // wins. It is still returned for its list, where FindMatchingAdItem skips it.
    if (item.IsDefaultDTC())
        m_defaultDTC = item;
    else if (item.IsDefaultSlug())
        m_defaultSlug = item;
    return item;
}

CqPMXProduct CqPMXPellmarkConfig::GetProduct(const std::string& name) const
{
    auto it = m_mapProducts.find(name);
    return it != m_mapProducts.end() ? it->second : CqPMXProduct();
}

CqPMXAdItem CqPMXPellmarkConfig::FindMedWordAdItem(const std::vector<CqScreeningMedWord>& medWords) const
{
    // Priority follows the interview's word order, not the items' order: words [A, B], with item 1
    // listing B and item 2 listing A, give item 2.
    for (const CqScreeningMedWord& word : medWords)
        for (const CqPMXAdItem& item : m_arrMedWordAds)
            if (!item.IsEmpty() && item.HasMedWord(word.GetText()))
                return item;
    return CqPMXAdItem();
}

CqPMXAdItem CqPMXPellmarkConfig::FindMatchingAdItem(const std::vector<CqPMXAdItem>& items,
                                                    const CqPMXAdItem& defaultItem, const COleDateTime& birthDate,
                                                    const CqGender& gender) const
{
    // The first fitting item in file order wins. Default items serve only as the fallback, which
    // is a cleared item when none was configured.
    for (const CqPMXAdItem& item : items)
        if (!item.IsEmpty() && !item.IsDefaultDTC() && !item.IsDefaultSlug() && item.Matches(birthDate, gender))
            return item;
    return defaultItem;
}

CqPMXAdItem CqPMXPellmarkConfig::FindDTCAdItem(const COleDateTime& birthDate, const CqGender& gender) const
{
    return FindMatchingAdItem(m_arrDTCAds, m_defaultDTC, birthDate, gender);
}

CqPMXAdItem CqPMXPellmarkConfig::FindSlugAdItem(const COleDateTime& birthDate, const CqGender& gender) const
{
    return FindMatchingAdItem(m_arrSlugAds, m_defaultSlug, birthDate, gender);
}

std::string CqPMXPellmarkConfig::GetSetting(const std::string& key) const
{
    auto it = m_mapGeneral.find(key);
    // A missing key gives an empty string.
    return it != m_mapGeneral.end() ? it->second : std::string();
}

int32_t CqPMXPellmarkConfig::GetIntSetting(const std::string& key) const
{
    return vexa::ToInt32(GetSetting(key));
}

int32_t CqPMXPellmarkConfig::GetReportPageCount(int32_t nLines) const
{
    // Sums MaxLinesReportPage1, 2 and so on until the lines fit, stopping at MaxPagesReport.
    // Example: a maximum of 3 with 40, 50 and 50 lines per page. 70 lines give 2 pages (40 < 70 ≤
    // 90), 200 lines give 3 even though only 140 fit, and 0 lines give 1. The 64-bit sum cannot
    // overflow.
    const int32_t nMax = GetIntSetting("MaxPagesReport");
    if (nMax < 1)
        return -1;
    int64_t nSum = 0;
    for (int32_t p = 1;; ++p) {
        nSum += GetIntSetting(vexa::Format("MaxLinesReportPage%d", p));
        if (nLines <= nSum || p >= nMax)
            return p;
    }
}

std::string CqPMXPellmarkConfig::GetReportTemplateLocation(int32_t nReportPages, int32_t nDTCPages) const
{
    // 2 DTC pages and 1 report page read the key DTC2ReportFilename1Page, after the
    // ReportFilenameLocationPrefix value; a missing key leaves only the prefix.
    return MakeAbsoluteLocation(GetSetting("ReportFilenameLocationPrefix") +
                                GetSetting(vexa::Format("DTC%dReportFilename%dPage", nDTCPages, nReportPages)));
}

std::string CqPMXPellmarkConfig::MakeAbsoluteLocation(const std::string& location)
{
    // A location starting with "http:", in any case, passes through unchanged; any other location
    // is appended to the partner folder after a trailing separator.
    if (location.size() >= 5 && vexa::EqualsNoCase(location.substr(0, 5), "http:"))
        return location;
    return (vexa_partner::GetPellmarkFolder() / "").string() + location;
}

void CqPMXPellmarkConfig::LogError(const std::string& message)
{
    int32_t nMillisecond = 0;
    // Each entry starts a new line with the date, time and milliseconds of the current clock; the
    // number fields are padded with spaces, not zeros.
    const COleDateTime now = vexa::CurrentClock().NowWithMillisecond(nMillisecond);
    // The whole entry or nothing (a full disk leaves no half line).
    vexa::TryAppendToFile(vexa_partner::GetPellmarkFolder() / kLogFileName,
                          vexa::Format("\n%4d-%2d-%2d %2d:%2d:%2d:%4d - ", now.GetYear(), now.GetMonth(), now.GetDay(),
                                       now.GetHour(), now.GetMinute(), now.GetSecond(), nMillisecond) +
                              message);
}

void CqPMXPellmarkConfig::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
