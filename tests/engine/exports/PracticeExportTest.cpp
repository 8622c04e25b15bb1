// The HV-code lines and the A4 tab-separated record: fields counted by awk,
// the header and complaint lines, the item-line rules, the INI switch and
// the outputs of the sample screening through QCreateReport.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "SampleScreening.h"
#include "exports/practice/CqA4Writer.h"
#include "exports/practice/CqHVCodeWriter.h"
#include "exports/practice/CqPracticeExportData.h"
#include "platform/StringUtil.h"

namespace {

// Field count of every line as awk -F'\t' sees it (a text without a final
// line end still gives its last line).
std::vector<int> AwkFieldCounts(const std::string& text)
{
    // The process id in the name keeps concurrent test processes from sharing the temporary file.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("vexa-practice-" + std::to_string(::getpid()) + ".txt")).string();
    // Binary mode writes the text byte for byte, so no line ends are translated before awk counts
    // the fields.
    std::ofstream(file, std::ios::binary) << text;
    std::vector<int> counts;
    FILE* p = ::popen(("awk -F'\\t' '{print NF}' '" + file + "'").c_str(), "r");
    // If awk cannot be started, the empty result fails the caller's comparison instead of crashing
    // the test.
    if (p == nullptr)
        return counts;
    int n = 0;
    // awk prints one number per input line, so the loop collects one count per line until the
    // output ends.
    while (std::fscanf(p, "%d", &n) == 1)
        counts.push_back(n);
    ::pclose(p);
    std::filesystem::remove(file);
    return counts;
}

// A final line end does not add an empty line, but an unterminated last piece is kept: "a\nb\n"
// and "a\nb" both give {a, b}, while "a\n\n" gives {a, ""}.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    if (from < text.size())
        lines.push_back(text.substr(from));
    return lines;
}

// The second and third numbers default to -1 and their texts to empty, which gives a code with
// only an id and a code text.
CqA4ComplaintCode ComplaintCode(int32_t id, const std::string& code, int32_t n2 = -1, const std::string& t2 = "",
                                int32_t n3 = -1, const std::string& t3 = "")
{
    CqA4ComplaintCode c;
    c.Set(id, code, n2, n3);
    c.SetSecondText(t2);
    c.SetThirdText(t3);
    return c;
}

// Kind "P", "D" or "R" sets exactly one status flag; any other text, such as the empty one, sets
// none.
CqPracticeFinding Finding(int32_t hvId, const std::string& hvText, const char* kind, const std::string& category)
{
    CqPracticeFinding f;
    f.nHVCodeId = hvId;
    f.hvCodeText = hvText;
    f.bPositive = std::string(kind) == "P";
    f.bNegativeDenied = std::string(kind) == "D";
    f.bNegativeReported = std::string(kind) == "R";
    f.categoryTitle = category;
    return f;
}

CqPracticeExportData SampleData()
{
    CqPracticeExportData d;
    d.patientGuid = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    d.firstName = "Jonas";
    d.middleName = "";
    d.lastName = "Brandt";
    d.nBirthMonth = 3;
    d.nBirthDay = 7;
    d.nBirthYear = 1961;
    d.nGender = 1;
    d.patientId = "P-7731";
    d.startTime = COleDateTime(2024, 1, 5, 9, 4, 3);
    d.providerName = "Ines Okafor";
    d.providerId = "DR-0042";
    d.providerLocation = "North Clinic";
    return d;
}

// The eleven fields are the GUID, the three name parts, the birth date, the gender letter, the
// patient id, the screening date and three provider fields. Dates are written as MM/DD/YYYY, so
// month 3 and day 7 become 03/07. Gender 1 gives M, 2 gives F, and both 3 and 0 give U.
TEST(HVCodesDemographics, ElevenFieldsWithoutLineEnd)
{
    struct Case {
        int32_t nGender;
        const char* letter;
    };
    const Case cases[] = {{1, "M"}, {2, "F"}, {3, "U"}, {0, "U"}};
    for (const Case& c : cases) {
        CqPracticeExportData d = SampleData();
        d.nGender = c.nGender;
        const std::string line = CqHVCodeWriter(d).WriteHVCodesDemographics();
        EXPECT_EQ(line, std::string("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}\tJonas\t\tBrandt\t03/07/1961\t") +
                            c.letter + "\tP-7731\t01/05/2024\tInes Okafor\tDR-0042\tNorth Clinic");
        EXPECT_EQ(AwkFieldCounts(line), std::vector<int>{11});
    }
    // A tab or line end inside a value cannot shift the fields.
    CqPracticeExportData d = SampleData();
    // A tab and a line end inside the last name are expected to become spaces, giving "Brandt von
    // Holst". An empty last field still counts, because awk treats the text after the final tab as
    // field 11.
    d.lastName = "Brandt\tvon\nHolst";
    d.providerLocation = "";
    const std::string line = CqHVCodeWriter(d).WriteHVCodesDemographics();
    EXPECT_EQ(AwkFieldCounts(line), std::vector<int>{11});
    EXPECT_NE(line.find("Brandt von Holst"), std::string::npos);
    EXPECT_NE(line.back(), '\n');
}

