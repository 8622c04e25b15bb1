// The text table of the engine's error codes.
#include "interview/CqErrorMessages.h"

#include <algorithm>
#include <cstring>

#include "platform/StringUtil.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

namespace {

// One row of the code-to-text table; the text is a string literal with static storage, so
// GetFixedText can hand out the pointer itself and it stays valid for the life of the process.
struct ErrorText {
    // The single sort key that both the static_assert and the lower_bound search order by; if a
    // code appeared twice it would still pass the assert, and the search would return the first of
    // its rows.
    int32_t erc;
    // Never null in the table, so a null from GetFixedText can only mean that no row matched.
    const char* text;
};

// Ordered by code; 178 is formatted and every other code has no text.
constexpr ErrorText kErrorTexts[] = {
    {VEXA_ERC_INVALID_SESSION, "The session handle specified by the application is invalid."},
    {VEXA_ERC_QUESTION_SIZE, "The question structure size is not correct."},
    {VEXA_ERC_TOC_SIZE, "The table of contents structure size is not correct."},
    {VEXA_ERC_PAGE_PENDING,
     "There are still questions that have not been answered. Use the ProcessAnswers function before moving to the next "
     "questions."},
    {VEXA_ERC_NO_MORE_QUESTIONS, "There are no more questions for the current screening."},
    {VEXA_ERC_NO_SUCH_QUESTION, "The requested question does not exist."},
    {VEXA_ERC_QUESTION_INFO_NULL, "The question structure pointer is NULL."},
    {VEXA_ERC_QUESTION_INFO_SIZE, "The question structure size is not correct."},
    {VEXA_ERC_QUESTION_INFO_ACCESS, "The question structure memory location is not accessible."},
    {VEXA_ERC_ANSWER_INFO_NULL, "The answer structure pointer is NULL."},
    {VEXA_ERC_ANSWER_INFO_SIZE, "The answer structure size is not correct."},
    {VEXA_ERC_ANSWER_INFO_ACCESS, "The answer structure memory location is not accessible."},
    {VEXA_ERC_INVALID_QUESTION, "The question identifier is not valid."},
    {VEXA_ERC_NO_USER, "The user information has not been initialized."},
    {VEXA_ERC_USER_INFO_NULL, "The user structure pointer is NULL."},
    {VEXA_ERC_USER_INFO_SIZE, "The user structure size is not correct."},
    {VEXA_ERC_USER_INFO_ACCESS, "The user structure memory location is not accessible."},
    {VEXA_ERC_USER_GENDER, "The user gender is not valid."},
    {VEXA_ERC_USER_BIRTH_DAY, "The user date of birth day field is not valid."},
    {VEXA_ERC_USER_BIRTH_MONTH, "The user date of birth month field is not valid."},
    {VEXA_ERC_USER_BIRTH_DATE, "The user date of birth is not valid."},
    {VEXA_ERC_RESULT_INFO_NULL, "The results info structure pointer is NULL."},
    {VEXA_ERC_RESULT_INFO_SIZE, "The results info structure size is not correct."},
    {VEXA_ERC_RESULT_INFO_ACCESS, "The results info structure memory location is not accessible."},
    {VEXA_ERC_INIT_INFO_SIZE, "The init info structure size is not correct."},
    {VEXA_ERC_INIT_INFO_ACCESS, "The init info structure memory location is not accessible."},
    {VEXA_ERC_VERSION_INFO_NULL, "The version info structure pointer is NULL."},
    {VEXA_ERC_VERSION_INFO_SIZE, "The version info structure size is not correct."},
    {VEXA_ERC_VERSION_INFO_ACCESS, "The version info structure memory location is not accessible."},
    {VEXA_ERC_SCALE_INFO_NULL, "The scale structure pointer is NULL."},
    {VEXA_ERC_SCALE_INFO_SIZE, "The scale structure size is not correct."},
    {VEXA_ERC_SCALE_INFO_ACCESS, "The scale structure memory location is not accessible."},
    {VEXA_ERC_NO_SUCH_SCALE, "The requested scale does not exist."},
    {VEXA_ERC_QUESTION_CODE_NULL, "The question code structure pointer is NULL."},
    {VEXA_ERC_QUESTION_CODE_SIZE, "The question code structure size is not correct."},
    {VEXA_ERC_QUESTION_CODE_ACCESS, "The question code structure memory location is not accessible."},
    {VEXA_ERC_TOC_START, "The table of contents starting location is not valid."},
    {VEXA_ERC_RESULT_ITEM_SIZE, "The result item info structure size is not correct."},
    {VEXA_ERC_NO_QSET, "The question set is missing."},
    {VEXA_ERC_CODE_TYPE, "The code type is not valid."},
    {VEXA_ERC_CODE_INFO_SIZE, "The code info structure size is not correct."},
    {VEXA_ERC_CODE_INFO_NULL, "The code info structure pointer is NULL."},
    {VEXA_ERC_CODE_INFO_ACCESS, "The code info structure memory location is not accessible."},
    {VEXA_ERC_READER_TYPE, "The reader type is not valid."},
    {VEXA_ERC_NOT_IMPLEMENTED, "The requested function is not implemented."},
    {VEXA_ERC_CATEGORY_INFO_NULL, "The category info structure pointer is NULL."},
    {VEXA_ERC_CATEGORY_INFO_SIZE, "The category info structure size is not correct."},
    {VEXA_ERC_CATEGORY_INFO_ACCESS, "The category info structure memory location is not accessible."},
    {VEXA_ERC_NO_SUCH_WHEN, "The requested when information was not found."},
    {VEXA_ERC_WHEN_INFO_NULL, "The when info structure pointer is NULL."},
    {VEXA_ERC_WHEN_INFO_SIZE, "The when info structure size is not correct."},
    {VEXA_ERC_WHEN_INFO_ACCESS, "The when info structure memory location is not accessible."},
    {VEXA_ERC_NO_SUCH_WHO, "The requested who information was not found."},
    {VEXA_ERC_WHO_INFO_NULL, "The who info structure pointer is NULL."},
    {VEXA_ERC_WHO_INFO_SIZE, "The who info structure size is not correct."},
    {VEXA_ERC_WHO_INFO_ACCESS, "The who info structure memory location is not accessible."},
    {VEXA_ERC_NO_SUCH_CATEGORY, "The requested category was not found."},
    {VEXA_ERC_NARRATIVE_INFO_NULL, "The narrative info structure pointer is NULL."},
    {VEXA_ERC_NARRATIVE_INFO_SIZE, "The narrative info structure size is not correct."},
    {VEXA_ERC_NARRATIVE_INFO_ACCESS, "The narrative info structure memory location is not accessible."},
    {VEXA_ERC_USER_TYPE, "The user info user type is not valid."},
    {VEXA_ERC_CONNECTION_TYPE, "The connection type specified is not valid."},
    {VEXA_ERC_INVALID_ANSWER, "The answer id specified is not valid."},
    {VEXA_ERC_NLQ_ITEM_NULL, "The NLQ item structure pointer is NULL."},
    {VEXA_ERC_NLQ_ITEM_SIZE, "The NLQ item structure size is not correct."},
    {VEXA_ERC_NLQ_ITEM_ACCESS, "The NLQ item structure memory location is not accessible."},
    {VEXA_ERC_NO_MATCH, "There was no match for the input phrase."},
    {VEXA_ERC_NO_SUCH_CODE, "The requested code was not found."},
    {VEXA_ERC_NO_SUCH_SCREENING_PROPERTY, "The requested screening property was not found."},
    {VEXA_ERC_SCREENING_PROPERTY_NULL, "The screening property structure pointer is NULL."},
    {VEXA_ERC_SCREENING_PROPERTY_SIZE, "The screening property structure size is not correct."},
    {VEXA_ERC_SCREENING_PROPERTY_ACCESS, "The screening property structure memory location is not accessible."},
    {VEXA_ERC_COMPLAINT_NULL, "The complaint structure pointer is NULL."},
    {VEXA_ERC_COMPLAINT_SIZE, "The complaint structure size is not correct."},
    {VEXA_ERC_COMPLAINT_ACCESS, "The complaint structure memory location is not accessible."},
    {VEXA_ERC_PROVIDER_NULL, "The provider structure pointer is NULL."},
    {VEXA_ERC_PROVIDER_SIZE, "The provider structure size is not correct."},
    {VEXA_ERC_PROVIDER_ACCESS, "The provider structure memory location is not accessible."},
    {VEXA_ERC_SCREENING_DATA_NULL, "The screening data structure pointer is NULL."},
    {VEXA_ERC_SCREENING_DATA_SIZE, "The screening data structure size is not correct."},
    {VEXA_ERC_SCREENING_DATA_ACCESS, "The screening data structure memory location is not accessible."},
    {VEXA_ERC_REPORT_TEMPLATE_NULL, "The report template structure pointer is NULL."},
    {VEXA_ERC_REPORT_TEMPLATE_SIZE, "The report template structure size is not correct."},
    {VEXA_ERC_REPORT_TEMPLATE_ACCESS, "The report template structure memory location is not accessible."},
    {VEXA_ERC_REPORT_NULL, "The report structure pointer is NULL."},
    {VEXA_ERC_REPORT_SIZE, "The report structure size is not correct."},
    {VEXA_ERC_REPORT_ACCESS, "The report structure memory location is not accessible."},
    {VEXA_ERC_LANGUAGES_NULL, "The languages structure pointer is NULL."},
    {VEXA_ERC_LANGUAGES_SIZE, "The languages structure size is not correct."},
    {VEXA_ERC_LANGUAGES_ACCESS, "The languages structure memory location is not accessible."},
    {VEXA_ERC_LANGUAGE, "The requested language is not supported."},
    {VEXA_ERC_USER_BIRTH_YEAR, "The user date of birth year field is not valid."},
    {VEXA_ERC_COMPLAINT_SPECIALITY, "The complaint is not available for the current specialty."},
    {VEXA_ERC_CURSOR_INVALID, "The interview cursor is invalid."},
    {VEXA_ERC_CURSOR_UNINITIALIZED, "The interview cursor is trying to access an uninitialized interview."},
    {VEXA_ERC_CURSOR_MOVE, "An invalid move command was issued to the interview cursor."},
    {VEXA_ERC_INVALID_ENCOUNTER, "An invalid encounter id was specified."},
    {VEXA_ERC_CURSOR_AT_BEGINNING, "The interview cursor is already at the beginning of the interview."},
    {VEXA_ERC_QUEUE_NAMES, "One or more of the names in the queue are invalid."},
    {VEXA_ERC_FORM_VALIDATION, "Question form validation errors."},
    {VEXA_ERC_REPORT_OUTPUT_TYPE, "The report output type cannot be written by this engine."},
    {VEXA_ERC_NO_PAGE, "The knowledge base gives no page for the current screening."},
};

// The lower_bound search in GetFixedText needs ascending codes, so a new row placed out of order
// fails the build instead of making some lookups miss at run time.
static_assert(std::is_sorted(std::begin(kErrorTexts), std::end(kErrorTexts),
                             [](const ErrorText& a, const ErrorText& b) { return a.erc < b.erc; }),
              "the lookup searches the table by code");

// The fallback used only by GetText; GetFixedText returns null instead, so a caller of that
// function can tell a code without text apart from a code whose text happens to be this string.
constexpr const char* kUnknown = "Unknown error code";

}  // namespace

