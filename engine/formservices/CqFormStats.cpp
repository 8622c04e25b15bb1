/*
 * Keeps the brand rotation of each condition in the statistics file beside the forms settings.
 * ChooseAd reads the condition's brand list and daily-restart flag from the settings, reads the
 * last index and stamp under the process-wide lock, and picks the next brand without writing
 * anything. RecordAdUsed then loads the whole file, updates the condition and brand sections and
 * saves it under the same lock, so the rotation advances only when an ad is recorded.
 */
#include "formservices/CqFormStats.h"

#include <mutex>
#include <vector>

#include "formservices/CqFormSettings.h"
#include "formservices/CqFormsFolder.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqFormStats, CObject, 1)

namespace {

// One lock for every statistics file of the process: the read, the
// increment and the write of a recording never interleave with another.
std::mutex& FormStatsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string FormatStatsStamp(const COleDateTime& t)
{
    // Each field is zero padded, so a stamp is always 14 digits and its first 8 are the day, which
    // StampDay and the daily check rely on.
    return vexa::Format("%04d%02d%02d%02d%02d%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(),
                        t.GetSecond());
}

// The day part of a stamp written by FormatStatsStamp; empty for anything
// else, which then never equals today.
std::string StampDay(const std::string& stamp)
{
    if (stamp.size() != 14)
        return std::string();
    for (char ch : stamp)
        if (ch < '0' || ch > '9')
            return std::string();
    return stamp.substr(0, 8);
}

}  // namespace

CqFormStats::CqFormStats(const std::filesystem::path& folder) : m_path(folder / kFileName) {}

void CqFormStats::InitPath()
{
    m_path = vexa_formservices::GetFormsFolder() / kFileName;
}

int32_t CqFormStats::GetBrandLastUsed(const std::string& condition) const
{
    return vexa::GetPrivateProfileInt("Condition-" + condition, "BrandLastUsed", -1, m_path);
}

std::string CqFormStats::GetDateTimeLastUsed(const std::string& condition) const
{
    return vexa::TruncateUtf8(vexa::GetPrivateProfileString("Condition-" + condition, "DateTimeLastUsed", "", m_path),
                              1023);
}

CqPellmarkAd CqFormStats::ChooseAd(const std::string& condition) const
{
    // The settings come from the statistics file's own folder and are only read, so they are taken
    // outside the lock.
    const CqFormSettings settings(m_path.parent_path());
    std::vector<std::string> brands;
    settings.GetBrandsForCondition(condition, brands);
    const bool bDaily = settings.IsDailyRotation(condition);

    int32_t last = -1;
    std::string stamp;
    {
        std::lock_guard<std::mutex> lock(FormStatsMutex());
        // The index and the stamp are read under one lock, so a concurrent RecordAdUsed cannot
        // leave them from two different recordings.
        last = GetBrandLastUsed(condition);
        stamp = GetDateTimeLastUsed(condition);
    }
    const std::string today = FormatStatsStamp(vexa::CurrentClock().Now()).substr(0, 8);
    // This is widened to 64 bits, so a stored 2147483647 gives 2147483648; that fails the range
    // test and wraps to 0 instead of overflowing.
    const int64_t next = static_cast<int64_t>(last) + 1;
    const int64_t count = static_cast<int64_t>(brands.size());

    int32_t index = 0;
    // With three brands, a stored 2 gives next 3, which is out of range, so the index stays 0; a
    // stored -1 gives 0 and a stored 1 gives 2. A daily condition whose stamp is not from today
    // also starts at 0.
    if (bDaily && StampDay(stamp) != today)
        index = 0;
    else if (next >= 0 && next < count)
        index = static_cast<int32_t>(next);
    // A stored index below -1 (hand-edited) starts again at the first brand.

    CqPellmarkAd ad;
    // With no brands, count is 0, so the ad gets an empty name (IsEmpty) but index 0.
    ad.SetBrandName(index < count ? brands[static_cast<size_t>(index)] : std::string());
    ad.SetBrandIndex(index);
    std::string text;
    settings.GetAdFile(ad.GetBrandName(), text);
    ad.SetAdText(text);
    ad.SetCondition(condition);
    return ad;
}

bool CqFormStats::RecordAdUsed(const CqPellmarkAd& ad) const
{
    const std::string& condition = ad.GetCondition();
    if (condition.empty())
        return false;
    const std::string now = FormatStatsStamp(vexa::CurrentClock().Now());
    const std::string conditionSection = "Condition-" + condition;
    const std::string brandSection = "BrandName-" + ad.GetBrandName();

    std::lock_guard<std::mutex> lock(FormStatsMutex());
    vexa::IniFile ini;
    if (!ini.Load(m_path))
        return false;
    // The count is read from the copy loaded under the lock, so two recordings of one brand add 2.
    // The increment is done in 64 bits.
    const int32_t times = ini.GetInt(brandSection, "TimesUsed", 0);
    // Set refuses names that would break the file; then nothing is saved.
    const bool bSet = ini.Set(conditionSection, "DateTimeLastUsed", now) &&
                      ini.Set(conditionSection, "BrandLastUsed", vexa::FormatInt(ad.GetBrandIndex())) &&
                      ini.Set(brandSection, "TimesUsed", vexa::FormatInt(static_cast<int64_t>(times) + 1)) &&
                      ini.Set(brandSection, "DateTimeLastUsed", now);
    // Nothing is saved unless all four Set calls succeed; the && chain stops at the first refusal.
    return bSet && ini.Save(m_path);
}

void CqFormStats::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