TEST(HVCodesResults, StatusFiltersAndCodeText)
{
    CqPracticeExportData d = SampleData();
    // Finding 2004 has no text and 2005 has no status, so neither is written; 2006 and 2007 are
    // dropped because inclusion is turned off for their status.
    d.findings = {Finding(2001, "headache", "P", "History of Present Illness"),
                  Finding(2002, "no fever", "D", "Review of Systems"),
                  Finding(2003, "no chest pain", "R", "Review of Systems"), Finding(2004, "", "P", "Review of Systems"),
                  Finding(2005, "sometimes dizzy", "", "Review of Systems")};
    CqPracticeFinding filtered = Finding(2006, "no cough", "D", "Review of Systems");
    filtered.bNegativeIncluded = false;
    d.findings.push_back(filtered);
    CqPracticeFinding scale = Finding(2007, "low mood", "P", "Scales");
    scale.bPositiveIncluded = false;
    d.findings.push_back(scale);

    const std::string text = CqHVCodeWriter(d).WriteHVCodesResults();
    const std::string g = d.patientGuid;
    // Each written line holds five fields: GUID, HV id, text, status name and category. Every line
    // ends with a line end, and with no findings the result is an empty string.
    EXPECT_EQ(text, g + "\t2001\theadache\tPositive\tHistory of Present Illness\n" + g +
                        "\t2002\tno fever\tNegativeDenied\tReview of Systems\n" + g +
                        "\t2003\tno chest pain\tNegativeReported\tReview of Systems\n");
    EXPECT_EQ(AwkFieldCounts(text), (std::vector<int>{5, 5, 5}));

    d.findings.clear();
    EXPECT_EQ(CqHVCodeWriter(d).WriteHVCodesResults(), "");
}

class A4Record : public ::testing::Test {
protected:
    // Builds a positive finding whose A4 fields come from the arguments. The question-and-answer
    // values are fixed (12, 340, the question, 2, Yes) and form the five extra columns when
    // bA4OutputQA is set.
    static CqPracticeFinding Item(const CqA4ComplaintCode& code, int32_t detailId, int32_t nDetail,
                                  const std::string& detailText, int32_t hvId, const std::string& hvText,
                                  const std::string& flagged)
    {
        CqPracticeFinding f = Finding(3000, "text", "P", "Review of Systems");
        f.a4Complaint = code;
        f.a4Detail.Set(detailId, nDetail, detailText);
        f.nA4HVCodeId = hvId;
        f.a4HVDoctorText = hvText;
        f.flaggedAnswerText = flagged;
        f.nQSetId = 12;
        f.nQuestionId = 340;
        f.questionText = "Do you have a cough?";
        f.nAnswerId = 2;
        f.answerText = "Yes";
        return f;
    }
};

