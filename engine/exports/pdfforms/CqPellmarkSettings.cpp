/*
 * Reads the partner's settings and statistics INI files afresh at each call and builds product
 * records from them. It walks each med-word section's rotation from its NextProduct and records
 * every use in the statistics file. ChooseProduct tries the speciality section and then the plain
 * one. Within each section it takes the start-of-day product while that is unused today, and
 * otherwise the front of the rotation list. RecordProductUse then advances the rotation and writes
 * the last use and hit counts under the recursive lock, which IncrementCounter takes again inside
 * it.
 */
#include "exports/pdfforms/CqPellmarkSettings.h"

#include <algorithm>

#include "exports/pdfforms/CqPellmarkFolder.h"
#include "formservices/CqFormsFolder.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/StringUtil.h"
#include "services/CxTrace.h"

IMPLEMENT_SERIAL(CqPellmarkProduct, CObject, CqPellmarkProduct::kVersion)
IMPLEMENT_SERIAL(CqPellmarkSettings, CObject, CqPellmarkSettings::kVersion)

namespace {

vexa::IniFile LoadIni(const std::filesystem::path& path)
{
    vexa::IniFile ini;
    // A file that cannot be read has no settings: every value is its default.
    (void)ini.Load(path);
    return ini;
}

// A product's use counts are kept, not needed: a stats file that cannot be
// written leaves the form as it is, and the failure goes to the trace.
void WriteStat(const std::string& section, const std::string& key, const std::string& value,
               const std::filesystem::path& file)
{
    if (!vexa::WritePrivateProfileString(section, key, value, file))
        WriteTrace("CqPellmarkSettings - the stats file cannot be written <file=%s> <section=%s> <key=%s>\n",
                   file.string().c_str(), section.c_str(), key.c_str());
}

// The highest n of the section's "Product<n>" keys; 0 without any.
int32_t HighestProductNumber(const vexa::IniFile& ini, const std::string& section)
{
    int32_t nHighest = 0;
    for (const std::string& key : ini.Keys(section)) {
        // Only keys of "Product" (any case) followed by one to four digits count, so "product7"
        // counts and "Product12345" does not.
        if (key.size() < 8 || key.size() > 11 || !vexa::EqualsNoCase(key.substr(0, 7), "Product"))
            continue;
        const std::string digits = key.substr(7);
        if (digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        nHighest = std::max(nHighest, std::min(vexa::ToInt32(digits), CqPellmarkSettings::kMaxProductNumber));
    }
    return nHighest;
}

}  // namespace

// --- CqPellmarkProduct ---

CqPellmarkProduct& CqPellmarkProduct::operator=(const CqPellmarkProduct& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqPellmarkProduct::Clear()
{
    m_strName.clear();
    m_strDTCPage1.clear();
    m_strDTCPage2.clear();
    m_strSlugAd.clear();
    m_lastUsed = COleDateTime();
    // A null last use means never used; WasUsedToday reports false for it, as it does for an
    // invalid date.
    m_lastUsed.SetStatus(COleDateTime::null);
    m_medWord = CqScreeningMedWord();
    m_bShownAsDTC = false;
    m_bShownAsSlug = false;
    m_strSection.clear();
}

void CqPellmarkProduct::Copy(const CqPellmarkProduct& other)
{
    m_strName = other.m_strName;
    m_strDTCPage1 = other.m_strDTCPage1;
    m_strDTCPage2 = other.m_strDTCPage2;
    m_strSlugAd = other.m_strSlugAd;
    m_lastUsed = other.m_lastUsed;
    m_medWord = other.m_medWord;
    m_bShownAsDTC = other.m_bShownAsDTC;
    m_bShownAsSlug = other.m_bShownAsSlug;
    m_strSection = other.m_strSection;
}

bool CqPellmarkProduct::WasUsedToday() const
{
    if (m_lastUsed.GetStatus() != COleDateTime::valid)
        return false;
    const COleDateTime now = vexa::CurrentClock().Now();
    // Only the calendar date counts, by the engine clock: a use at 23:59 is no longer today at
    // 00:01.
    return m_lastUsed.GetYear() == now.GetYear() && m_lastUsed.GetMonth() == now.GetMonth() &&
           m_lastUsed.GetDay() == now.GetDay();
}

void CqPellmarkProduct::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}

// --- CqPellmarkSettings ---

std::recursive_mutex& CqPellmarkSettings::GetLock()
{
    // One lock for the whole process, shared by every instance. It is recursive because
    // RecordProductUse holds it while IncrementCounter takes it again.
    static std::recursive_mutex lock;
    return lock;
}

std::filesystem::path CqPellmarkSettings::GetConfigPath() const
{
    return vexa_partner::GetPellmarkFolder() / kConfigFileName;
}

std::filesystem::path CqPellmarkSettings::GetStatsPath() const
{
    return vexa_partner::GetPellmarkFolder() / kStatsFileName;
}

int32_t CqPellmarkSettings::ReadConfigInt(const std::string& section, const std::string& key, int32_t nDefault) const
{
    return vexa::GetPrivateProfileInt(section, key, nDefault, GetConfigPath());
}

int32_t CqPellmarkSettings::GetMaxCharPerReportLine() const
{
    return ReadConfigInt("Forms-General", "MaxCharPerReportLine", 80);
}

int32_t CqPellmarkSettings::GetPageCount(int32_t nLines) const
{
    const vexa::IniFile ini = LoadIni(GetConfigPath());
    const int32_t nMax = ini.GetInt("Forms-General", "MaxPagesReport", 1);
    if (nMax < 1)
        return -1;
    // A 64-bit total, so the sum of many 32-bit line counts cannot overflow.
    int64_t nTotal = 0;
    // Adds each MaxLines<n>PageReport to a running capacity and returns the first n that holds
    // nLines, or MaxPagesReport itself. With MaxPagesReport=3, MaxLines1=40 and MaxLines2=50, 60
    // lines give 2 and 200 lines give 3.
    for (int32_t n = 1;; ++n) {
        nTotal += ini.GetInt("Forms-General", vexa::Format("MaxLines%dPageReport", n), 0);
        if (nLines <= nTotal || n >= nMax)
            return n;
    }
}

bool CqPellmarkSettings::IsSameBrandForAllSlugs() const
{
    // Only the value 1 turns it on; 2 or -1 count as off.
    return ReadConfigInt("General", "UseSameBrandForAllSlugs", 0) == 1;
}

std::string CqPellmarkSettings::GetPDFFormFile(const std::vector<CqPellmarkProduct>& products, int32_t nPages) const
{
    const vexa::IniFile ini = LoadIni(GetConfigPath());
    // The DTC form is used only when the first product has a first DTC page; an empty product list
    // takes the default form.
    const char* section = !products.empty() && products.front().HasDTCPage1() ? "PDFForm-DTC" : "PDFForm-Default";
    const std::string file = ini.GetString(section, vexa::Format("%dPageReport", nPages), "");
    // A missing page key leaves the prefix alone as the file name, or only the folder when the
    // prefix is empty too.
    return MakeAbsolutePath(ini.GetString(section, "ReportFileLocationPrefix", "") + file);
}

std::string CqPellmarkSettings::MakeAbsolutePath(const std::string& path) const
{
    // A path starting with "http:" is returned as it is. Anything else is appended to the partner
    // folder, with the trailing separator that joining an empty name adds.
    if (path.rfind("http:", 0) == 0)
        return path;
    return (vexa_partner::GetPellmarkFolder() / "").string() + path;
}

std::string CqPellmarkSettings::GetMedWordSection(const CqMedWord& word, const std::string& suffix)
{
    // The word Headache with suffix Neurology gives "MedWord-Headache-Neurology"; an empty suffix
    // gives "MedWord-Headache".
    return "MedWord-" + word.GetText() + (suffix.empty() ? std::string() : "-" + suffix);
}

std::string CqPellmarkSettings::GetProductSection(const CqPellmarkProduct& product)
{
    return "Product-" + product.GetName();
}

std::string CqPellmarkSettings::ReadProductName(const std::string& section, int32_t n) const
{
    return vexa::GetPrivateProfileString(section, vexa::Format("Product%d", n), "", GetConfigPath());
}

CqPellmarkProduct CqPellmarkSettings::ReadProduct(const std::string& name) const
{
    CqPellmarkProduct product;
    if (name.empty())
        return product;
    const vexa::IniFile config = LoadIni(GetConfigPath());
    const vexa::IniFile stats = LoadIni(GetStatsPath());
    const std::string section = "Product-" + name;
    product.SetName(name);
    product.SetDTCPage1File(config.GetString(section, "DTCFilename-Page-1", ""));
    product.SetDTCPage2File(config.GetString(section, "DTCFilename-Page-2", ""));
    product.SetSlugAdFile(config.GetString(section, "SlugAdFilename", ""));
    product.SetDateTimeLastUsed(vexa_partner::ParseUsDateTime(stats.GetString(section, "DateTimeLastUsed", "")));
    // A product with neither a first DTC page nor a slug ad comes back empty, so lists skip it.
    // This includes a name that has no Product- section. A second DTC page alone does not count.
    if (!product.HasDTCPage1() && product.GetSlugAdFile().empty())
        return CqPellmarkProduct();
    return product;
}

int32_t CqPellmarkSettings::ReadNextProduct(const std::string& section) const
{
    const int32_t nNext = vexa::GetPrivateProfileInt(section, "NextProduct", 1, GetStatsPath());
    const int32_t nHighest = HighestProductNumber(LoadIni(GetConfigPath()), section);
    // With a highest product of 5, NextProduct 0 reads as 1 and 9 reads as 6; with no products,
    // every value reads as 1.
    return std::clamp(nNext, 1, nHighest + 1);
}

void CqPellmarkSettings::ReadProductList(const CqScreeningMedWord& word, const std::string& section,
                                         std::vector<CqPellmarkProduct>& list) const
{
    list.clear();
    const int32_t nStart = ReadNextProduct(section);
    int32_t n = nStart;
    bool bWrapped = false;
    // Walks up from NextProduct. The first number that names no product wraps the walk to 1, once
    // only, and reaching the start again ends it. Products 1 to 3 with NextProduct 2 give 2, 3, 1;
    // with NextProduct 4 they give 1, 2, 3. After the wrap, empty numbers are stepped over until
    // the start.
    for (;;) {
        const std::string name = ReadProductName(section, n);
        if (!name.empty()) {
            CqPellmarkProduct product = ReadProduct(name);
            if (!product.IsEmpty()) {
                // Each listed product keeps its word and section, which RecordProductUse needs to
                // advance the right rotation.
                product.SetMedWord(word);
                product.SetSection(section);
                list.push_back(product);
            }
        }
        int32_t nNext = n + 1;
        if (name.empty() && !bWrapped) {
            nNext = 1;
            bWrapped = true;
        }
        if (nNext == nStart || nNext > kMaxProductNumber + 1)
            break;
        n = nNext;
    }
}

void CqPellmarkSettings::ReadProductsForMedWord(const CqScreeningMedWord& word, const CqMedicalSpeciality& speciality,
                                                std::vector<CqPellmarkProduct>& list) const
{
    // The speciality's own section wins; the plain med-word section is read only when that yields
    // no product.
    ReadProductList(word, GetMedWordSection(word, speciality.GetName()), list);
    if (list.empty())
        ReadProductList(word, GetMedWordSection(word, ""), list);
}

CqPellmarkProduct CqPellmarkSettings::GetStartOfDayProduct(const CqScreeningMedWord& word,
                                                           const std::string& section) const
{
    // The default -1 means no start-of-day product. A number that names nothing also ends empty,
    // through ReadProduct of an empty name.
    const int32_t n = ReadConfigInt(section, "StartOfDayProduct", -1);
    if (n == -1)
        return CqPellmarkProduct();
    CqPellmarkProduct product = ReadProduct(ReadProductName(section, n));
    if (!product.IsEmpty()) {
        product.SetMedWord(word);
        product.SetSection(section);
    }
    return product;
}

CqPellmarkProduct CqPellmarkSettings::ChooseProductInSection(const CqScreeningMedWord& word,
                                                             const std::string& section) const
{
    if (word.GetText().empty())
        return CqPellmarkProduct();
    const CqPellmarkProduct startOfDay = GetStartOfDayProduct(word, section);
    // The start-of-day product is chosen until its first recorded use on the current date; after
    // that the rotation takes over.
    if (!startOfDay.IsEmpty() && !startOfDay.WasUsedToday())
        return startOfDay;
    std::vector<CqPellmarkProduct> list;
    ReadProductList(word, section, list);
    // The front is the product at NextProduct, or the next configured one after it.
    return list.empty() ? CqPellmarkProduct() : list.front();
}

CqPellmarkProduct CqPellmarkSettings::ChooseProduct(const CqScreeningMedWord& word,
                                                    const CqMedicalSpeciality& speciality) const
{
    CqPellmarkProduct product = ChooseProductInSection(word, GetMedWordSection(word, speciality.GetName()));
    if (product.IsEmpty())
        product = ChooseProductInSection(word, GetMedWordSection(word, ""));
    return product;
}

void CqPellmarkSettings::RecordProductUse(const CqPellmarkProduct& product, bool bRecordStats,
                                          bool bAdvanceRotation) const
{
    if (product.IsEmpty())
        return;
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    const std::filesystem::path stats = GetStatsPath();
    if (bAdvanceRotation) {
        // IncrementCounter returns the new NextProduct; a missing key counts as 1, so it becomes
        // 2. When that number names no product, the rotation goes back to 1, as after product 3 of
        // 3 was used.
        const int32_t n = IncrementCounter(product.GetSection(), "NextProduct", 1, stats);
        if (ReadProductName(product.GetSection(), n).empty())
            WriteStat(product.GetSection(), "NextProduct", "1", stats);
    }
    if (bRecordStats) {
        const std::string section = GetProductSection(product);
        // Written with leading zeros, the only form ParseUsDateTime reads back in ReadProduct.
        WriteStat(section, "DateTimeLastUsed", vexa_partner::FormatUsDateTime(vexa::CurrentClock().Now()), stats);
        if (product.IsShownAsDTC())
            IncrementCounter(section, "DTCHits", 0, stats);
        if (product.IsShownAsSlug())
            IncrementCounter(section, "SlugAdHits", 0, stats);
    }
}

int32_t CqPellmarkSettings::IncrementCounter(const std::string& section, const std::string& key, int32_t nDefault,
                                             const std::filesystem::path& file) const
{
    // Reading and writing under one lock keeps two callers in this process from reading the same
    // old value.
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    // Widened to 64 bits, so adding one to the largest 32-bit value cannot overflow before
    // SaturateToInt32 brings it back.
    const int64_t v = static_cast<int64_t>(vexa::GetPrivateProfileInt(section, key, nDefault, file)) + 1;
    const int32_t nNew = vexa::SaturateToInt32(v);
    WriteStat(section, key, vexa::FormatInt(nNew), file);
    return nNew;
}

void CqPellmarkSettings::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
