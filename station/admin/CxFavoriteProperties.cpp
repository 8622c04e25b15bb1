/*
 * Holds a favorite's fields as the properties dialog edits them. Load spreads a favorite into
 * texts and indexes, CheckDate and CheckScreenings test the entry, and Build packs it back. Commit
 * checks the name and date, then writes the built favorite into the list, replacing an entry with
 * the same name only when the user agrees.
 */
#include "station/admin/CxFavoriteProperties.h"

#include <cstdlib>

#include "platform/StringUtil.h"
#include "station/admin/CxOptionsEngineSession.h"

namespace {

// The decimal value of a text; 0 when it is no number.
int32_t FavoriteNumber(const std::string& text)
{
    const std::string t = vexa::Trim(text);
    // More than nine digits is refused so that the value fits in int32_t; "999999999" is the
    // largest value accepted.
    if (t.empty() || t.size() > 9)
        return 0;
    for (char c : t)
        if (c < '0' || c > '9')
            return 0;
    return static_cast<int32_t>(std::strtol(t.c_str(), nullptr, 10));
}

bool FavoriteBlank(const std::string& text)
{
    return vexa::Trim(text).empty();
}

}  // namespace

void CxFavoriteProperties::Load(const CxFavorite& f)
{
    m_strName = f.m_strName;
    m_strDescription = f.m_strDescription;
    m_strScreenings = f.m_strScreenings;
    if (f.HasLimit() && f.m_dtLimit.GetStatus() == COleDateTime::valid) {
        m_strMonth = vexa::FormatInt(f.m_dtLimit.GetMonth());
        m_strDay = vexa::FormatInt(f.m_dtLimit.GetDay());
        m_strYear = vexa::FormatInt(f.m_dtLimit.GetYear());
    } else {
        m_strMonth.clear();
        m_strDay.clear();
        m_strYear.clear();
    }
    // A stored 2 becomes index 1 and any other value index 0. Build maps back 0 to 1 and any other
    // index to 2.
    m_nWhenToAsk = f.m_nWhenToAsk == 2 ? 1 : 0;
    m_nWhereToShow = f.m_nListType == 2 ? 1 : 0;
    m_bAlwaysAsk = f.m_bAlwaysAsk;
    m_bDisabled = f.m_bDisabled;
}

CxFavoriteProperties::Problem CxFavoriteProperties::CheckDate(const COleDateTime& now) const
{
    const bool bMonth = !FavoriteBlank(m_strMonth), bDay = !FavoriteBlank(m_strDay), bYear = !FavoriteBlank(m_strYear);
    if (!bMonth && !bDay && !bYear)
        return {};
    const int32_t month = FavoriteNumber(m_strMonth), day = FavoriteNumber(m_strDay), year = FavoriteNumber(m_strYear);
    // Filled fields are range-checked before the pairing rules, so month "13" with a blank day
    // reports the month first.
    if (bMonth && (month < 1 || month > 12))
        return {"The Month is not valid. Please enter a number from 1 to 12.", Field::Month};
    if (bDay && (day < 1 || day > 31))
        return {"The Day is not valid. Please enter a number from 1 to 31.", Field::Day};
    if (bYear && year < 1870)
        return {"The Year is not valid. Please enter the correct year.", Field::Year};
    // A date needs all three parts, and the message points at a missing one.
    if (bMonth && !bDay)
        return {"If you enter a month, then you also need to enter the day.", Field::Day};
    if (bMonth && !bYear)
        return {"If you enter a month, then you also need to enter the year.", Field::Year};
    if (!bMonth && bDay)
        return {"If you enter a day, then you also need to enter the month.", Field::Month};
    if (!bMonth && bYear)
        return {"If you enter a year, then you also need to enter the month.", Field::Month};
    COleDateTime date;
    // The parts must read back unchanged, which refuses month 2 with day 30.
    if (date.SetDate(year, month, day) != 0 || date.GetStatus() != COleDateTime::valid || date.GetYear() != year ||
        date.GetMonth() != month || date.GetDay() != day)
        return {
            "The date of birth is not valid. This is usually caused by an incorrect number being entered. For "
            "example, entering '2' for the Month and '30' for the Day could cause this error.",
            Field::Year};
    if (date.m_dt > now.m_dt)
        return {"The date of birth is in the future.\n\nPlease re-enter the date.", Field::Year};
    return {};
}