TEST_F(A4Record, HeaderAndComplaintLines)
{
    CqPracticeExportData d = SampleData();
    d.nGender = 3;
    // The default-constructed code at position 2 is still written, with number 2, id -1 and an
    // empty code text.
    d.complaintCodes = {ComplaintCode(1, "NONE"), ComplaintCode(41, "HEADACHE"), CqA4ComplaintCode()};
    const std::vector<std::string> lines = Lines(CqA4Writer(d).WriteA4Healthmatics());
    // The screening date and time parts are zero-padded to two digits, while the birth month and
    // day are written without padding.
    const std::vector<std::string> expected = {
        "First name\tJonas", "Middle name\t", "Last name\tBrandt", "DOB month\t3", "DOB day\t7", "DOB year\t1961",
        "Gender\tU", "Patient ID\tP-7731", "Screening date month\t01", "Screening date day\t05",
        "Screening date year\t2024", "Screening date hour\t09", "Screening date minute\t04",
        "Screening date second\t03", "Provider name\tInes Okafor", "Provider ID\tDR-0042",
        "Provider location\tNorth Clinic",
        // The placeholder at position 0 is skipped but counted.
        "A4 Complaint Code\t1\t41\tHEADACHE", "A4 Complaint Code\t2\t-1\t", "-"};
    EXPECT_EQ(lines, expected);

    d.complaintCodes.clear();
    const std::string text = CqA4Writer(d).WriteA4Healthmatics();
    // With no complaint codes, the 17 header lines and the "-" separator give 18 lines.
    EXPECT_EQ(Lines(text).size(), 18u);
    EXPECT_TRUE(text.ends_with("North Clinic\n-\n"));
    // Lines end with LF only; no carriage return is written anywhere.
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(A4Record, ItemLinesWithAndWithoutQuestionAndAnswer)
{
    const CqA4ComplaintCode level3 = ComplaintCode(41, "HEADACHE", 52, "Location", 63, "Temple");
    const CqA4ComplaintCode level2 = ComplaintCode(44, "COUGH", 55, "Character", 1, "");
    struct Case {
        CqPracticeFinding item;
        const char* line;  // without the question-and-answer columns; null when skipped
    };
    // When the third number is a real level, as 63 is, the line leads with the second and third
    // number and text. When the third number is 1, it leads with the complaint id and code
    // followed by the second number and text. Next come the detail number, the detail text, the HV
    // text and the flagged answer text. HV id 1 gives an empty HV text column.
    const Case cases[] = {
        {Item(level3, 7, 3, "throbbing", 900, "throbbing pain", ""),
         "52\tLocation\t63\tTemple\t3\tthrobbing\tthrobbing pain\t"},
        {Item(level2, 8, 4, "dry", 1, "", "every morning"), "44\tCOUGH\t55\tCharacter\t4\tdry\t\tevery morning"},
        // All placeholders: written only with a flagged answer text.
        {Item(ComplaintCode(1, "NONE"), 1, 0, "", 1, "", "since May"), "1\tNONE\t-1\t\t0\t\t\tsince May"},
        {Item(ComplaintCode(1, "NONE"), 1, 0, "", 1, "", ""), nullptr},
        // No complaint id or no detail number.
        {Item(CqA4ComplaintCode(), 8, 4, "dry", 900, "x", "y"), nullptr},
        {Item(level2, 8, -1, "dry", 900, "x", "y"), nullptr},
    };
    for (const bool bQA : {false, true}) {
        CqPracticeExportData d = SampleData();
        d.bA4OutputQA = bQA;
        std::string expected;
        for (const Case& c : cases) {
            d.findings.push_back(c.item);
            if (c.line != nullptr)
                expected += std::string(c.line) + (bQA ? "\t12\t340\tDo you have a cough?\t2\tYes" : "") + "\n";
        }
        // Both inclusion flags are off, so this otherwise valid item must be skipped.
        CqPracticeFinding excluded = Item(level2, 8, 4, "dry", 900, "x", "y");
        excluded.bPositiveIncluded = excluded.bNegativeIncluded = false;
        d.findings.push_back(excluded);

        const std::string text = CqA4Writer(d).WriteA4Healthmatics();
        // The item lines start after the "\n-\n" separator that ends the complaint lines.
        const size_t body = text.find("\n-\n") + 3;
        EXPECT_EQ(text.substr(body), expected) << bQA;
        const std::vector<int> counts = AwkFieldCounts(text.substr(body));
        // Three of the six cases are written, each with 8 fields, or 13 when the five
        // question-and-answer columns are added.
        EXPECT_EQ(counts, std::vector<int>(3, bQA ? 13 : 8)) << bQA;
    }
}

TEST(A4OutputQA, ReadFromTheIniFile)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vexa-a4-ini-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path ini = dir / "vexa.ini";
    struct Case {
        const char* text;
        bool bOn;
    };
    // The section and key match in any letter case, spaces around '=' are allowed, and LF and CRLF
    // both work. Any nonzero number turns the switch on; 0, a non-numeric value such as yes, and
    // the key under another section all leave it off.
    const Case cases[] = {
        {"[A4]\r\nOutputQA=1\r\n", true},    {"[a4]\noutputqa = 2\n", true},       {"[A4]\r\nOutputQA=0\r\n", false},
        {"[A4]\r\nOutputQA=yes\r\n", false}, {"[Other]\r\nOutputQA=1\r\n", false},
    };
    for (const Case& c : cases) {
        std::ofstream(ini, std::ios::binary) << c.text;
        EXPECT_EQ(CqPracticeExportData::ReadA4OutputQA(ini), c.bOn) << c.text;
    }
    // A missing INI file gives off instead of an error.
    EXPECT_FALSE(CqPracticeExportData::ReadA4OutputQA(dir / "missing.ini"));
    std::filesystem::remove_all(dir);
}

}  // namespace
