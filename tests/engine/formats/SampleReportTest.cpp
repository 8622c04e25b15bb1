// Whole reports of the sample screening through QCreateReport: the golden
// text and RTF reports (read once by a person and checked in), every RTF
// format read back by an RTF reader, and the data values that must come out
// as typed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "RtfReader.h"
#include "SampleScreening.h"
#include "platform/CodePage.h"
#include "platform/StringUtil.h"
#include "WithoutReportWriter.h"
#include "report/CqReportRouting.h"
#include "vexa/vexaapi.h"

namespace {

using namespace report_test;

// The fixed moment of the screening: golden reports carry its date.
const COleDateTime kScreeningTime(2026, 3, 9, 14, 5, 0);

class SampleReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override { m_h = RunSampleScreening(m_patient); }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
    }

    std::string Report(const char* pszTemplate, int32_t nKind = 3)
    {
        int32_t erc = -1;
        std::string text = CreateReport(m_h, pszTemplate, nKind, erc);
        EXPECT_EQ(erc, 0);
        return text;
    }

    vexa::FakeClock m_clock{kScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    Patient m_patient;
    QHSESSION m_h = 0;
};

// Compares with the checked-in report; VEXA_UPDATE_GOLDEN=1 writes it anew
// (then read it before checking it in).
void ExpectGolden(const std::string& text, const std::string& name)
{
    const std::string path = std::string(VEXA_TEST_DATA_DIR) + "/" + name;
    if (std::getenv("VEXA_UPDATE_GOLDEN") != nullptr) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(text, ReadFile(path)) << name;
}

TEST_F(SampleReportTest, TextReportMatchesTheGoldenReport)
{
    ExpectGolden(Report(nullptr, 7), "woman-two-complaints.txt");
}

TEST_F(SampleReportTest, RtfReportMatchesTheGoldenReport)
{
    ExpectGolden(Report(nullptr, 6), "woman-two-complaints.rtf");
}

// A routed type whose writer is taken away for the test (and put back
// after it), so the case holds whichever writers the library registers.
constexpr const char* kTypeWithoutWriter = "PellmarkForm";

TEST_F(SampleReportTest, AnOutputTypeWithoutItsWriterFailsWithItsCode)
{
    ASSERT_NE(FindOutputType(kTypeWithoutWriter), nullptr);
    const WithoutReportWriter without(kTypeWithoutWriter);
    ASSERT_FALSE(FindOutputType(kTypeWithoutWriter)->writer);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vexa-unwritten-" + std::to_string(getpid()) + ".txt");
    const std::string tmpl = std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + kTypeWithoutWriter +
                             "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    struct Case {
        const char* what;
        const char* pszFile;
    } const cases[] = {{"text only", nullptr}, {"with a file", file.c_str()}};
    for (const Case& c : cases) {
        QReportTemplateInfo info = Record<QReportTemplateInfo>();
        info.lKind = 3;
        info.pszTemplate = tmpl.c_str();
        QReportInfo report = Record<QReportInfo>();
        report.pszFile = c.pszFile;
        int32_t erc = -1;
        EXPECT_FALSE(QCreateReport(m_h, nullptr, &info, &report, &erc)) << c.what;
        EXPECT_EQ(erc, VEXA_ERC_REPORT_OUTPUT_TYPE) << c.what;
        EXPECT_TRUE(report.pszReportRet == nullptr || *report.pszReportRet == '\0') << c.what;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.what;
    }
    char message[128] = {};
    int32_t erc = VEXA_ERC_REPORT_OUTPUT_TYPE;
    QGetErrorMessage(&erc, sizeof message, message);
    EXPECT_STREQ(message, "The report output type cannot be written by this engine.");
    // A report whose file cannot be written fails as well.
    CreateReport(m_h, "text", 3, erc,
                 (std::filesystem::temp_directory_path() / "vexa-no-such-folder" / "r.txt").c_str());
    EXPECT_EQ(erc, VEXA_ERC_REPORT_FILE);
    // Failed reports take no report slot of the session.
    const char* pszValue = nullptr;
    EXPECT_FALSE(QGetSessionProperty(m_h, "Report0.Template", &pszValue, &erc));
    EXPECT_FALSE(QGetSessionProperty(m_h, "Report0.Template.VEXA_PARAM_OUTPUT_FILE_TYPE", &pszValue, &erc));
    // The session goes on: a type with a writer is written afterwards and
    // takes the first slot.
    EXPECT_NE(Report("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>"), "");
    ASSERT_TRUE(QGetSessionProperty(m_h, "Report0.Template.VEXA_PARAM_OUTPUT_FILE_TYPE", &pszValue, &erc));
    EXPECT_STREQ(pszValue, "TXT");
    EXPECT_FALSE(QGetSessionProperty(m_h, "Report1.Template", &pszValue, &erc));
}

}  // namespace

