/*
 * Holds one run-test row: two file paths, a complaint, a question count and answer indices.
 * Display, sorting and archiving all read the same fields. GetColumnText supplies the cell texts,
 * and CompareItems sorts by a column with later columns breaking ties. Serialize writes or reads
 * the fields in one fixed order behind a version number.
 */
#include "station/admin/CxRunTestItem.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CxRunTestItem, CObject, 1)

namespace {

std::string RunTestFileName(const std::string& path, bool bFullPath)
{
    if (bFullPath)
        return path;
    // Paths may come from a stored list written on another system.
    const size_t slash = path.find_last_of("/\\");
    // Either separator splits: "C:\t\a.txt" and "/t/a.txt" both give "a.txt". A name without a
    // separator comes back whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string CxRunTestItem::GetOriginalName(bool bFullPath) const
{
    return RunTestFileName(m_strOriginalFile, bFullPath);
}

std::string CxRunTestItem::GetReviewName(bool bFullPath) const
{
    return RunTestFileName(m_strReviewFile, bFullPath);
}

std::string CxRunTestItem::GetAnswersText() const
{
    std::string text;
    for (uint32_t index : m_arrAnswers)
        text += vexa::FormatInt(static_cast<int64_t>(index) + 1) + " ";
    return text;
}

std::string CxRunTestItem::GetColumnText(int32_t column) const
{
    switch (column) {
    case colOriginal:
        return GetOriginalName(false);
    case colReview:
        return GetReviewName(false);
    case colComplaint:
        return m_complaint.GetName();
    case colQuestions:
        return vexa::FormatInt(m_nQuestions);
    default:
        return {};
    }
}

int CxRunTestItem::CompareItems(const CxRunTestItem& a, const CxRunTestItem& b, int32_t column)
{
    // A column past colQuestions compares nothing and gives 0.
    for (int32_t c = column; c <= colQuestions; ++c) {
        int result = 0;
        if (c == colQuestions)
            result = a.m_nQuestions < b.m_nQuestions ? -1 : a.m_nQuestions > b.m_nQuestions ? 1 : 0;
        else if (c == colOriginal)
            result = vexa::CompareNoCase(a.GetOriginalName(false), b.GetOriginalName(false));
        else
            result = a.GetColumnText(c).compare(b.GetColumnText(c));
        if (result != 0)
            return result < 0 ? -1 : 1;
    }
    return 0;
}

void CxRunTestItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_strOriginalFile << m_strReviewFile;
        m_complaint.Serialize(ar);
        ar << m_nQuestions;
        ar.WriteCount(static_cast<uint32_t>(m_arrAnswers.size()));
        for (uint32_t index : m_arrAnswers)
            ar << index;
        return;
    }
    int32_t nVersion = 0;
    ar >> nVersion;
    // Another version reads nothing further and leaves every field unchanged.
    if (nVersion != kVersion)
        return;
    ar >> m_strOriginalFile >> m_strReviewFile;
    m_complaint.Serialize(ar);
    ar >> m_nQuestions;
    // Read into a temporary: a short archive leaves the row's answers alone.
    std::vector<uint32_t> answers(ar.ReadCount());
    for (uint32_t& index : answers)
        ar >> index;
    m_arrAnswers.swap(answers);
}
