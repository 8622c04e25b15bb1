#pragma once
// The questions an interview template would ask, in six sortable columns
// (Order, Question, Category, Level, Gender, Ages), optionally without the
// questions above their category's detail level.
#include <QTableWidget>

#include <map>
#include <string>
#include <vector>

#include "station/app/CxPreviewQuestion.h"

class CxPreviewQuestionListView : public QTableWidget {
    Q_OBJECT
public:
    explicit CxPreviewQuestionListView(QWidget* parent = nullptr);
    // Neither is owned; both must outlive the next Fill.
    void SetQuestions(const std::vector<CxPreviewQuestion>* pQuestions) { m_pQuestions = pQuestions; }
    void SetCategoryLevels(const std::map<std::string, int32_t>* pLevels) { m_pCategoryLevels = pLevels; }
    void SetFilterByLevel(bool bFilter) { m_bFilterByLevel = bFilter; }
    void InsertColumns();
    void Fill();
    // A new column sorts ascending; the current one reverses.
    void SortByColumn(int column);
    int SortColumn() const { return m_nSortColumn; }

private:
    void FillRows();

    const std::vector<CxPreviewQuestion>* m_pQuestions = nullptr;
    const std::map<std::string, int32_t>* m_pCategoryLevels = nullptr;
    bool m_bFilterByLevel = false;
    std::vector<size_t> m_rows;
    int m_nSortColumn = -1;
    bool m_bAscending = true;
};
