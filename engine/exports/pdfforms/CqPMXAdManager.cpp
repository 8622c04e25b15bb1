/*
 * Keeps the partner's ad rotations turning from one interview to the next. CqPMXAdManager looks up
 * an ad item in the configuration, by the interview's med words or by its birth date and gender.
 * RotateProduct then reads that item's counter from the shared CqPMXStatsConfig, asks the item for
 * its next product and stores the new index, which Save writes out as XML at once. The shared
 * state reads its file on the first counter access and keeps it in memory until ForgetShared
 * clears it.
 */
#include "exports/pdfforms/CqPMXAdManager.h"

#include <tinyxml2.h>

#include "exports/pdfforms/CqPellmarkFolder.h"
#include "formservices/CqFormsFolder.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "services/CxTrace.h"

IMPLEMENT_SERIAL(CqPMXStatsConfig, CObject, CqPMXStatsConfig::kVersion)
IMPLEMENT_SERIAL(CqPMXAdManager, CObject, CqPMXAdManager::kVersion)

namespace {

// Upper bound for reading the counters file. When the read throws, Load keeps an empty map, and
// every item starts again at its first product.
constexpr uint64_t kMaxStateBytes = 8ull * 1024 * 1024;

// The first child node's value of the named child element; empty when
// either is missing.
std::string ChildText(const tinyxml2::XMLElement& element, const char* name)
{
    const tinyxml2::XMLElement* p = element.FirstChildElement(name);
    if (p == nullptr || p->FirstChild() == nullptr || p->FirstChild()->Value() == nullptr)
        return {};
    return p->FirstChild()->Value();
}

}  // namespace

// --- CqPMXStatsConfig ---

CqPMXStatsConfig::CqPMXStatsConfig(const CqPMXStatsConfig& other) : CObject()
{
    Copy(other);
}

CqPMXStatsConfig& CqPMXStatsConfig::operator=(const CqPMXStatsConfig& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

// Merges the other's counters into this map by name; entries that only this one holds are kept,
// and the path and the loaded flag are left as they are.
void CqPMXStatsConfig::Copy(const CqPMXStatsConfig& other)
{
    for (const auto& [name, index] : other.m_mapCounters)
        m_mapCounters[name] = index;
}

CqPMXStatsConfig& CqPMXStatsConfig::GetShared()
{
    // A function-local static is built once, thread-safely, on the first call; after that, its
    // counters are guarded only by GetMutex, which every caller must hold.
    static CqPMXStatsConfig shared;
    return shared;
}

std::mutex& CqPMXStatsConfig::GetMutex()
{
    static std::mutex mutex;
    return mutex;
}

void CqPMXStatsConfig::ForgetShared()
{
    std::lock_guard<std::mutex> lock(GetMutex());
    CqPMXStatsConfig& shared = GetShared();
    // Clearing the loaded flag as well makes the next GetFilePath read the file again from the
    // folder's current location.
    shared.m_mapCounters.clear();
    shared.m_path.clear();
    shared.m_bLoaded = false;
}

const std::filesystem::path& CqPMXStatsConfig::GetFilePath()
{
    if (!m_bLoaded) {
        // The flag is set before loading, so a missing or unreadable file is tried once until
        // ForgetShared, not at every turn; Load still records the path, so later saves have a
        // target.
        m_bLoaded = true;
        Load(vexa_partner::GetPellmarkFolder() / kFileName);
    }
    return m_path;
}

int32_t CqPMXStatsConfig::GetIndexLastProductUsed(const CqPMXAdItem& item)
{
    // Called for its side effect, which loads the file on first use before the map is consulted.
    GetFilePath();
    auto it = m_mapCounters.find(item.GetName());
    return it != m_mapCounters.end() ? it->second : -1;
}

void CqPMXStatsConfig::SetIndexLastProductUsed(const CqPMXAdItem& item, int32_t nIndex)
{
    GetFilePath();
    m_mapCounters[item.GetName()] = nIndex;
    // The rotation goes on from the counters in memory; a file that cannot
    // be written only loses them for the next process, so it is traced.
    if (!Save())
        WriteTrace("CqPMXStatsConfig - the counters file cannot be written <file=%s>\n", m_path.string().c_str());
}

void CqPMXStatsConfig::Load(const std::filesystem::path& path)
{
    m_path = path;
    // Cleared first, so any failure below leaves no counters rather than a mix of old and new
    // ones.
    m_mapCounters.clear();
    std::string text;
    try {
        text = vexa::ReadFileBytes(path, kMaxStateBytes);
    } catch (const std::exception&) {
        return;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return;
    // Only the first top-level element named Counters is read; the declaration, comments and other
    // elements are passed over, and all of its AdItemCounters lists are merged.
    for (const tinyxml2::XMLNode* p = doc.FirstChild(); p != nullptr; p = p->NextSibling()) {
        const tinyxml2::XMLElement* pCounters = p->ToElement();
        if (pCounters == nullptr || std::string_view(pCounters->Name()) != "Counters")
            continue;
        for (const tinyxml2::XMLElement* pList = pCounters->FirstChildElement("AdItemCounters"); pList != nullptr;
             pList = pList->NextSiblingElement("AdItemCounters"))
            for (const tinyxml2::XMLElement* c = pList->FirstChildElement("AdItemCounter"); c != nullptr;
                 c = c->NextSiblingElement("AdItemCounter")) {
                const std::string name = ChildText(*c, "AdItemName");
                // Entries without a name are dropped, and a name listed twice keeps the last index
                // read.
                if (!name.empty())
                    m_mapCounters[name] = vexa::ToInt32(ChildText(*c, "IndexLastProductUsed"));
            }
        break;
    }
}

std::string CqPMXStatsConfig::ToXml() const
{
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\""));
    tinyxml2::XMLElement* pCounters = doc.NewElement("Counters");
    doc.InsertEndChild(pCounters);
    pCounters->InsertNewChildElement("FileVersion")->SetText("1");
    pCounters->InsertNewChildElement("DateTimeModified")
        ->SetText(vexa_partner::FormatUsDateTime(vexa::CurrentClock().Now(), true).c_str());
    tinyxml2::XMLElement* pList = pCounters->InsertNewChildElement("AdItemCounters");
    // Entries come out in the map's order, which is sorted by item name.
    for (const auto& [name, index] : m_mapCounters) {
        tinyxml2::XMLElement* c = pList->InsertNewChildElement("AdItemCounter");
        c->InsertNewChildElement("AdItemName")->SetText(name.c_str());
        c->InsertNewChildElement("IndexLastProductUsed")->SetText(vexa::FormatInt(index).c_str());
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return printer.CStr();
}

bool CqPMXStatsConfig::Save() const
{
    // A config that was never loaded has no path, so nothing is written and the caller traces the
    // failure.
    if (m_path.empty())
        return false;
    return vexa::TryWriteFileReplacing(m_path, ToXml());
}

void CqPMXStatsConfig::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}

