#pragma once
// One row of the self-test's result list: the files one automatic screening
// wrote, its complaint and the answers it gave.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "station/app/CxComplaint.h"

class CxRunTestItem : public CObject {
    DECLARE_SERIAL(CxRunTestItem)
public:
    static constexpr int32_t kVersion = 1;
    // The result list's columns.
    enum Column : int32_t { colOriginal = 0, colReview = 1, colComplaint = 2, colQuestions = 3 };

    CxRunTestItem() = default;
    CxRunTestItem(const CxRunTestItem&) = default;
    CxRunTestItem& operator=(const CxRunTestItem&) = default;
    CxRunTestItem(CxRunTestItem&&) = default;
    CxRunTestItem& operator=(CxRunTestItem&&) = default;

    // The full path, or the file name alone (empty when the path names none).
    std::string GetOriginalName(bool bFullPath) const;
    std::string GetReviewName(bool bFullPath) const;
    // Each answer index plus one, each followed by a blank.
    std::string GetAnswersText() const;
    // The list's texts and its order by a column (ties by the next column).
    std::string GetColumnText(int32_t column) const;
    static int CompareItems(const CxRunTestItem& a, const CxRunTestItem& b, int32_t column);
    void Serialize(CArchive& ar) override;

    std::string m_strOriginalFile;
    std::string m_strReviewFile;
    CxComplaint m_complaint;
    int32_t m_nQuestions = 0;
    std::vector<uint32_t> m_arrAnswers;
};
