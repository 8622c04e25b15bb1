// QGetErrorMessage: the text of every code, unknown codes, and the caller's
// buffer rules.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "interview/CqErrorMessages.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

namespace {

// The buffer has at least one byte, so data() is valid even for sizes of 0 or less. It starts
// filled with 'X', and strnlen keeps the read inside the buffer if no terminator was written.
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
    std::string text;
};

// Every code with a text, one "code<TAB>text" line each: the engine's table
// must give exactly these.
std::vector<TextCase> ExpectedTexts()
{
    // Lines without a tab are skipped. The code before the tab is read with stoi, and the rest of
    // the line is the text.
    std::ifstream in(std::string(VEXA_TEST_DATA_DIR) + "/error_messages.txt");
    EXPECT_TRUE(in) << "golden file of the error texts";
    std::vector<TextCase> texts;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        texts.push_back({std::stoi(line.substr(0, tab)), line.substr(tab + 1)});
    }
    return texts;
}

TEST(ErrorMessage, EveryCodeHasItsText)
{
    const std::vector<TextCase> texts = ExpectedTexts();
    ASSERT_FALSE(texts.empty());
    for (const TextCase& c : texts)
        EXPECT_EQ(MessageOf(c.code), c.text) << "code " << c.code;
}

TEST(ErrorMessage, CodesWithoutTextAreUnknown)
{
    // Inside and outside the numbered range, codes the engine sets without a
    // text, negative codes and the frame's internal code.
    const int32_t codes[] = {0,   1,   100, 103, 104, 115, 136, 144,       174,      209,
                             226, 232, 237, 249, 259, 260, -1,  INT32_MIN, INT32_MAX};
    for (int32_t code : codes)
        EXPECT_EQ(MessageOf(code), "Unknown error code") << "code " << code;
    // Every code of the range is either in the table or unknown.
    const std::vector<TextCase> texts = ExpectedTexts();
    // 178 is skipped because its text is built from the status fields and is checked on its own
    // below.
    for (int32_t code = 101; code <= 259; ++code) {
        if (code == 178)
            continue;
        bool bListed = false;
        for (const TextCase& c : texts)
            bListed = bListed || c.code == code;
        if (!bListed) {
            EXPECT_EQ(MessageOf(code), "Unknown error code") << "code " << code;
        }
    }
}

TEST(ErrorMessage, OpenDataFileIsFormattedWithEmptyFields)
{
    // With no status behind it, 178 is formatted with an empty file name and zero cause and system
    // codes.
    EXPECT_EQ(MessageOf(178),
              "Unable to open data file. The file '' could not be opened. m_erc=178, m_cause=0, m_ercSys=0");
}

TEST(ErrorMessage, OpenDataFileTakesTheFileNameAsData)
{
    CqStatus status;
    status.SetErc(178);
    status.SetCause(2);
    status.SetErcSys(2);
    // The %s and %n in the name come out unchanged, so the name is inserted as data rather than
    // read as a format.
    status.SetText("C:\\%s%n\\vexadata.vkd");
    EXPECT_EQ(CqErrorMessages::GetText(status),
              "Unable to open data file. The file 'C:\\%s%n\\vexadata.vkd' could "
              "not be opened. m_erc=178, m_cause=2, m_ercSys=2");
}

TEST(ErrorMessage, ShortBuffersGetATerminatedPrefixAndZerosBehind)
{
    struct Case {
        int32_t cbMessage;
        const char* expected;
    };
    // cbMessage - 1 characters are kept and then terminated: 10 gives the 9 characters "The
    // sessi". The 59-character text of code 101 fits whole from 60 bytes on, so 61 and 62 give it
    // complete.
    const Case cases[] = {
        {1, ""},
        {2, "T"},
        {10, "The sessi"},
        {61, "The session handle specified by the application is invalid."},
        {62, "The session handle specified by the application is invalid."},
    };
    for (const Case& c : cases) {
        // Eight spare 'X' bytes past cbMessage show that nothing is written beyond it.
        std::vector<char> buffer(c.cbMessage + 8, 'X');
        int32_t erc = 101;
        ASSERT_EQ(QGetErrorMessage(&erc, c.cbMessage, buffer.data()), 1);
        EXPECT_STREQ(buffer.data(), c.expected) << "cbMessage " << c.cbMessage;
        // Every byte after the text, up to cbMessage, is zeroed.
        for (int32_t i = static_cast<int32_t>(strlen(c.expected)); i < c.cbMessage; ++i)
            EXPECT_EQ(buffer[i], '\0') << "byte " << i << " of " << c.cbMessage;
        for (size_t i = c.cbMessage; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], 'X') << "nothing is written past cbMessage";
    }
}

TEST(ErrorMessage, NoBufferWritesNothing)
{
    // A size of zero or less writes nothing, and the call still returns 1 with the code cell
    // unchanged.
    const int32_t sizes[] = {0, -1, INT32_MIN};
    for (int32_t cb : sizes) {
        char buffer[8] = "XXXXXXX";
        int32_t erc = 101;
        EXPECT_EQ(QGetErrorMessage(&erc, cb, buffer), 1);
        EXPECT_STREQ(buffer, "XXXXXXX");
        EXPECT_EQ(erc, VEXA_ERC_INVALID_SESSION);
    }
    int32_t erc = 101;
    // A null buffer, and a null code cell as well, are both accepted and return 1.
    EXPECT_EQ(QGetErrorMessage(&erc, 100, nullptr), 1);
    EXPECT_EQ(QGetErrorMessage(nullptr, 0, nullptr), 1);
}

TEST(ErrorMessage, SharedTextOfTwoCodes)
{
    // Codes 102 and 113 give one and the same text.
    EXPECT_EQ(MessageOf(102), MessageOf(113));
}

}  // namespace
