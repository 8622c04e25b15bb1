/*
 * Runs a template query over one screening. Execute turns the screening into items of name/value
 * pairs, and ExecuteOnItems parses the VEXAQUERY and VEXAOUTPUT parts of the stored text into the
 * query and output tables. It then appends the values of each item that meets every condition to
 * the query table, which GetOutputText and IsCircleIfTrue read afterwards. SetQuery must come
 * before Execute, and the readers see only the last run. After matching, each condition row holds
 * its name, its wanted value, then one value and one "1" mark per matching item in item order, so
 * the k-th match sits in columns 2k+2 and 2k+3.
 */
#include "formservices/CqScreeningDataQuery.h"

#include "formservices/CqFormsFolder.h"
#include "interview/CqScreeningData.h"
#include "platform/StringUtil.h"
#include "platform/Utf8Case.h"
#include "report/CqReportPatient.h"

IMPLEMENT_SERIAL(CqScreeningDataQuery, CObject, 1)

namespace {

// Case-insensitive comparison through UTF-8 upper-casing; used alike for condition names, values
// and directive names.
bool QueryWordsEqual(const std::string& a, const std::string& b)
{
    return vexa::MakeUpperUtf8(a) == vexa::MakeUpperUtf8(b);
}

// Dates of the screening items in fixed forms, whatever the locale.
std::string FormatQueryDate(const COleDateTime& t)
{
    // Month, day, then a four-digit year, zero padded, with no locale settings involved.
    return vexa::Format("%02d-%02d-%04d", t.GetMonth(), t.GetDay(), t.GetYear());
}

std::string FormatQueryShortDate(const COleDateTime& t)
{
    // Same order with slashes and the year taken modulo 100, so only its last two digits print.
    return vexa::Format("%02d/%02d/%02d", t.GetMonth(), t.GetDay(), t.GetYear() % 100);
}

std::string FormatQueryTime(const COleDateTime& t)
{
    // Hour, minute and second straight from the date value, each padded to two digits.
    return vexa::Format("%02d:%02d:%02d", t.GetHour(), t.GetMinute(), t.GetSecond());
}

}  // namespace

CqScreeningDataQuery& CqScreeningDataQuery::operator=(const CqScreeningDataQuery& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqScreeningDataQuery::Clear()
{
    // Clear resets the text and both tables but keeps the escaper.
    m_strQuery.clear();
    m_outputTable.RemoveAll();
    m_queryTable.RemoveAll();
}

void CqScreeningDataQuery::Copy(const CqScreeningDataQuery& other)
{
    m_strQuery = other.m_strQuery;
    m_outputTable = other.m_outputTable;
    m_queryTable = other.m_queryTable;
    // The escaper is copied too, so a copy escapes its output the same way.
    m_escaper = other.m_escaper;
}

std::string CqScreeningDataQuery::GetPart(const std::string& text, std::string_view keyword)
{
    // The keyword is searched in an upper-cased copy, so callers pass it in upper case; the part
    // runs from the keyword to the ")" balancing the first "(" after it, with parentheses inside
    // quoted values counted as well. Example: in [V|vexaquery(A="x")|...] the result is
    // vexaquery(A="x").
    const size_t at = vexa::MakeUpper(text).find(keyword);
    if (at == std::string::npos)
        return std::string();
    const size_t open = text.find('(', at);
    if (open == std::string::npos)
        return std::string();
    // Depth starts at 1 for the opening parenthesis; a part that never balances yields an empty
    // string.
    int depth = 1;
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return text.substr(at, i + 1 - at);
    }
    return std::string();
}

void CqScreeningDataQuery::ParseList(const std::string& part, CqStringTable& table)
{
    table.RemoveAll();
    // Only the text between the first "(" and the last ")" is parsed.
    const size_t open = part.find('(');
    const size_t close = part.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close <= open)
        return;
    const std::string list = part.substr(open + 1, close - open - 1);
    int32_t row = 0;
    for (const std::string& raw : vexa::Split(list, '&')) {
        const std::string piece = vexa::Trim(raw);
        const size_t eq = piece.find('=');
        if (piece.empty() || eq == std::string::npos)
            continue;
        const std::string name = vexa::Trim(piece.substr(0, eq));
        const std::string rest = piece.substr(eq + 1);
        // The value lies between the first and the last double quote after "=", so inner quotes
        // stay in it; a piece with a single quote is skipped.
        const size_t q1 = rest.find('"');
        const size_t q2 = rest.rfind('"');
        if (q1 == std::string::npos || q2 == q1)
            continue;
        const std::string value = rest.substr(q1 + 1, q2 - q1 - 1);
        if (name.empty() || value.empty())
            continue;
        table.SetAt(row, 0, name);
        table.SetAt(row, 1, value);
        ++row;
    }
}

