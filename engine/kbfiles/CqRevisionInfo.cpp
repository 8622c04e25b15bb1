/*
 * Keeps one knowledge-base object's revision record: a revision number, a 14-digit time stamp and
 * a flag, plus a revision and a time stamp for each language id. Init fills the defaults, with the
 * current time as the stamp. Copy, the copy constructor and assignment duplicate both per-language
 * maps entry by entry. GetRevisionText and ParseRevisionText turn the three main fields into and
 * out of one "revision/stamp/flag" text. Serialize stores the version, then the scalars, then the
 * two maps, in that order.
 */
#include "kbfiles/CqRevisionInfo.h"

#include <charconv>
#include <string_view>

#include "platform/CArchive.h"
#include "platform/Clock.h"
#include "platform/OleDateTime.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqRevisionInfo, CObject, 0)
VEXA_IMPLEMENT_KEYED_MAP(CqMapIdToRevisionInfoPtr)

CqRevisionInfo::CqRevisionInfo()
{
    Init();
}

CqRevisionInfo::CqRevisionInfo(const CqRevisionInfo& other) : CObject()
{
    // Init runs first so every field is defined; Copy then overwrites all of them, including the
    // clock-based stamp that Init set.
    Init();
    Copy(other);
}

CqRevisionInfo& CqRevisionInfo::operator=(const CqRevisionInfo& other)
{
    // Without this check Copy would empty this object's own maps and then iterate over those
    // emptied maps, losing every entry.
    if (this != &other)
        Copy(other);
    return *this;
}

CqRevisionInfo::~CqRevisionInfo() = default;

void CqRevisionInfo::Init()
{
    m_lId = -1;
    m_lRevision = 1;
    m_strTimeStamp = CurrentTimeStamp();
    m_bRevisionFlag = 1;
    m_mapRevisionByLanguage.RemoveAll();
    m_mapTimeStampByLanguage.RemoveAll();
}

void CqRevisionInfo::Copy(const CqRevisionInfo& other)
{
    m_lId = other.m_lId;
    m_lRevision = other.m_lRevision;
    m_strTimeStamp = other.m_strTimeStamp;
    m_bRevisionFlag = other.m_bRevisionFlag;
    // The maps are emptied before the copy, so entries for languages that the other record lacks
    // do not survive.
    m_mapRevisionByLanguage.RemoveAll();
    other.m_mapRevisionByLanguage.ForEach(
        [this](const uint16_t& key, const int32_t& value) { m_mapRevisionByLanguage.SetAt(key, value); });
    m_mapTimeStampByLanguage.RemoveAll();
    other.m_mapTimeStampByLanguage.ForEach(
        [this](const uint16_t& key, const std::string& value) { m_mapTimeStampByLanguage.SetAt(key, value); });
}

void CqRevisionInfo::Set(int32_t id, int32_t nRevision, const std::string& timeStamp, bool bFlag)
{
    m_lId = id;
    m_lRevision = nRevision;
    m_strTimeStamp = timeStamp;
    m_bRevisionFlag = bFlag ? 1 : 0;
}

std::string CqRevisionInfo::GetRevisionText() const
{
    // For example, revision 3, stamp S and a set flag give "3/S/1".
    return vexa::FormatInt(m_lRevision) + "/" + m_strTimeStamp + "/" + (m_bRevisionFlag != 0 ? "1" : "0");
}

bool CqRevisionInfo::ParseRevisionText(const std::string& text)
{
    // The first two slashes split the text: the stamp is everything between them and may be empty,
    // and the flag is everything after the second slash. "3/S/1/2" therefore fails, because its
    // flag is "1/2".
    const size_t first = text.find('/');
    if (first == std::string::npos)
        return false;
    const size_t second = text.find('/', first + 1);
    if (second == std::string::npos)
        return false;
    const std::string_view revision(text.data(), first);
    int32_t n = 0;
    auto [ptr, ec] = std::from_chars(revision.data(), revision.data() + revision.size(), n);
    // The revision must consist of digits only and be above zero. "-3", "0", " 3" and "3x" are all
    // rejected.
    if (ec != std::errc() || ptr != revision.data() + revision.size() || n <= 0)
        return false;
    const std::string flag = text.substr(second + 1);
    if (flag != "0" && flag != "1")
        return false;
    // Nothing is assigned until every check has passed, so a failed parse leaves the record as it
    // was. The id is never touched.
    m_lRevision = n;
    m_strTimeStamp = text.substr(first + 1, second - first - 1);
    m_bRevisionFlag = flag == "1" ? 1 : 0;
    return true;
}

int32_t CqRevisionInfo::GetRevision(const CxLanguage& language) const
{
    int32_t n = -1;
    // A language with no entry gives -1.
    if (!m_mapRevisionByLanguage.Lookup(language.GetLangId(), n))
        return -1;
    return n;
}

void CqRevisionInfo::SetRevision(const CxLanguage& language, int32_t nRevision)
{
    m_mapRevisionByLanguage.SetAt(language.GetLangId(), nRevision);
}

std::string CqRevisionInfo::GetTimeStamp(const CxLanguage& language) const
{
    std::string stamp;
    // An empty stored stamp counts as missing. The current time is then computed fresh on each
    // call, so two calls can return different stamps.
    if (!m_mapTimeStampByLanguage.Lookup(language.GetLangId(), stamp) || stamp.empty())
        return CurrentTimeStamp();
    return stamp;
}

void CqRevisionInfo::SetTimeStamp(const CxLanguage& language, const COleDateTime& date)
{
    m_mapTimeStampByLanguage.SetAt(language.GetLangId(), FormatTimeStamp(date));
}

std::string CqRevisionInfo::FormatTimeStamp(const COleDateTime& date)
{
    // The parts of an invalid date are -1 each, through the same format.
    return vexa::Format("%04d%02d%02d%02d%02d%02d", static_cast<int32_t>(date.GetYear()),
                        static_cast<int32_t>(date.GetMonth()), static_cast<int32_t>(date.GetDay()),
                        static_cast<int32_t>(date.GetHour()), static_cast<int32_t>(date.GetMinute()),
                        static_cast<int32_t>(date.GetSecond()));
}

std::string CqRevisionInfo::CurrentTimeStamp()
{
    return FormatTimeStamp(vexa::CurrentClock().Now());
}

void CqRevisionInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The load below must read in this same order: version, id, revision, stamp, flag,
        // revision map, stamp map.
        ar << kVersion << m_lId << m_lRevision << m_strTimeStamp << m_bRevisionFlag;
        m_mapRevisionByLanguage.Serialize(ar);
        m_mapTimeStampByLanguage.Serialize(ar);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Version 0 reads nothing after the version number. The flag is stored as read, so any nonzero
    // value later counts as set.
    if (nVersion == 1 || nVersion == 2) {
        int32_t id = 0, nRevision = 0, bFlag = 0;
        std::string stamp;
        ar >> id >> nRevision >> stamp >> bFlag;
        m_lId = id;
        m_lRevision = nRevision;
        m_strTimeStamp = stamp;
        m_bRevisionFlag = bFlag;
    }
    // Version 1 has no maps, so the maps keep whatever they already held.
    if (nVersion >= 2) {
        m_mapRevisionByLanguage.Serialize(ar);
        m_mapTimeStampByLanguage.Serialize(ar);
    }
}