// Binary search over the sorted table. A code that falls between two rows lands on the next higher
// row, whose code differs, and gets null; a code above the last row lands on end and also gets
// null.
const char* CqErrorMessages::GetFixedText(int32_t erc)
{
    // Taken once so the search and the check after it use the same bound.
    const auto* end = std::end(kErrorTexts);
    // The comparator takes a row and a bare code, so no ErrorText has to be built for the key; the
    // result is the first row whose code is not below erc.
    const auto* it = std::lower_bound(std::begin(kErrorTexts), end, erc,
                                      [](const ErrorText& e, int32_t code) { return e.erc < code; });
    // Both tests are needed: end means erc is above every row, and a code mismatch means erc falls
    // in a gap; VEXA_ERC_OPEN_DATA_FILE has no row, so it reaches null here as well.
    return it != end && it->erc == erc ? it->text : nullptr;
}

// Only the status's code picks the path; the status's text, cause and system error are read only
// for the open-data-file case.
std::string CqErrorMessages::GetText(const CqStatus& status)
{
    const int32_t erc = status.GetErc();
    // Checked before the table lookup because this code has no row; its message is built from the
    // status. For a status text of "x.vkd" the message begins "Unable to open data file. The file
    // 'x.vkd' could not be opened." and then lists the code, cause and system error.
    if (erc == VEXA_ERC_OPEN_DATA_FILE) {
        // The file name is data: it goes in as an argument, never as the format.
        return vexa::Format(
            "Unable to open data file. The file '%s' could not be opened. m_erc=%d, m_cause=%d, m_ercSys=%d",
            status.GetText().c_str(), erc, status.GetCause(), status.GetErcSys());
    }
    // Every other code, known or not, goes through the fixed table.
    const char* text = GetFixedText(erc);
    // Builds a new std::string from the static text, or from kUnknown when there is no row, so the
    // caller never gets a null.
    return text ? text : kUnknown;
}

// Fills the caller's fixed-size field; the string is read only, and the buffer is the single thing
// written.
void CqErrorMessages::CopyText(const std::string& text, int32_t cbMessage, char* pszMessage)
{
    // Needed before the casts below: a negative cbMessage turned into size_t would become a huge
    // length, and memset would write far past the buffer.
    if (!pszMessage || cbMessage <= 0)
        return;
    // Clears stale bytes past the text. Because at most cbMessage - 1 bytes of text follow, the
    // last byte stays zero as the terminator; with cbMessage 1 the caller gets an empty string.
    std::memset(pszMessage, 0, static_cast<size_t>(cbMessage));
    // Any truncation to fit the field happens inside CopyToField.
    vexa::CopyToField(pszMessage, static_cast<size_t>(cbMessage), text);
}