namespace {

// RTF braces balance when every group opened is closed, never below zero;
// escaped braces and backslashes do not count.
bool RtfBracesBalance(const std::string& rtf)
{
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            if (--depth < 0)
                return false;
        }
    }
    return depth == 0;
}

using rtf_reader::ReadWithUnrtf;

class SampleRtfTest : public SampleReportTest, public ::testing::WithParamInterface<const char*> {
protected:
    SampleRtfTest()
    {
        m_patient.patientName = "Zoë {Test} \\ Lindqvist";
        m_patient.complaints = {{2001, "headache {left} \\ side", "Headache"}, {2002, "cough", "Cough"}};
    }
};

TEST_P(SampleRtfTest, EveryRtfFormatIsReadByAnRtfReader)
{
    const std::string tmpl = std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + GetParam() +
                             "%><%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    const std::string rtf = Report(tmpl.c_str());
    ASSERT_TRUE(rtf.starts_with("{\\rtf1")) << rtf;
    EXPECT_TRUE(RtfBracesBalance(rtf)) << rtf;
    const std::string text = ReadWithUnrtf(rtf, GetParam());
    for (const char* visible : {"Zoë {Test} \\ Lindqvist is a 44 year old female.",
                                "Reason for visit: \"headache {left} \\ side\".", "Productive cough.", "Nausea."})
        EXPECT_NE(text.find(visible), std::string::npos) << visible << "\n" << text;
    // A page footer names the patient, never a bare placeholder.
    EXPECT_EQ(text.find("%s"), std::string::npos) << text;
}

// The Cerner RTF questions-and-answers documents: the questions and the
// patient's answers as a reader sees them, before or after the complaint.
TEST_F(SampleReportTest, CernerRtfQuestionsAndAnswersAreReadByAnRtfReader)
{
    if (!rtf_reader::HasUnrtf())
        GTEST_SKIP() << "unrtf is not installed";
    for (const char* type : {"CernerRtfQuestionsAnswers", "CernerRtfQuestionsAnswersTop"}) {
        const std::string rtf = Report((std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + type +
                                        "%><%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%>"
                                        "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>")
                                           .c_str());
        ASSERT_TRUE(rtf.starts_with("{\\rtf1")) << type;
        EXPECT_TRUE(RtfBracesBalance(rtf)) << type;
        const std::string text = ReadWithUnrtf(rtf, type);
        const size_t question = text.find("Do you have a cough?");
        const size_t complaint = text.find("is a 44 year old female.");
        EXPECT_NE(question, std::string::npos) << text;
        EXPECT_NE(complaint, std::string::npos) << text;
        EXPECT_NE(text.find("Skipped"), std::string::npos) << text;
        EXPECT_EQ(question < complaint, std::string(type).ends_with("Top")) << type;
    }
}

INSTANTIATE_TEST_SUITE_P(RtfFormats, SampleRtfTest,
                         ::testing::Values("RTF", "A4RTF", "SOAPWareRTF", "PracticePartner8xRTF", "PracticePartner8xEM",
                                           "PracticePartner9x", "PracticePartnerNarrative", "RTFBlock", "RTFColumn"));

// What a patient types is written as typed, in every output type: never
// expanded as a tag, never cut out as one, never read as a format.
TEST_F(SampleReportTest, TypedTextComesOutAsTyped)
{
    QLogoff(m_h, nullptr);
    m_patient.complaints = {{2001, "<%{VEXA_DATA_CHIEF_COMPLAINT}=ALL%> 100% %s", "Headache"},
                            {2002, "cough", "Cough"}};
    m_h = RunSampleScreening(m_patient);
    const std::string text = Report(nullptr, 3);
    EXPECT_NE(text.find("Reason for visit: \"<%{VEXA_DATA_CHIEF_COMPLAINT}=ALL%> 100% %s\"."), std::string::npos)
        << text;
    EXPECT_NE(text.find("#1. \"<%{VEXA_DATA_CHIEF_COMPLAINT}=ALL%> 100% %s\""), std::string::npos) << text;
}

TEST_F(SampleReportTest, AttestationIsDatedByTheScreeningNotByTheReport)
{
    m_clock.AdvanceSeconds(5 * 24 * 3600);
    const std::string text =
        Report("<%{VEXA_PARAM_INCLUDE_COMPLETED_BY_PATIENT}=1%><%{VEXA_DATA_COMPLETED_BY_PATIENT}=ALL%>");
    EXPECT_EQ(text, "\n\n\nThis was completed by the patient Maria Lindqvist on 03/09/2026");
}

