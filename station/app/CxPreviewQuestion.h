#pragma once
// The questions an interview template would ask, parsed from the engine's
// preview text, with the list's filter and sort rules.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/CObject.h"

class CxPreviewQuestion : public CObject {
    DECLARE_SERIAL(CxPreviewQuestion)
public:
    enum Column { colOrder = 0, colQuestion = 1, colCategory = 2, colLevel = 3, colGender = 4, colAges = 5 };

    CxPreviewQuestion() = default;
    CxPreviewQuestion(const CxPreviewQuestion&) = default;
    CxPreviewQuestion& operator=(const CxPreviewQuestion&) = default;
    void Serialize(CArchive& ar) override;

    int32_t m_nOrder = 0;
    int32_t m_nLevel = 0;
    std::string m_strCategory;
    int32_t m_nNumber = -1;
    std::string m_strQuestion;
    std::string m_strGender;
    std::string m_strAges;
};

// "1\n" then one line "order|level|category|number|question|gender|ages"
// per question. Every field stays in its column, empty or not; a line with
// more fields gives the surplus to the question text. Lines without a
// question are dropped.
void ParsePreviewQuestions(const std::string& text, std::vector<CxPreviewQuestion>& out);

// The text a column shows.
std::string PreviewQuestionColumnText(const CxPreviewQuestion& q, int column);

// Ascending comparison of two questions by a column; Category and Level
// break ties by each other and then by the question, following the list's
// current sort column.
int ComparePreviewQuestions(const CxPreviewQuestion& a, const CxPreviewQuestion& b, int column, int sortColumn);

// Indexes of the questions the list shows: all without the filter; with it,
// none without a level map, else those whose category is unknown to the
// map or whose level is not above the category's.
std::vector<size_t> FilterPreviewQuestions(const std::vector<CxPreviewQuestion>& questions, bool bFilterByLevel,
                                           const std::map<std::string, int32_t>* pCategoryLevels);