// --- CqPMXAdManager ---

CqPMXAdManager& CqPMXAdManager::operator=(const CqPMXAdManager& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqPMXAdManager::Clear()
{
    m_arrMedWords.clear();
    // Defaults until the setters run: a fixed birth date, and a gender that matches items for
    // either sex.
    m_birthDate = COleDateTime(1980, 1, 30, 6, 0, 0);
    m_gender.SetBoth();
}

void CqPMXAdManager::Copy(const CqPMXAdManager& other)
{
    m_arrMedWords = other.m_arrMedWords;
    m_birthDate = other.m_birthDate;
    m_gender = other.m_gender;
}

void CqPMXAdManager::ChooseProducts(const CqPMXPellmarkConfig& config, CqPMXProduct& dtc, CqPMXProduct& slug) const
{
    // The med-word product comes first and supplies whichever of the DTC pages and the slug it
    // has. Each rotation that runs advances its counter, even when its product ends up unused.
    const CqPMXProduct medWord = ChooseMedWordProduct(config);
    if (!medWord.IsEmpty()) {
        if (medWord.HasDTCPages())
            dtc = medWord;
        if (medWord.HasSlug())
            slug = medWord;
    }
    // The DTC rotation runs only when no DTC product was found, and its product also takes the
    // slug, even over a med-word slug. Example: a med-word product with a slug but no DTC pages,
    // then a DTC product with a slug, ends with both from the DTC product.
    if (dtc.IsEmpty()) {
        dtc = ChooseDTCProduct(config);
        if (dtc.HasSlug())
            slug = dtc;
    }
    if (slug.IsEmpty())
        slug = ChooseSlugProduct(config);
}

CqPMXProduct CqPMXAdManager::ChooseMedWordProduct(const CqPMXPellmarkConfig& config) const
{
    return RotateProduct(config, config.FindMedWordAdItem(m_arrMedWords));
}

CqPMXProduct CqPMXAdManager::ChooseDTCProduct(const CqPMXPellmarkConfig& config) const
{
    return RotateProduct(config, config.FindDTCAdItem(m_birthDate, m_gender));
}

CqPMXProduct CqPMXAdManager::ChooseSlugProduct(const CqPMXPellmarkConfig& config) const
{
    return RotateProduct(config, config.FindSlugAdItem(m_birthDate, m_gender));
}

CqPMXProduct CqPMXAdManager::RotateProduct(const CqPMXPellmarkConfig& config, const CqPMXAdItem& item)
{
    // The lock spans the read, the choice and the save, so concurrent interviews take turns in
    // order. Counters are keyed by item name, so items that share a name share a rotation.
    std::lock_guard<std::mutex> lock(CqPMXStatsConfig::GetMutex());
    CqPMXStatsConfig& stats = CqPMXStatsConfig::GetShared();
    const int32_t nLast = stats.GetIndexLastProductUsed(item);
    std::string name;
    int32_t nIndex = -1;
    item.NextProduct(nLast, name, nIndex);
    CqPMXProduct product = config.GetProduct(name);
    // A product name the configuration does not know leaves the counter where it was, so the same
    // turn is tried again next time.
    if (!product.IsEmpty())
        stats.SetIndexLastProductUsed(item, nIndex);
    return product;
}

void CqPMXAdManager::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
