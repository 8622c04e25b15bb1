/*
 * Parses the engine's preview text into questions, gives each list column its text, orders two
 * questions by a column and picks the indexes the list shows under the level filter. Questions
 * come from ParsePreviewQuestions. The compare and filter functions use them only through their
 * fields and by index. Serialize stores only a version, so the question fields are not archived.
 */
#include "station/app/CxPreviewQuestion.h"

#include "platform/StringUtil.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxPreviewQuestion, CObject, 1)

namespace {

// order|level|category|number|question|gender|ages
constexpr size_t kPreviewFieldCount = 7;

}  // namespace

void CxPreviewQuestion::Serialize(CArchive& ar)
{
    station::SerializeVersion(ar, 1);
}

void ParsePreviewQuestions(const std::string& text, std::vector<CxPreviewQuestion>& out)
{
    out.clear();
    const std::vector<std::string> lines = vexa::Tokenize(text, "\n");
    // Starts at 1 to skip the first line, the "1" header.
    for (size_t i = 1; i < lines.size(); ++i) {
        // Empty fields keep their place: a question without a report
        // category must not show its number as the category.
        std::vector<std::string> f = vexa::Split(lines[i], '|');
        // A "|" inside a text is taken as the question's, the free text most
        // likely to hold one; gender and ages stay the last two fields.
        if (f.size() > kPreviewFieldCount) {
            // Example: "1|2|Heart|5|a|b|c|F|18-65" splits into 9 fields, and fields 4 to 6 join
            // into the question "a|b|c". After the erase the line has the usual 7 fields, with "F"
            // and "18-65" as gender and ages.
            const auto question = f.begin() + 4;
            const auto gender = f.end() - 2;
            *question = vexa::Join(std::vector<std::string>(question, gender), "|");
            f.erase(question + 1, gender);
        }
        CxPreviewQuestion q;
        // A short line fills only the fields it has; the rest keep the defaults, such as -1 for
        // the number.
        if (f.size() > 0)
            q.m_nOrder = vexa::ToInt32(f[0]);
        if (f.size() > 1)
            q.m_nLevel = vexa::ToInt32(f[1]);
        if (f.size() > 2)
            q.m_strCategory = f[2];
        if (f.size() > 3)
            q.m_nNumber = vexa::ToInt32(f[3]);
        if (f.size() > 4)
            q.m_strQuestion = f[4];
        if (f.size() > 5)
            q.m_strGender = f[5];
        if (f.size() > 6)
            q.m_strAges = f[6];
        // A line without question text, including a blank line, adds nothing.
        if (!q.m_strQuestion.empty())
            out.push_back(q);
    }
}

std::string PreviewQuestionColumnText(const CxPreviewQuestion& q, int column)
{
    switch (column) {
    case CxPreviewQuestion::colOrder:
        return vexa::FormatInt(q.m_nOrder);
    case CxPreviewQuestion::colQuestion:
        return q.m_strQuestion;
    case CxPreviewQuestion::colCategory:
        return q.m_strCategory;
    case CxPreviewQuestion::colLevel:
        return vexa::FormatInt(q.m_nLevel);
    case CxPreviewQuestion::colGender:
        return q.m_strGender;
    case CxPreviewQuestion::colAges:
        return q.m_strAges;
    // A column with no text, such as an unknown index, shows an empty string.
    default:
        return {};
    }
}

namespace {

int ComparePreviewNumbers(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int ComparePreviewQuestions(const CxPreviewQuestion& a, const CxPreviewQuestion& b, int column, int sortColumn)
{
    using Q = CxPreviewQuestion;
    int r = 0;
    switch (column) {
    case Q::colOrder:
        return ComparePreviewNumbers(a.m_nOrder, b.m_nOrder);
    case Q::colQuestion:
        return vexa::CompareNoCase(a.m_strQuestion, b.m_strQuestion);
    case Q::colCategory:
        r = vexa::CompareNoCase(a.m_strCategory, b.m_strCategory);
        // When sorting by Level, a Category tie falls to the question text. When sorting by
        // Category, it falls to Level, and a Level tie there then falls to the question text.
        if (r == 0 && sortColumn == Q::colLevel)
            r = ComparePreviewQuestions(a, b, Q::colQuestion, sortColumn);
        else if (r == 0 && sortColumn == Q::colCategory)
            r = ComparePreviewQuestions(a, b, Q::colLevel, sortColumn);
        return r;
    case Q::colLevel:
        r = ComparePreviewNumbers(a.m_nLevel, b.m_nLevel);
        // When sorting by Level, a Level tie falls to Category, and a Category tie there falls to
        // the question. When sorting by Category, it falls straight to the question.
        if (r == 0 && sortColumn == Q::colLevel)
            r = ComparePreviewQuestions(a, b, Q::colCategory, sortColumn);
        else if (r == 0 && sortColumn == Q::colCategory)
            r = ComparePreviewQuestions(a, b, Q::colQuestion, sortColumn);
        return r;
    case Q::colGender:
        return vexa::CompareNoCase(a.m_strGender, b.m_strGender);
    case Q::colAges:
        return vexa::CompareNoCase(a.m_strAges, b.m_strAges);
    default:
        return 0;
    }
}

std::vector<size_t> FilterPreviewQuestions(const std::vector<CxPreviewQuestion>& questions, bool bFilterByLevel,
                                           const std::map<std::string, int32_t>* pCategoryLevels)
{
    std::vector<size_t> shown;
    for (size_t i = 0; i < questions.size(); ++i) {
        if (!bFilterByLevel) {
            shown.push_back(i);
            continue;
        }
        // With the filter on but no map, no question is shown.
        if (pCategoryLevels == nullptr)
            continue;
        auto it = pCategoryLevels->find(questions[i].m_strCategory);
        // Example: with the map {"Heart": 3}, a Heart question of level 3 is shown and one of
        // level 4 is hidden. A question whose category is not in the map is always shown.
        if (it == pCategoryLevels->end() || questions[i].m_nLevel <= it->second)
            shown.push_back(i);
    }
    return shown;
}
