// The text table of the engine's error codes.
#include "interview/CqErrorMessages.h"

#include <algorithm>
#include <cstring>

#include "services/CqStatus.h"
#include "platform/StringUtil.h"

namespace {

struct ErrorText {
    int32_t erc;
    const char* text;
};

// Ordered by code; 178 is formatted and every other code has no text.
constexpr ErrorText kErrorTexts[] = {
        {101, "The session handle specified by the application is invalid."},
        {102, "The question structure size is not correct."},
        {108, "The table of contents structure size is not correct."},
        {109, "There are still questions that have not been answered. Use the ProcessAnswers function before moving to the next questions."},
        {110, "There are no more questions for the current screening."},
        {111, "The requested question does not exist."},
        {112, "The question structure pointer is NULL."},
        {113, "The question structure size is not correct."},
        {114, "The question structure memory location is not accessible."},
        {116, "The answer structure pointer is NULL."},
        {117, "The answer structure size is not correct."},
        {118, "The answer structure memory location is not accessible."},
        {119, "The question identifier is not valid."},
        {120, "The user information has not been initialized."},
        {121, "The user structure pointer is NULL."},
        {122, "The user structure size is not correct."},
        {123, "The user structure memory location is not accessible."},
        {124, "The user gender is not valid."},
        {125, "The user date of birth day field is not valid."},
        {126, "The user date of birth month field is not valid."},
        {127, "The user date of birth is not valid."},
        {128, "The results info structure pointer is NULL."},
        {129, "The results info structure size is not correct."},
        {130, "The results info structure memory location is not accessible."},
        {131, "The init info structure size is not correct."},
        {132, "The init info structure memory location is not accessible."},
        {133, "The version info structure pointer is NULL."},
        {134, "The version info structure size is not correct."},
        {135, "The version info structure memory location is not accessible."},
        {137, "The scale structure pointer is NULL."},
        {138, "The scale structure size is not correct."},
        {139, "The scale structure memory location is not accessible."},
        {140, "The requested scale does not exist."},
        {141, "The question code structure pointer is NULL."},
        {142, "The question code structure size is not correct."},
        {143, "The question code structure memory location is not accessible."},
        {145, "The table of contents starting location is not valid."},
        {146, "The result item info structure size is not correct."},
        {148, "The question set is missing."},
        {150, "The code type is not valid."},
        {151, "The code info structure size is not correct."},
        {152, "The code info structure pointer is NULL."},
        {153, "The code info structure memory location is not accessible."},
        {154, "The reader type is not valid."},
        {155, "The requested function is not implemented."},
        {156, "The category info structure pointer is NULL."},
        {157, "The category info structure size is not correct."},
        {158, "The category info structure memory location is not accessible."},
        {159, "The requested when information was not found."},
        {160, "The when info structure pointer is NULL."},
        {161, "The when info structure size is not correct."},
        {162, "The when info structure memory location is not accessible."},
        {163, "The requested who information was not found."},
        {164, "The who info structure pointer is NULL."},
        {165, "The who info structure size is not correct."},
        {166, "The who info structure memory location is not accessible."},
        {167, "The requested category was not found."},
        {168, "The narrative info structure pointer is NULL."},
        {169, "The narrative info structure size is not correct."},
        {170, "The narrative info structure memory location is not accessible."},
        {171, "The user info user type is not valid."},
        {172, "The connection type specified is not valid."},
        {177, "The answer id specified is not valid."},
        {179, "The NLQ item structure pointer is NULL."},
        {180, "The NLQ item structure size is not correct."},
        {181, "The NLQ item structure memory location is not accessible."},
        {182, "There was no match for the input phrase."},
        {184, "The requested code was not found."},
        {185, "The requested screening property was not found."},
        {186, "The screening property structure pointer is NULL."},
        {187, "The screening property structure size is not correct."},
        {188, "The screening property structure memory location is not accessible."},
        {189, "The complaint structure pointer is NULL."},
        {190, "The complaint structure size is not correct."},
        {191, "The complaint structure memory location is not accessible."},
        {192, "The provider structure pointer is NULL."},
        {193, "The provider structure size is not correct."},
        {194, "The provider structure memory location is not accessible."},
        {195, "The screening data structure pointer is NULL."},
        {196, "The screening data structure size is not correct."},
        {197, "The screening data structure memory location is not accessible."},
        {198, "The report template structure pointer is NULL."},
        {199, "The report template structure size is not correct."},
        {200, "The report template structure memory location is not accessible."},
        {201, "The report structure pointer is NULL."},
        {202, "The report structure size is not correct."},
        {203, "The report structure memory location is not accessible."},
        {204, "The languages structure pointer is NULL."},
        {205, "The languages structure size is not correct."},
        {206, "The languages structure memory location is not accessible."},
        {207, "The requested language is not supported."},
        {208, "The user date of birth year field is not valid."},
        {225, "The complaint is not available for the current specialty."},
        {229, "The interview cursor is invalid."},
        {230, "The interview cursor is trying to access an uninitialized interview."},
        {231, "An invalid move command was issued to the interview cursor."},
        {236, "An invalid encounter id was specified."},
        {243, "The interview cursor is already at the beginning of the interview."},
        {244, "One or more of the names in the queue are invalid."},
        {248, "Question form validation errors."},
};

constexpr const char* kUnknown = "Unknown error code";

}  // namespace

const char* CqErrorMessages::GetFixedText(int32_t erc)
{
    const auto* end = std::end(kErrorTexts);
    const auto* it = std::lower_bound(std::begin(kErrorTexts), end, erc,
                                      [](const ErrorText& e, int32_t code) { return e.erc < code; });
    return it != end && it->erc == erc ? it->text : nullptr;
}

std::string CqErrorMessages::GetText(const CqStatus& status)
{
    const int32_t erc = status.GetErc();
    if (erc == 178) {
        // The file name is data: it goes in as an argument, never as the format.
        return vexa::Format("Unable to open data file. The file '%s' could not be opened. m_erc=%d, m_cause=%d, m_ercSys=%d",
                            status.GetText().c_str(), erc, status.GetCause(), status.GetErcSys());
    }
    const char* text = GetFixedText(erc);
    return text ? text : kUnknown;
}

void CqErrorMessages::CopyText(const std::string& text, int32_t cbMessage, char* pszMessage)
{
    if (!pszMessage || cbMessage <= 0)
        return;
    std::memset(pszMessage, 0, static_cast<size_t>(cbMessage));
    vexa::CopyToField(pszMessage, static_cast<size_t>(cbMessage), text);
}
