#pragma once
// The content monitor's lists: the property rows of the question screen (one
// row per property name, one value per answer) and the trace of the
// questions asked, with their column texts and orderings.
#include <cstdint>
#include <string>
#include <vector>

#include "station/app/CxInterviewRecords.h"

namespace CxContentMonitor {

// Sets the row's value for the answer, adding the row (at the end) when no
// row has that name; names compare exactly.
void SetQQAProperty(std::vector<CxQQAProps>& rows, int32_t answerIndex, const std::string& name,
                    const std::string& value);
std::string AnswerCategoryText(int32_t category);

// Case-insensitive text order (Unicode upper case) and number order, as -1,
// 0 or 1.
int32_t CompareText(const std::string& a, const std::string& b);
int32_t CompareNumber(int64_t a, int64_t b);

// The trace of questions asked: "#", "QSetId", "QSet", "QuestionId",
// "Question Text", "Answer", "Followup".
std::vector<std::string> QuestionsDoneHeadings();
std::string QuestionDoneText(const CxQuestionDone& q, int32_t column);
int32_t CompareQuestionsDone(const CxQuestionDone& a, const CxQuestionDone& b, int32_t column);
// The property list: "Name", "Answer 1" .. "Answer 8".
std::string QQAPropsText(const CxQQAProps& row, int32_t column);
int32_t CompareQQAProps(const CxQQAProps& a, const CxQQAProps& b, int32_t column);

}  // namespace CxContentMonitor
