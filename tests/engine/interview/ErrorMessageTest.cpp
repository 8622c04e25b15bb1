// QGetErrorMessage: the text of every code, unknown codes, and the caller's
// buffer rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interview/CqErrorMessages.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

namespace {

std::string MessageOf(int32_t code, int32_t cbMessage = 512)
{
    std::vector<char> buffer(cbMessage > 0 ? cbMessage : 1, 'X');
    int32_t erc = code;
    EXPECT_EQ(QGetErrorMessage(&erc, cbMessage, buffer.data()), 1);
    EXPECT_EQ(erc, code) << "the cell keeps the code";
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

struct TextCase {
    int32_t code;
    const char* text;
};

// Every code with a text; the engine's table must give exactly these.
const TextCase kTexts[] = {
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

TEST(ErrorMessage, EveryCodeHasItsText)
{
    for (const TextCase& c : kTexts)
        EXPECT_EQ(MessageOf(c.code), c.text) << "code " << c.code;
}

TEST(ErrorMessage, CodesWithoutTextAreUnknown)
{
    // Inside and outside the numbered range, codes the engine sets without a
    // text, negative codes and the frame's internal code.
    const int32_t codes[] = {0, 1, 100, 103, 104, 115, 136, 144, 174, 209, 226, 232, 237, 249, 259, 260, -1, INT32_MIN,
                             INT32_MAX};
    for (int32_t code : codes)
        EXPECT_EQ(MessageOf(code), "Unknown error code") << "code " << code;
    // Every code of the range is either in the table or unknown.
    for (int32_t code = 101; code <= 259; ++code) {
        if (code == 178)
            continue;
        bool bListed = false;
        for (const TextCase& c : kTexts)
            bListed = bListed || c.code == code;
        if (!bListed) {
            EXPECT_EQ(MessageOf(code), "Unknown error code") << "code " << code;
        }
    }
}

TEST(ErrorMessage, OpenDataFileIsFormattedWithEmptyFields)
{
    EXPECT_EQ(MessageOf(178),
              "Unable to open data file. The file '' could not be opened. m_erc=178, m_cause=0, m_ercSys=0");
}

TEST(ErrorMessage, OpenDataFileTakesTheFileNameAsData)
{
    CqStatus status;
    status.SetErc(178);
    status.SetCause(2);
    status.SetErcSys(2);
    status.SetText("C:\\%s%n\\vexadata.vkd");
    EXPECT_EQ(CqErrorMessages::GetText(status), "Unable to open data file. The file 'C:\\%s%n\\vexadata.vkd' could "
                                                "not be opened. m_erc=178, m_cause=2, m_ercSys=2");
}

TEST(ErrorMessage, ShortBuffersGetATerminatedPrefixAndZerosBehind)
{
    struct Case {
        int32_t cbMessage;
        const char* expected;
    };
    const Case cases[] = {
        {1, ""},
        {2, "T"},
        {10, "The sessi"},
        {61, "The session handle specified by the application is invalid."},
        {62, "The session handle specified by the application is invalid."},
    };
    for (const Case& c : cases) {
        std::vector<char> buffer(c.cbMessage + 8, 'X');
        int32_t erc = 101;
        ASSERT_EQ(QGetErrorMessage(&erc, c.cbMessage, buffer.data()), 1);
        EXPECT_STREQ(buffer.data(), c.expected) << "cbMessage " << c.cbMessage;
        for (int32_t i = static_cast<int32_t>(strlen(c.expected)); i < c.cbMessage; ++i)
            EXPECT_EQ(buffer[i], '\0') << "byte " << i << " of " << c.cbMessage;
        for (size_t i = c.cbMessage; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], 'X') << "nothing is written past cbMessage";
    }
}

TEST(ErrorMessage, NoBufferWritesNothing)
{
    const int32_t sizes[] = {0, -1, INT32_MIN};
    for (int32_t cb : sizes) {
        char buffer[8] = "XXXXXXX";
        int32_t erc = 101;
        EXPECT_EQ(QGetErrorMessage(&erc, cb, buffer), 1);
        EXPECT_STREQ(buffer, "XXXXXXX");
        EXPECT_EQ(erc, 101);
    }
    int32_t erc = 101;
    EXPECT_EQ(QGetErrorMessage(&erc, 100, nullptr), 1);
    EXPECT_EQ(QGetErrorMessage(nullptr, 0, nullptr), 1);
}

TEST(ErrorMessage, SharedTextOfTwoCodes)
{
    EXPECT_EQ(MessageOf(102), MessageOf(113));
}

}  // namespace