CxFavoriteProperties::Problem CxFavoriteProperties::CheckScreenings(IxVexaEngine& engine) const
{
    if (FavoriteBlank(m_strScreenings))
        return {kEmptyScreeningsText, Field::Screenings};
    CxOptionsEngineSession session(engine);
    CxCVLError err;
    std::vector<CxNLQItem> items;
    // The session is closed before the items are read. A failed Open skips the lookup.
    const bool bFound = session.Open(err) && session.Session().NLQLookup(m_strScreenings, items, err);
    session.Close();
    std::string missing;
    // An item whose ID is not positive is a phrase the engine did not recognise; each one goes on
    // its own line.
    for (const CxNLQItem& item : items)
        if (item.GetID() <= 0)
            missing += item.GetPhrase() + "\n";
    if (bFound && missing.empty())
        return {};
    // A failed lookup that named nothing lists the whole screening text instead.
    if (!bFound && missing.empty())
        missing = m_strScreenings + "\n";
    return {kNotFoundText + missing, Field::Screenings};
}

CxFavorite CxFavoriteProperties::Build() const
{
    CxFavorite f;
    // Texts are cut to their limits in bytes.
    f.m_strName = m_strName.substr(0, kMaxName);
    f.m_strDescription = m_strDescription.substr(0, kMaxDescription);
    f.m_strScreenings = m_strScreenings.substr(0, CxFavorite::kMaxScreenings);
    const int32_t month = FavoriteNumber(m_strMonth), day = FavoriteNumber(m_strDay), year = FavoriteNumber(m_strYear);
    // The limit is set only when all three parts are nonzero numbers that form a valid date;
    // otherwise the favorite keeps its default.
    if (month != 0 && day != 0 && year != 0) {
        COleDateTime date;
        if (date.SetDate(year, month, day) == 0 && date.GetStatus() == COleDateTime::valid)
            f.m_dtLimit = date;
    }
    f.m_nWhenToAsk = m_nWhenToAsk == 0 ? 1 : 2;
    f.m_nListType = m_nWhereToShow == 1 ? 2 : 1;
    f.m_bAlwaysAsk = m_bAlwaysAsk;
    f.m_bDisabled = m_bDisabled;
    return f;
}

CxFavoriteProperties::Problem CxFavoriteProperties::Commit(
    std::vector<CxFavorite>& list, int32_t editIndex, const COleDateTime& now,
    const std::function<bool(const std::string&)>& askReplace) const
{
    // The name is checked untrimmed and before it is cut to kMaxName.
    if (m_strName.empty())
        return {kEmptyNameText, Field::Name};
    Problem date = CheckDate(now);
    if (date.Failed())
        return date;
    const CxFavorite built = Build();
    // An index outside the list means a new favorite is added, not an edit.
    const bool bEdit = editIndex >= 0 && editIndex < static_cast<int32_t>(list.size());
    int32_t replace = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        // Only exact, case-sensitive name matches count, and the entry being edited is skipped.
        if (list[i].m_strName != built.m_strName || (bEdit && static_cast<int32_t>(i) == editIndex))
            continue;
        if (!bEdit)
            return {kNameUsedText, Field::Name};
        // Without a callback, or when the user declines, the refusal carries only a blank as its
        // text.
        if (!askReplace || !askReplace("That favorite already exists\n\nReplace existing favorite?"))
            return {" ", Field::Name};
        replace = static_cast<int32_t>(i);
        break;
    }
    if (bEdit) {
        int32_t edited = editIndex;
        if (replace >= 0) {
            // With the list [A, B, C], editIndex 2 and replace 0, A is erased, edited becomes 1,
            // and C is erased; appending then gives [B, built].
            list.erase(list.begin() + replace);
            if (replace < edited)
                --edited;
        }
        list.erase(list.begin() + edited);
    }
    list.push_back(built);
    return {};
}