std::vector<CqScreeningDataQuery::Item> CqScreeningDataQuery::BuildItems(const CqScreeningData& data)
{
    std::vector<Item> items;
    std::vector<CqResultItem> results;
    data.Results().CopyResultItems(2, results);
    // Each result becomes one item: its HV-code category pairs in order, then a Response pair only
    // when the result is positive or negative.
    for (const CqResultItem& result : results) {
        Item item;
        std::vector<std::string> categories;
        std::vector<std::string> subcategories;
        result.GetHVCodeRef().GetCategories(categories, subcategories);
        // A category without a subcategory at its position pairs with an
        // empty value.
        for (size_t i = 0; i < categories.size(); ++i)
            item.emplace_back(categories[i], i < subcategories.size() ? subcategories[i] : std::string());
        if (result.IsPositive())
            item.emplace_back("Response", "Positive");
        else if (result.IsNegative())
            item.emplace_back("Response", "Negative");
        items.push_back(std::move(item));
    }

    // Screening-wide facts follow as items of a single pair each, so they can only meet a query
    // with one condition, since one item must meet every condition row.
    const COleDateTime start = data.Encounter().GetStartTime();
    const COleDateTime birth = data.People().GetPatientBirthDate();
    // An invalid start or birth date leaves the values that depend on it empty.
    const bool bStart = start.GetStatus() == COleDateTime::valid;
    const bool bBirth = birth.GetStatus() == COleDateTime::valid;
    auto add = [&items](const char* name, const std::string& value) { items.push_back(Item{{name, value}}); };
    add("ScreeningStartDate", bStart ? FormatQueryDate(start) : std::string());
    add("ScreeningStartDateTime", bStart ? FormatQueryShortDate(start) + " " + FormatQueryTime(start) : std::string());
    add("PatientFullName", data.People().GetPatientFullName(false));
    // years and months receive the parts FormatAgeText computes; only its text is used here.
    int32_t years = 0;
    int32_t months = 0;
    add("PatientAge", bStart && bBirth ? FormatAgeText(start, birth, years, months) : std::string());
    const int32_t gender = data.People().GetPatientGender().GetGender();
    // Gender code 1 gives M, 2 gives F, any other code U.
    add("PatientGender", gender == 1 ? "M" : gender == 2 ? "F" : "U");
    add("PatientDOB", bBirth ? FormatQueryShortDate(birth) : std::string());
    // Each complaint can add two separate PatientComplaint items, one for its text and one for its
    // name.
    for (const CqComplaint& complaint : data.GetComplaints()) {
        if (!complaint.GetText().empty())
            add("PatientComplaint", complaint.GetText());
        if (!complaint.GetName().empty())
            add("PatientComplaint", complaint.GetName());
    }
    return items;
}

void CqScreeningDataQuery::Execute(const CqScreeningData& data)
{
    // Items are built only when the text has a query part; otherwise ExecuteOnItems just clears
    // the tables.
    ExecuteOnItems(GetQueryPart().empty() ? std::vector<Item>() : BuildItems(data));
}

void CqScreeningDataQuery::ExecuteOnItems(const std::vector<Item>& items)
{
    // Each text starts afresh: never the tables of the text before.
    m_outputTable.RemoveAll();
    m_queryTable.RemoveAll();
    // Both parts are parsed again from the stored text on every run.
    const std::string queryPart = GetQueryPart();
    if (queryPart.empty())
        return;
    const std::string outputPart = GetOutputPart();
    if (!outputPart.empty())
        ParseList(outputPart, m_outputTable);
    ParseList(queryPart, m_queryTable);
    const int32_t rows = m_queryTable.GetRowCount();

    for (const Item& item : items) {
        // match gets row t for condition row t: the item's value and "1" when it meets the wanted
        // value, "*" meeting any. A later pair with the same name overwrites an earlier one.
        CqStringTable match;
        for (const auto& [name, value] : item) {
            const int32_t t = m_queryTable.FindInColumn(0, name);
            if (t < 0)
                continue;
            const std::string wanted = m_queryTable.GetAt(t, 1);
            const bool bMet = wanted == "*" || QueryWordsEqual(value, wanted);
            match.SetAt(t, 0, value);
            match.SetAt(t, 1, bMet ? "1" : "");
        }
        // Every condition row must be set and met: a missing row 0 leaves the first row empty so
        // the column count is 0, a missing last row shortens the row count, and a missing middle
        // row reads an empty mark. Example: conditions Cat="Sub" and Response="*" with item
        // (Cat,sub),(Response,Positive) match, giving rows Cat,Sub,sub,1 and
        // Response,*,Positive,1.
        bool bMatches = match.GetColumnCount() != 0 && match.GetRowCount() == rows;
        for (int32_t r = 0; bMatches && r < rows; ++r)
            bMatches = match.GetAt(r, 1) == "1";
        if (bMatches)
            m_queryTable.AppendColumns(match);
    }
}