TEST_F(SampleReportTest, WithoutABirthDateThereIsNoAgeSentence)
{
    // A block whose patient has no date of birth.
    QLogoff(m_h, nullptr);
    int32_t erc = -1;
    ASSERT_TRUE(QLogonEx("no-birth-date", &m_h, &erc));
    QComplaintInfo complaint = Record<QComplaintInfo>();
    complaint.idQSet = 2001;
    std::strcpy(complaint.szText, "headache");
    ASSERT_TRUE(QAddComplaint(m_h, &complaint, &erc)) << erc;
    const std::string text = Report("<%{VEXA_DATA_CHIEF_COMPLAINT}=TEXT%>");
    EXPECT_EQ(text, "\nReason for visit: \"headache\".");
}

TEST_F(SampleReportTest, SavingWritesTheFileWholeOrNotAtAll)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vexa-report-save";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "report.txt").string();
    int32_t erc = -1;
    const std::string text = CreateReport(m_h, "a\nb<%{VEXA_DATA_SCREENING_DATE}=DATE%>", 3, erc, file.c_str());
    EXPECT_EQ(erc, 0);
    EXPECT_EQ(ReadFile(file), "a\r\nb03/09/2026");
    EXPECT_EQ(text, "a\nb03/09/2026");

    struct Case {
        const char* name;
        std::string file;
        const char* tmpl;
    } cases[] = {
        {"missing folder", (folder / "none" / "r.txt").string(), "text"},
        {"empty report", (folder / "empty.txt").string(), ""},
        {"folder in place of the file", folder.string(), "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateReport(m_h, c.tmpl, 3, erc, c.file.c_str());
        EXPECT_EQ(erc, VEXA_ERC_REPORT_FILE);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.txt"));
    // Nothing but the one report is left in the folder: no temporary file.
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        nFiles += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(nFiles, 1);
    std::filesystem::remove_all(folder);
}

// A report of the session's own data reads its record in place; the record
// and the block it hands out stay as they were, and the report is the one
// written from that block.
TEST_F(SampleReportTest, AReportLeavesTheSessionsDataAsItWas)
{
    const auto block = [this] {
        QScreeningDataInfo info = Record<QScreeningDataInfo>();
        int32_t erc = -1;
        EXPECT_TRUE(QGetScreeningData(m_h, &info, &erc)) << erc;
        return std::vector<uint8_t>(info.pData, info.pData + info.cbData);
    };
    const auto reportOfBlock = [this](const std::vector<uint8_t>& bytes, int32_t nKind) {
        QScreeningDataInfo data = Record<QScreeningDataInfo>();
        data.pData = bytes.data();
        data.cbData = static_cast<int32_t>(bytes.size());
        QReportTemplateInfo tmpl = Record<QReportTemplateInfo>();
        tmpl.lKind = nKind;
        QReportInfo report = Record<QReportInfo>();
        int32_t erc = -1;
        EXPECT_TRUE(QCreateReport(m_h, &data, &tmpl, &report, &erc)) << erc;
        return std::string(report.pszReportRet != nullptr ? report.pszReportRet : "");
    };
    // Reports of a block fill the recorded reports' slots without touching
    // the record; past them a report adds no session property.
    const std::vector<uint8_t> untouched = block();
    for (int i = 0; i < 16; ++i)
        reportOfBlock(untouched, 7);
    const std::vector<uint8_t> before = block();
    const int32_t kinds[] = {7, 6};
    for (int32_t nKind : kinds) {
        SCOPED_TRACE(nKind);
        const std::string fromSession = Report(nullptr, nKind);
        EXPECT_EQ(block(), before);
        EXPECT_EQ(reportOfBlock(before, nKind), fromSession);
    }
}

TEST_F(SampleReportTest, RecordsAreCheckedAndReportsAreRecordedInTheSession)
{
    QReportTemplateInfo tmpl = Record<QReportTemplateInfo>();
    tmpl.lKind = 3;
    QReportInfo report = Record<QReportInfo>();
    int32_t erc = -1;
    struct Case {
        const char* name;
        QHSESSION h;
        const QReportTemplateInfo* pTemplate;
        QReportInfo* pReport;
        int32_t erc;
    };
    QReportInfo shortReport = Record<QReportInfo>();
    shortReport.cbSize = 16;
    QReportTemplateInfo shortTemplate = Record<QReportTemplateInfo>();
    shortTemplate.cbSize = 12;
    const Case cases[] = {
        {"unknown session", 0xFFFF, &tmpl, &report, VEXA_ERC_INVALID_SESSION},
        {"no report record", m_h, &tmpl, nullptr, VEXA_ERC_REPORT_NULL},
        {"report record size", m_h, &tmpl, &shortReport, VEXA_ERC_REPORT_SIZE},
        {"no template record", m_h, nullptr, &report, VEXA_ERC_REPORT_TEMPLATE_NULL},
        {"template record size", m_h, &shortTemplate, &report, VEXA_ERC_REPORT_TEMPLATE_SIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(QCreateReport(c.h, nullptr, c.pTemplate, c.pReport, &erc));
        EXPECT_EQ(erc, c.erc);
    }
    for (int i = 0; i < 17; ++i)
        ASSERT_TRUE(QCreateReport(m_h, nullptr, &tmpl, &report, &erc)) << erc;
    QScreeningPropertyInfo property = Record<QScreeningPropertyInfo>();
    const char* pszValue = nullptr;
    EXPECT_TRUE(QGetSessionProperty(m_h, "Report2.Template.VEXA_PARAM_OUTPUT_FILE_TYPE", &pszValue, &erc));
    EXPECT_STREQ(pszValue, "TXT");
    EXPECT_TRUE(QGetSessionProperty(m_h, "Report14.Template", &pszValue, &erc));
    EXPECT_FALSE(QGetSessionProperty(m_h, "Report15.Template", &pszValue, &erc));
    (void)property;
}

TEST_F(SampleReportTest, ResultsForTheHostAfterTheirCleanUp)
{
    auto questions = [&](int32_t nOptions) { return interview_test::ResultQuestionIds(m_h, nOptions); };
    // The headache's regular-medicine question leads to the medicines and
    // next-visit questions and the short mood check.
    const std::vector<int32_t> all = {2101, 2102, 2103, 2104, 2105, 2106, 92114, 92115, 92116, 3101, 3102, 2111,
                                      2112, 2113, 2114, 2115, 2201, 2202, 2203,  2204,  2205,  2211, 2212, 2213};
    // The headache and cough sets carry Kelvara encounter informations: each
    // leaves an item without a question (id -1) where the set was taken up.
    const std::vector<int32_t> withEncounters = {-1,    2101, 2102, 2103, 2104, 2105, 2106, 92114, 92115,
                                                 92116, 3101, 3102, 2111, 2112, 2113, 2114, 2115,  -1,
                                                 2201,  2202, 2203, 2204, 2205, 2211, 2212, 2213};
    EXPECT_EQ(questions(0), withEncounters);
    EXPECT_EQ(questions(1), withEncounters);
    EXPECT_EQ(questions(128), all);
    // Merging by ICD-9-CM text joins only items that carry one: the two
    // coded answers differ and the rest have none, so nothing goes.
    EXPECT_EQ(questions(16), withEncounters);
    EXPECT_EQ(questions(16 | 128), all);
    int32_t c = -1, erc = -1;
    EXPECT_TRUE(QGetResults(m_h, 0, &c, nullptr, &erc));
    EXPECT_EQ(c, 26);
    EXPECT_FALSE(QGetResults(0xFFFF, 0, &c, nullptr, &erc));
    EXPECT_EQ(erc, VEXA_ERC_INVALID_SESSION);
}

}  // namespace

namespace {

TEST_F(SampleReportTest, QuestionsAndAnswersListEveryQuestionInTheOrderOfAnswering)
{
    const std::string text = Report(
        "<%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%><%{VEXA_FMT_QUESTIONS_ANSWERS_QUESTION_TEXT_BEGIN}=\nQ: %>"
        "<%{VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN}=\nA: %><%{VEXA_DATA_QUESTIONS_ANSWERS}=TEXT%>");
    const std::string expectedStart =
        "\nQ: Do you have a headache now?\nA: Yes\nQ: How long have you had the headache?\nA: One to seven days";
    EXPECT_TRUE(text.starts_with(expectedStart)) << text;
    EXPECT_TRUE(text.ends_with("\nQ: How often do you cough up mucus?\nA: Skipped")) << text;
    // Switched off, the tag leaves nothing.
    EXPECT_EQ(Report("<%{VEXA_DATA_QUESTIONS_ANSWERS}=ALL%>"), "");
}

// The findings' words come from the terminology the template names: the
// doctor's text (the default and any other name), the patient's own words
// or the doctor's abbreviation, in the report's language where the
// knowledge base has codes for it (the sample has Swedish ones).
TEST_F(SampleReportTest, FindingsAreWordedInTheChosenTerminologyAndLanguage)
{
    struct Case {
        const char* settings;
        std::vector<const char*> lines;
    } const cases[] = {
        {"",
         {"[.#1. \"headache\"] Patient reported: Headache. Photophobia. Fever. ",
          "[.Onset and duration] Patient reported: Present for one to seven days. ",
          "[.Severity] Patient reported: Moderate intensity. "}},
        {"<%{VEXA_PARAM_TERMINOLOGY}=HVDOCTOR%>",
         {"[.#1. \"headache\"] Patient reported: Headache. Photophobia. Fever. ",
          "[.#2. \"cough\"] Patient reported: Cough. Productive cough. Sputum yellow or green. "}},
        {"<%{VEXA_PARAM_TERMINOLOGY}=HVPATIENT%>",
         {"[.#1. \"headache\"] Patient reported: Headache. Light hurts the eyes. Fever. ",
          "[.Onset and duration] Patient reported: For a few days. ", "[.Severity] Patient reported: Moderate. ",
          "[.#2. \"cough\"] Patient reported: Cough. Coughing up mucus. Mucus yellow or green. "}},
        {"<%{VEXA_PARAM_TERMINOLOGY}=hvpatient%>", {"[.Onset and duration] Patient reported: For more than a week. "}},
        {"<%{VEXA_PARAM_TERMINOLOGY}=HV_ABBR_DOCTOR%>",
         {"[.#1. \"headache\"] Patient reported: HA. PHOTO. FEV. ",
          "[.Onset and duration] Patient reported: ONSET 1-7D. ", "[.Severity] Patient reported: MOD. ",
          "[.#2. \"cough\"] Patient reported: COUGH. PRODCOUGH. SPUTUM COL. "}},
        {"<%{VEXA_PARAM_LANGUAGE}=sv-SE%>",
         {"[.#1. \"headache\"] Hon rapporterade: Huvudvärk. Ljuskänslighet. Feber. ",
          "[.Debut och varaktighet] Hon rapporterade: Duration ett till sju dygn. ",
          "[.Svårighetsgrad] Hon rapporterade: Måttlig intensitet. ",
          "[.#2. \"cough\"] Hon rapporterade: Hosta. Produktiv hosta. Sputum gult eller grönt. "}},
        // Swedish capitalises only a first å, ä or ö.
        {"<%{VEXA_PARAM_LANGUAGE}=sv-SE%><%{VEXA_PARAM_TERMINOLOGY}=HVPATIENT%>",
         {"[.#1. \"headache\"] Hon rapporterade: huvudvärk. ljuset gör ont i ögonen. feber. ",
          "[.Debut och varaktighet] Hon rapporterade: sedan några dagar. "}},
        // The sample has no Norwegian or British codes: the US texts stand.
        {"<%{VEXA_PARAM_LANGUAGE}=nb-NO%>",
         {"[.#1. \"headache\"] Hun rapporterte: Headache. Photophobia. Fever. ",
          "[.Debut og varighet] Hun rapporterte: Present for one to seven days. "}},
        {"<%{VEXA_PARAM_LANGUAGE}=en-GB%>",
         {"[.#1. \"headache\"] She reported: Headache. Photophobia. Fever. ",
          "[.Onset and duration] She reported: Present for one to seven days. "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string tmpl =
            std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%>") + c.settings + "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        const std::string text = Report(tmpl.c_str());
        for (const char* line : c.lines)
            EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos) << line << "\n" << text;
    }
}

// The additional comments: the heading alone, the text alone, or both
// (nothing at all without a comment); the section switch leaves them out.
TEST_F(SampleReportTest, AdditionalCommentsByOptionAndLanguage)
{
    struct Case {
        const char* settings;
        const char* option;
        const char* expected;
    } const cases[] = {
        {"", "HEADING", "\n\n\n[Additional Comments]"},
        {"", "TEXT", ""},
        {"", "ALL", ""},
        {"<%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=Needs a note for work%>", "TEXT", "Needs a note for work"},
        {"<%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=Needs a note for work%>", "ALL",
         "\n\n\n[Additional Comments]Needs a note for work"},
        {"<%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=Needs a note for work%><%{VEXA_PARAM_UPPERCASE_HEADINGS}=1%>",
         "ALL", "\n\n\n[ADDITIONAL COMMENTS]Needs a note for work"},
        {"<%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=Behöver intyg%><%{VEXA_PARAM_LANGUAGE}=sv-SE%>", "ALL",
         "\n\n\n[Ytterligare kommentarer]Behöver intyg"},
        {"<%{VEXA_PARAM_LANGUAGE}=cs-CZ%>", "HEADING", "\n\n\n[Další poznámky]"},
        {"<%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=x%><%{VEXA_PARAM_INCLUDE_SECTION_ADDITIONAL_COMMENTS}=0%>", "ALL",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " " + c.option);
        const std::string tmpl = std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%>") + c.settings +
                                 "<%{VEXA_DATA_PATIENT_ADDITIONAL_COMMENTS}=" + c.option + "%>";
        EXPECT_EQ(Report(tmpl.c_str()), c.expected);
    }
}

// The second category list through a template: the sample's two lists are
// alike, so the report is the same as with the first.
TEST_F(SampleReportTest, SecondCategoryListGivesTheSampleTheSameReport)
{
    const std::string first = Report("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>");
    const std::string second = Report(
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_PARAM_DOC_CATEGORY_VERSION}=2%><%{VEXA_DATA_SCREENING_ALL}="
        "DEFAULT%>");
    EXPECT_NE(first.find("[.Past history]\nHistory of: Takes a medicine regularly. \n"), std::string::npos) << first;
    EXPECT_EQ(second, first);
}

// The sample's severity heading in the Practice Partner family: the two
// electronic-record types put its section code in front (bytes 0x86 and
// 0x87 around it), the RTF one and plain RTF write no code at all.
TEST_F(SampleReportTest, PracticePartnerRecordTypesMarkTheSeverityHeading)
{
    struct Case {
        const char* type;
        bool bCode;
    } const cases[] = {
        {"PracticePartner8xEM", true}, {"PracticePartner9x", true}, {"PracticePartner8xRTF", false}, {"RTF", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string text = Report(
            (std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + c.type + "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>")
                .c_str());
        EXPECT_NE(text.find("Severity"), std::string::npos) << text;
        EXPECT_EQ(text.find("\x86"
                            "H3\x87Severity") != std::string::npos,
                  c.bCode)
            << text;
        if (!c.bCode) {
            EXPECT_EQ(text.find('\x86'), std::string::npos) << text;
        }
    }
}

TEST_F(SampleReportTest, IcdCodesNeedTheirSwitchAndCodedPositives)
{
    // The headache and the discoloured sputum carry ICD-9-CM codes; without
    // the switch the section stays away.
    EXPECT_EQ(Report("<%{VEXA_PARAM_INCLUDE_ICD9CM_CODES}=1%><%{VEXA_DATA_ICD9CM}=ALL%>"),
              "\n\n\n[ICD9CM]\n784.0 Headache\n786.4 Abnormal sputum");
    EXPECT_EQ(Report("<%{VEXA_DATA_ICD9CM}=ALL%>"), "");
    EXPECT_EQ(Report("<%{VEXA_PARAM_INCLUDE_ICD9CM_CODES}=1%><%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=0%>"
                     "<%{VEXA_DATA_ICD9CM}=heading%>"),
              "\n\n[ICD9CM]");
    EXPECT_EQ(Report("<%{VEXA_DATA_ICD9CM}=HEADING%>"), "");
}

}  // namespace

namespace {

using namespace report_test;

// The sample screening answered and reported in each engine language: the
// complaint as the patient typed it comes out as typed, in the report's own
// sentences of that language. The sample knowledge base carries US English
// and Swedish; the interview runs in the report's language where it has it.
TEST(SampleLanguageReportTest, EveryEngineLanguageReportsTheTypedAnswersInItsOwnTexts)
{
    ASSERT_EQ(InitializeSampleEngine(), 0);
    vexa::FakeClock clock{kScreeningTime, 0};
    vexa::ScopedClock scopedClock{clock};
    struct Case {
        const char* language;
        uint16_t wLangId;
        bool bInKnowledgeBase;
        const char* typed;      // what the patient typed for the complaint
        const char* reason;     // the reason-for-visit sentence around it
        const char* responses;  // the questions-and-answers heading
        const char* skipped;    // the label of a skipped question
    } const cases[] = {
        {"en-US", 0x0409, true, "throbbing headache", "Reason for visit: \"throbbing headache\".",
         "Questions and Responses", "Skipped"},
        {"en-GB", 0x0809, false, "splitting headache", "Reason for visit: \"splitting headache\".",
         "Questions and Responses", "Skipped"},
        {"sv-SE", 0x041D, true, "dunkande huvudvärk", "Sökorsak: \"dunkande huvudvärk\".", "Frågor och svar",
         "Överhoppade"},
        {"nb-NO", 0x0414, false, "bankende hodepine på høyre side",
         "Årsak til søk: \"bankende hodepine på høyre side\".", "Spørsmål og svar", "Forbigåtte"},
        {"cs-CZ", 0x0405, false, "pulzující bolest hlavy", "Důvod konzultace: \"pulzující bolest hlavy\".",
         "Otázky a odpovědi", "Přeskočeno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Patient patient;
        patient.complaints = {{2001, c.typed, "Headache"}, {2002, "cough", "Cough"}};
        patient.wLangId = c.wLangId;
        const QHSESSION h = RunSampleScreening(patient);
        int32_t erc = -1;
        EXPECT_EQ(QSetLanguage(h, c.wLangId, &erc) != 0, c.bInKnowledgeBase) << erc;
        const std::string tmpl = std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_PARAM_LANGUAGE}=") +
                                 c.language +
                                 "%><%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        for (const char* expected : {c.reason, c.responses, c.skipped})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        QLogoff(h, &erc);
    }
}

// Findings that share a lead-in ("Sputum | yellow or green", "Sputum | with
// blood") are one finding with their tails joined, in each terminology.
TEST(SampleLeadInReportTest, FindingsWithOneLeadInShareItWithTheirTailsJoined)
{
    ASSERT_EQ(InitializeSampleEngine(), 0);
    vexa::FakeClock clock{kScreeningTime, 0};
    vexa::ScopedClock scopedClock{clock};
    Patient patient;
    patient.changedAnswers[2212] = Yes;  // she has also seen blood in the mucus
    const QHSESSION h = RunSampleScreening(patient);
    struct Case {
        const char* terminology;
        const char* expected;
    } const cases[] = {
        {"HVDOCTOR", "Patient reported: Cough. Productive cough. Sputum yellow or green and with blood. "},
        {"HVPATIENT", "Patient reported: Cough. Coughing up mucus. Mucus yellow or green and with blood. "},
        // The abbreviations carry no lead-in: two findings.
        {"HV_ABBR_DOCTOR", "Patient reported: COUGH. PRODCOUGH. SPUTUM COL. HAEMOPTYSIS. "},
        {"HVDOCTOR%><%{VEXA_PARAM_LANGUAGE}=sv-SE",
         "Hon rapporterade: Hosta. Produktiv hosta. Sputum gult eller grönt och med blod. "},
        {"HVDOCTOR%><%{VEXA_PARAM_LANGUAGE}=nb-NO",
         "Hun rapporterte: Cough. Productive cough. Sputum yellow or green og with blood. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminology);
        const std::string tmpl = std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_PARAM_TERMINOLOGY}=") +
                                 c.terminology + "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        int32_t erc = -1;
        const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
    int32_t erc = -1;
    QLogoff(h, &erc);
}

// The medication form of a form-showing client: the typed fields go into
// the codes of the report's language (the sample words them in US English
// and Swedish), and a language without codes of its own keeps the US ones.
TEST(SampleFormReportTest, TheTypedMedicineIsWordedInTheReportLanguage)
{
    ASSERT_EQ(InitializeSampleEngine(), 0);
    vexa::FakeClock clock{kScreeningTime, 0};
    vexa::ScopedClock scopedClock{clock};
    Patient patient;
    patient.bFormClient = true;
    const QHSESSION h = RunSampleScreening(patient);
    struct Case {
        const char* settings;
        const char* expected;
    } const cases[] = {
        {"",
         "\nHistory of: Takes a medicine regularly. Asks for the next appointment on 03/23/2026. Would like to see "
         "Dr. Hallberg at the next appointment. Takes Sumatriptan regularly. Dose of the regular medicine: 50 mg. "
         "Takes the regular medicine at the start of a headache. \n"},
        {"<%{VEXA_PARAM_LANGUAGE}=sv-SE%>",
         "\nHistoria av: Tar ett läkemedel regelbundet. Önskar nästa besök den 03/23/2026. Vill träffa Dr. Hallberg "
         "vid nästa besök. Tar Sumatriptan regelbundet. Dos av det regelbundna läkemedlet: 50 mg. Tar det "
         "regelbundna läkemedlet at the start of a headache. \n"},
        {"<%{VEXA_PARAM_LANGUAGE}=sv-SE%><%{VEXA_PARAM_TERMINOLOGY}=HVPATIENT%>",
         "\nHistoria av: tar ett läkemedel regelbundet. nästa besök 03/23/2026. träffa Dr. Hallberg. tar Sumatriptan "
         "regelbundet. dos 50 mg. tas at the start of a headache. \n"},
        {"<%{VEXA_PARAM_LANGUAGE}=sv-SE%><%{VEXA_PARAM_TERMINOLOGY}=HV_ABBR_DOCTOR%>",
         "\nHistoria av: REG LÄKEM. NÄSTA 03/23/2026. TRÄFFA Dr. Hallberg. LÄKEM Sumatriptan. DOS 50 mg. FREKV at "
         "the start of a headache. \n"},
        {"<%{VEXA_PARAM_LANGUAGE}=nb-NO%>",
         "\nHistorie av: Takes a medicine regularly. Asks for the next appointment on 03/23/2026. Would like to see "
         "Dr. Hallberg at the next appointment. Takes Sumatriptan regularly. Dose of the regular medicine: 50 mg. "
         "Takes the regular medicine at the start of a headache. \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string tmpl =
            std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%>") + c.settings + "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        int32_t erc = -1;
        const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
    int32_t erc = -1;
    QLogoff(h, &erc);
}

// The category headings of a text report in order ("[Title]" and "[.Title]"
// lines), without the complaints' own headings ("#1. ...") and the chief
// complaint's label that comes first.
std::vector<std::string> CategoryHeadings(const std::string& text)
{
    std::vector<std::string> headings;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        if (line.empty() || line[0] != '[')
            continue;
        const size_t close = line.find(']');
        if (close == std::string::npos)
            continue;
        std::string title = line.substr(1, close - 1);
        title.erase(0, title.find_first_not_of('.'));
        if (!title.empty() && title[0] != '#')
            headings.push_back(title);
    }
    if (!headings.empty())
        headings.erase(headings.begin());
    return headings;
}

// Every category heading of the sample's report in each engine language is
// the title of that category in the language, as the knowledge base carries
// it: the engine's numbered title tables belong to other categories of the
// same ids (the sample's history of present illness has the id another
// knowledge base gives urinary symptoms).
TEST(SampleLanguageReportTest, EveryHeadingNamesItsOwnCategoryInEachLanguage)
{
    ASSERT_EQ(InitializeSampleEngine(), 0);
    vexa::FakeClock clock{kScreeningTime, 0};
    vexa::ScopedClock scopedClock{clock};
    struct Title {
        const char* english;
        const char* swedish;
        const char* norwegian;
        const char* czech;
    };
    // Every category of the sample (data/kb/base.json).
    const Title titles[] = {
        {"All categories", "Alla kategorier", "Alle kategorier", "Všechny kategorie"},
        {"History of present illness", "Aktuell sjukdomshistoria", "Aktuell sykehistorie", "Nynější onemocnění"},
        {"Onset and duration", "Debut och varaktighet", "Debut og varighet", "Začátek a trvání obtíží"},
        {"Severity", "Svårighetsgrad", "Alvorlighetsgrad", "Intenzita obtíží"},
        {"Review of systems", "Systemöversikt", "Systemgjennomgang", "Přehled orgánových systémů"},
        {"Neurological", "Nervsystemet", "Nervesystemet", "Nervový systém"},
        {"Respiratory", "Andningsorgan", "Luftveier", "Dýchací systém"},
        {"Cardiovascular", "Hjärta och kärl", "Hjerte og kar", "Srdce a cévy"},
        {"Gastrointestinal", "Mage och tarm", "Mage og tarm", "Trávicí systém"},
        {"Musculoskeletal", "Rörelseorganen", "Muskel- og skjelettsystemet", "Pohybový aparát"},
        {"Ear, nose and throat", "Öron, näsa och hals", "Øre, nese og hals", "Uši, nos a hrdlo"},
        {"Mood", "Stämningsläge", "Stemningsleie", "Nálada"},
        {"Past, family and social history", "Tidigare sjukdomar, släktanamnes och social anamnes",
         "Tidligere sykdommer, familieanamnese og sosial anamnese", "Osobní, rodinná a sociální anamnéza"},
        {"Past history", "Tidigare sjukdomar", "Tidligere sykdommer", "Osobní anamnéza"},
        {"Family history", "Släktanamnes", "Familieanamnese", "Rodinná anamnéza"},
        {"Social history", "Social anamnes", "Sosial anamnese", "Sociální anamnéza"},
        {"Miscellaneous", "Övrigt", "Diverse", "Ostatní"},
    };
    auto translate = [&](const std::string& english, int column) -> std::string {
        for (const Title& t : titles)
            if (english == t.english)
                return column == 0 ? t.english : column == 1 ? t.swedish : column == 2 ? t.norwegian : t.czech;
        ADD_FAILURE() << "not a category of the sample: " << english;
        return english;
    };
    auto report = [&](const char* language, uint16_t wLangId) {
        Patient patient;
        patient.wLangId = wLangId;
        const QHSESSION h = RunSampleScreening(patient);
        const std::string tmpl = std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_PARAM_LANGUAGE}=") +
                                 language + "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        int32_t erc = -1;
        const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        QLogoff(h, &erc);
        return text;
    };
    const std::vector<std::string> english = CategoryHeadings(report("en-US", 0x0409));
    // The sample's report has headings at both levels of the tree.
    ASSERT_GE(english.size(), 6U);
    const struct {
        const char* language;
        uint16_t wLangId;
        int column;
    } languages[] = {
        {"en-US", 0x0409, 0}, {"en-GB", 0x0809, 0}, {"sv-SE", 0x041D, 1}, {"nb-NO", 0x0414, 2}, {"cs-CZ", 0x0405, 3}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        std::vector<std::string> expected;
        for (const std::string& e : english)
            expected.push_back(translate(e, l.column));
        const std::string text = report(l.language, l.wLangId);
        EXPECT_EQ(CategoryHeadings(text), expected) << text;
    }
}

}  // namespace