bool CqScreeningDataQuery::IsQueryTrue() const
{
    // Column 3 holds the first match's mark, so the query is true when at least one item matched.
    return m_queryTable.GetAt(0, 3) == "1";
}

bool CqScreeningDataQuery::IsCircleIfTrue() const
{
    // True only when the first output directive is CircleIfTrue and an item matched.
    return QueryWordsEqual(m_outputTable.GetAt(0, 0), "CircleIfTrue") && IsQueryTrue();
}

std::string CqScreeningDataQuery::EscapeValue(const std::string& value) const
{
    // Without an escaper the value passes unchanged.
    return m_escaper ? m_escaper(value) : value;
}

std::string CqScreeningDataQuery::GetMatchValue(const std::string& name, int32_t k) const
{
    if (k < 0)
        return std::string();
    // Unlike FindInColumn, the loop keeps the last row with the name.
    int32_t row = -1;
    for (int32_t r = 0; r < m_queryTable.GetRowCount(); ++r)
        if (QueryWordsEqual(m_queryTable.GetAt(r, 0), name))
            row = r;
    if (row < 0)
        return std::string();
    // The k-th match's value is in column 2k+2, for example column 4 for k=1; past the last match
    // the read is empty.
    return m_queryTable.GetAt(row, 2 * k + 2);
}

std::string CqScreeningDataQuery::GetMatchList(const std::string& name, const std::string& separator,
                                               std::set<std::string>& seen) const
{
    std::string list;
    // The column count comes from the first row; ExecuteOnItems widens every row together, so it
    // holds for all rows.
    const int32_t columns = m_queryTable.GetColumnCount();
    for (int32_t r = 0; r < m_queryTable.GetRowCount(); ++r) {
        if (!QueryWordsEqual(m_queryTable.GetAt(r, 0), name))
            continue;
        for (int32_t c = 2; c < columns; c += 2) {
            const std::string value = m_queryTable.GetAt(r, c);
            // seen holds raw values before escaping and is shared with the caller, so a value
            // already listed here or by an earlier List directive is not repeated.
            if (value.empty() || !seen.insert(value).second)
                continue;
            if (!list.empty())
                list += separator;
            list += EscapeValue(value);
        }
    }
    return list;
}

std::string CqScreeningDataQuery::GetOutputText() const
{
    std::string result;
    std::set<std::string> seen;
    const int32_t rows = m_outputTable.GetRowCount();
    // Directives are read in order: TextIfTrue, Value and ListItem can end the walk with their own
    // result, while List directives add to result.
    for (int32_t r = 0; r < rows;) {
        const std::string name = m_outputTable.GetAt(r, 0);
        const std::string value = m_outputTable.GetAt(r, 1);
        if (QueryWordsEqual(name, "TextIfTrue")) {
            // A true TextIfTrue returns the template's own text, unescaped; a false one moves on
            // to the next directive.
            if (IsQueryTrue())
                return value;
            ++r;
        } else if (QueryWordsEqual(name, "Value")) {
            // Value gives the first match's value for the named condition.
            return EscapeValue(GetMatchValue(value, 0));
        } else if (QueryWordsEqual(name, "ListItem")) {
            int32_t k = 0;
            // Index counts only directly after ListItem; without it the first match is used.
            // Example: ListItem="Cat" & Index="1" yields the second match.
            if (QueryWordsEqual(m_outputTable.GetAt(r + 1, 0), "Index"))
                k = vexa::ToInt32(m_outputTable.GetAt(r + 1, 1));
            return EscapeValue(GetMatchValue(value, k));
        } else if (QueryWordsEqual(name, "List")) {
            // Sep counts only directly after List; the separator joins the list's values and also
            // this list to earlier output.
            const std::string separator =
                QueryWordsEqual(m_outputTable.GetAt(r + 1, 0), "Sep") ? m_outputTable.GetAt(r + 1, 1) : std::string();
            const std::string list = GetMatchList(value, separator, seen);
            if (!result.empty())
                result += separator;
            result += list;
            // Steps over the following row as well, whether or not it was Sep.
            r += 2;
        } else {
            ++r;
        }
    }
    return result;
}

void CqScreeningDataQuery::Serialize(CArchive& ar)
{
    // Only the version word goes to the archive; the query text and tables are not written.
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
