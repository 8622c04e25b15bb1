// The interview logs "log", "log2" and "JsonLog" on a small screening whose
// items were stored out of answering order: each item line column by
// column, the header lines, the empty interview, and the JSON log read back
// through jq.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"

namespace {

using namespace report_test;

// One answered item: its sequence and its expected "log" and "log2" lines.
struct LogRow {
    int32_t nSequence;
    // The row as the "log" type writes it: 23 tab-separated columns in the order of kLogHeader,
    // with no trailing newline.
    std::string logLine;
    // The row as "log2" writes it: 18 columns in the order of kLog2Header, starting with the
    // version 3; the category column holds the category's last name text, so "Social history" in
    // "log" becomes "Social_History" here.
    std::string log2Line;
};

// Stored as q1..q6, answered in the order q2, q4, q1, q5, q3, q6.
const std::vector<LogRow> kLogRows = {
    {1,
     "1\t1\t2\t2\tQuestion 2?\t0\t1\tYes\t1\t111\tNeurological\t1002\tPresent for a "
     "week\t\t\t-1\t101\tmodifier\t0\t-1\t\t-1\t",
     "3\t1\t1\t\t2\t2\tQuestion 2?\t0\t1\tYes\t1\t111\tNeurological\t1002\tPresent for a week\t101\tmodifier\t0"},
    {2, "2\t1\t4\t4\tQuestion 4?\t0\t1\tYes\t1\t112\tRespiratory\t1004\tProductive cough\t\t\t-1\t-1\t\t0\t-1\t\t-1\t",
     "3\t2\t1\t\t4\t4\tQuestion 4?\t0\t1\tYes\t1\t112\tRespiratory\t1004\tProductive cough\t-1\t\t0"},
    {3, "3\t1\t1\t1\tQuestion 1?\t0\t1\tYes\t1\t111\tNeurological\t1001\tHeadache\t\t\t-1\t-1\t\t0\t-1\t\t-1\t",
     "3\t3\t1\t\t1\t1\tQuestion 1?\t0\t1\tYes\t1\t111\tNeurological\t1001\tHeadache\t-1\t\t0"},
    {4, "4\t1\t5\t5\tQuestion 5?\t0\t2\tNo\t2\t140\tSocial history\t1005\tTobacco smoker\t\t\t-1\t-1\t\t0\t-1\t\t-1\t",
     "3\t4\t1\t\t5\t5\tQuestion 5?\t0\t2\tNo\t2\t140\tSocial_History\t1005\tTobacco smoker\t-1\t\t0"},
    {5, "5\t1\t3\t3\tQuestion 3?\t0\t2\tNo\t2\t111\tNeurological\t1003\tNeck stiffness\t\t\t-1\t-1\t\t0\t-1\t\t-1\t",
     "3\t5\t1\t\t3\t3\tQuestion 3?\t0\t2\tNo\t2\t111\tNeurological\t1003\tNeck stiffness\t-1\t\t0"},
    // A scale item with every code; its question holds a CR LF and a lone
    // CR: "log" writes them as they are, "log2" keeps the item on one line.
    {6,
     "6\t1\t6\t6\tFirst line\r\nsecond\rline\t0\t1\tYes\t1\t101\tOnset\t1006\tOnset noted\t784.0\tHeadache, "
     "unspecified\t12345\t-1\t\t1\t41\tHA\t2\tThrobbing",
     "3\t6\t1\t\t6\t6\tFirst line<br>secondline\t0\t1\tYes\t1\t101\tOnset\t1006\tOnset noted\t-1\t\t1"},
};

// Column names of the "log" item header; the large-interview test counts 23 columns per line
// against it.
const char* const kLogHeader =
    "Sequence\tQSet\tidThreadedQuestion\tidQuestion\tQuestion\tControl\tidAnswer\tAnswer\tAnswer Category\t"
    "idDocCategory\tDocCategory\tidHVCode\tHVCode\tidICD9CM\tICD9CM\tMedcin\tidSymptomModifier\tSymptomModifier\t"
    "Scale\tidA4ComplaintCode\tA4ComplaintCode\tidA4DetailCode\tA4DetailCode";
// Column names of the "log2" item header, 18 in all; "log2" drops the ICD-9-CM, Medcin and A4
// columns that "log" has.
const char* const kLog2Header =
    "Version\tSequence\tidQSet\tQSet\tidThreadedQuestion\tidQuestion\tQuestion\tControl\tidAnswer\tAnswer\t"
    "Answer Category\tidDocCategory\tDocCategory\tidHVCode\tHVCode\tidSymptomModifier\tSymptomModifier\tScale";

// Builds the six answers of kLogRows: the five stored items get new sequences, and a scale item
// carrying every code is added with sequence 6.
CqScreeningData LoggedScreening()
{
    CqScreeningData data = WomanWithTwoComplaints();
    // Item i gets sequences[i], so q1 becomes 3, q2 1, q3 5, q4 2 and q5 4, which gives the
    // answering order q2, q4, q1, q5, q3 the logs must follow.
    const int32_t sequences[] = {3, 1, 5, 2, 4};
    for (int32_t i = 0; i < 5; ++i)
        data.Results().GetResultItems().GetAt(i)->SetSequence(sequences[i]);
    CqQSetCategory onset = MakeCategory(101, 100, 2, "Onset", "ONSET", "Onset", true);
    CqResultItem* pScale = MakeItem(6, 1, "Onset noted", onset, -1, 6, "First line\r\nsecond\rline");
    pScale->SetScale(true);
    CqICD9CMCode icd;
    icd.Set(7, "784.0", "Headache, unspecified");
    pScale->SetICD9CMCode(icd);
    CqMedcinCode medcin;
    medcin.SetId(12345);
    pScale->SetMedcinCode(medcin);
    CqA4ComplaintCode a4Complaint;
    a4Complaint.Set(41, "HA", -1, -1);
    pScale->SetA4ComplaintCode(a4Complaint);
    CqA4DetailCode a4Detail;
    // The log's idA4DetailCode column shows 2, the second argument here, next to "Throbbing"; the
    // complaint code shows as 41 and "HA".
    a4Detail.Set(9, 2, "Throbbing");
    pScale->SetA4DetailCode(a4Detail);
    data.Results().AddResultItem(pScale);
    return data;
}

// A patient without answers, categories or complaints.
CqScreeningData EmptyScreening()
{
    // Keeps the patient and interview data of the woman, so the header lines of "log2" and the
    // JSON log are still written.
    CqScreeningData data = WomanWithTwoComplaints();
    data.Results().RemoveResultItemsFrom(0);
    data.Categories().SetQSetCategories({});
    std::vector<CqComplaint> none;
    data.SetComplaints(&none);
    return data;
}

// Runs the whole report path in the order it needs: template, then screening data, then
// CreateReport, then GetReport.
std::string WriteLogReport(const std::string& outputType, const CqScreeningData& data)
{
    CqReportTemplate tmpl;
    tmpl.SetText("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + outputType + "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>");
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.SetScreeningData(data);
    report.CreateReport();
    return report.GetReport();
}

class ReportLogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMarkerFormat(); }

    // A fixed clock makes the "Created" stamp of "log2" and the JSON log come out as 03/09/2026
    // 16:45:07.
    vexa::FakeClock m_clock{COleDateTime(2026, 3, 9, 16, 45, 7)};
    // Declared after m_clock because members are built in declaration order and the scoped clock
    // takes m_clock while it is built.
    vexa::ScopedClock m_scopedClock{m_clock};
};

TEST_F(ReportLogTest, LogHasTheHeaderAndOneLinePerItemInAnsweringOrder)
{
    std::string expected = std::string(kLogHeader) + "\n";
    for (const LogRow& row : kLogRows)
        expected += row.logLine + "\n";
    const std::string text = WriteLogReport("log", LoggedScreening());
    EXPECT_EQ(text, expected);
    // The CR LF inside a question splits that item's line.
    EXPECT_EQ(vexa::Split(text, '\n').size(), kLogRows.size() + 3);
}

TEST_F(ReportLogTest, Log2HasTheInterviewHeaderTheDetailLevelsAndTheItemLines)
{
    const CqScreeningData data = LoggedScreening();
    std::string expected = "Version\tID\tCreated\tDOB\tAge\tGender\tInterview Date\tComplaints\n";
    // The created stamp is the fake clock's time, while the interview date comes from the
    // screening; the count 6 matches QuestionsDoneCount in the JSON log and is 0 without answers.
    expected += "3\t" + data.People().GetPatientGuid() + "\t03/09/2026 16:45:07\t06/15/1981\t" +
                std::to_string(data.People().GetPatientAgeDays()) +
                "\tfemale\t03/09/2026 14:05:00\t6\theadache, cough\t\n";
    // One column per category and one line of detail levels, 1 for each category here, led by the
    // version 2.
    expected += "Version\tROOT\tHPI\tOnset\tROS\tNeurological\tRespiratory\tHistory\tSocial_History\n";
    expected += "2\t1\t1\t1\t1\t1\t1\t1\t1\n";
    expected += std::string(kLog2Header) + "\n";
    for (const LogRow& row : kLogRows)
        expected += row.log2Line + "\n";
    EXPECT_EQ(WriteLogReport("log2", data), expected);
}

// A category's key prefix is put in front of its name, and a detail level set on it is written as
// given.
TEST_F(ReportLogTest, Log2ListsEachCategorysOwnDetailLevel)
{
    CqScreeningData data = EmptyScreening();
    CqQSetCategory low = MakeCategory(111, 110, 2, "Neurological", "NEUROLOGICAL", "Neurological");
    low.SetKeyPrefix("ROS.");
    CqQSetCategory high = MakeCategory(112, 110, 2, "Respiratory", "RESPIRATORY", "Respiratory");
    high.SetDetailLevel(10);
    data.Categories().SetQSetCategories({low, high});
    const std::vector<std::string> lines = vexa::Split(WriteLogReport("log2", data), '\n');
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Version\tROS.Neurological\tRespiratory");
    EXPECT_EQ(lines[3], "2\t1\t10");
}

TEST_F(ReportLogTest, AnInterviewWithoutAnswers)
{
    const CqScreeningData data = EmptyScreening();
    // "log" writes nothing at all for an interview without answers, not even its header.
    EXPECT_EQ(WriteLogReport("log", data), "");
    // "log2" still writes the interview lines, with a count of 0 and no complaints, and a detail
    // block holding only the version; the item header is left out.
    EXPECT_EQ(WriteLogReport("log2", data), "Version\tID\tCreated\tDOB\tAge\tGender\tInterview Date\tComplaints\n3\t" +
                                                data.People().GetPatientGuid() + "\t03/09/2026 16:45:07\t06/15/1981\t" +
                                                std::to_string(data.People().GetPatientAgeDays()) +
                                                "\tfemale\t03/09/2026 14:05:00\t0\t\t\nVersion\n2\n");
}

// 500 items of every kind (scale items, symptom modifiers, empty texts,
// stored in reverse order): every line keeps its column count.
TEST_F(ReportLogTest, EveryLineOfALargeInterviewHasItsColumns)
{
    CqScreeningData data = EmptyScreening();
    const CqQSetCategory categories[] = {MakeCategory(111, 110, 2, "Neurological", "NEUROLOGICAL", "Neurological"),
                                         MakeCategory(140, 100, 2, "Social history", "SOCIAL", "Social_History"),
                                         MakeCategory(101, 100, 2, "Onset", "ONSET", "Onset", true)};
    data.Categories().SetQSetCategories({categories[0], categories[1], categories[2]});
    // For each i the category and its answer follow i % 3 (answer 2 on multiples of 3), multiples
    // of 7 get an empty text, multiples of 5 a symptom modifier 100 + i, multiples of 11 are scale
    // items; the sixth argument i is the sequence.
    for (int32_t i = 500; i >= 1; --i) {
        CqResultItem* pItem =
            MakeItem(i, i % 3 == 0 ? 2 : 1, i % 7 == 0 ? std::string() : "finding " + std::to_string(i),
                     categories[i % 3], i % 5 == 0 ? 100 + i : -1, i);
        pItem->SetScale(i % 11 == 0);
        // Added in reverse, from 500 down to 1, so the logs must sort by sequence before writing.
        data.Results().GetResultItems().Add(pItem);
    }
    struct Case {
        const char* type;
        size_t nColumns;
        size_t nHeaderLines;  // before the item header
    };
    // "log" has no lines above its item header; "log2" has four: interview header, interview
    // values, detail header and detail values.
    const Case cases[] = {{"log", 23, 0}, {"log2", 18, 4}};
    for (const Case& c : cases) {
        const std::string text = WriteLogReport(c.type, data);
        ASSERT_FALSE(text.empty()) << c.type;
        EXPECT_EQ(text.back(), '\n') << c.type;
        std::vector<std::string> lines = vexa::Split(text, '\n');
        // Split leaves an empty last piece after the final newline, which is dropped before
        // counting.
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        ASSERT_EQ(lines.size(), c.nHeaderLines + 1 + 500) << c.type;
        for (size_t i = c.nHeaderLines; i < lines.size(); ++i)
            EXPECT_EQ(vexa::Split(lines[i], '\t').size(), c.nColumns) << c.type << " line " << i << ": " << lines[i];
        // The first item line must be sequence 1: column 0 in "log", column 1 in "log2" after the
        // version.
        EXPECT_EQ(vexa::Split(lines[c.nHeaderLines + 1], '\t')[c.nHeaderLines == 0 ? 0 : 1], "1") << c.type;
    }
}

// The woman's screening with one more item whose every text (the complaint,
// the answer, the finding a typed value is filled into, the category, the
// codes, the modifier) is the given one.
CqScreeningData ScreeningWithTexts(const std::string& text)
{
    // Gives every text of the extra item the same value, so one input exercises each text column
    // of both logs at once.
    CqScreeningData data = WomanWithTwoComplaints(text);
    const CqQSetCategory category = MakeCategory(101, 100, 2, text, "ONSET", text, true);
    std::vector<CqQSetCategory> categories = data.Categories().GetQSetCategories();
    categories.push_back(category);
    data.Categories().SetQSetCategories(categories);
    CqResultItem* pItem = MakeItem(6, 1, text, category, -1, 6);
    CqAnswer answer;
    answer.Set(1, CqAnswer::catPositive, text);
    pItem->SetOriginalAnswer(&answer);
    pItem->SetAnswer(&answer);
    pItem->SetSymptomModifier(CqSymptomModifier(101, 101, text));
    CqICD9CMCode icd;
    icd.Set(7, text, text);
    pItem->SetICD9CMCode(icd);
    CqA4ComplaintCode a4Complaint;
    a4Complaint.Set(41, text, -1, -1);
    pItem->SetA4ComplaintCode(a4Complaint);
    CqA4DetailCode a4Detail;
    a4Detail.Set(9, 2, text);
    pItem->SetA4DetailCode(a4Detail);
    data.Results().AddResultItem(pItem);
    return data;
}

// A TAB or line break in a text (what the patient typed) neither adds a
// column nor starts a line: it stands as a blank, and every line keeps the
// columns it has for a plain text.
TEST_F(ReportLogTest, TypedTabsAndLineBreaksStayInsideTheirColumn)
{
    // A TAB turns into one blank and the CR LF into two, which is why the shown text has two
    // blanks before "since".
    const std::string typed = "sudden\theadache\r\nsince monday";
    const std::string shown = "sudden headache  since monday";
    const CqScreeningData typedData = ScreeningWithTexts(typed);
    const CqScreeningData plainData = ScreeningWithTexts(shown);
    for (const char* type : {"log", "log2"}) {
        const std::string text = WriteLogReport(type, typedData);
        // Each screening has its own patient GUID in the "log2" header, so the plain text takes
        // the typed screening's GUID before the two are compared.
        const std::string plain = vexa::ReplaceAll(WriteLogReport(type, plainData), plainData.People().GetPatientGuid(),
                                                   typedData.People().GetPatientGuid());
        EXPECT_EQ(text, plain) << type;
        EXPECT_NE(plain.find(shown), std::string::npos) << type;
    }
}

TEST_F(ReportLogTest, OutputTypesAreMatchedWithoutRegardToCase)
{
    const CqScreeningData data = LoggedScreening();
    EXPECT_EQ(WriteLogReport("LOG", data), WriteLogReport("log", data));
    EXPECT_EQ(WriteLogReport("Log2", data), WriteLogReport("log2", data));
    EXPECT_EQ(WriteLogReport("jsonlog", data), WriteLogReport("JsonLog", data));
    // rfind with position 0 only matches at the start, so this checks that "LOG2" begins with the
    // "log2" interview header.
    EXPECT_EQ(WriteLogReport("LOG2", data).rfind("Version\tID\t", 0), 0u);
}

TEST_F(ReportLogTest, SavedLogsHavePlatformLineEndsAndAnEmptyLogIsAnEmptyFile)
{
    // A folder per process id keeps parallel runs from writing over each other's file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexa-log-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const struct {
        const char* outputType;
        CqScreeningData data;
        std::string expected;
    } cases[] = {
        {"log", EmptyScreening(), ""},
        {"log", LoggedScreening(), std::string(kLogHeader) + "\r\n" + kLogRows[0].logLine + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CqReportTemplate tmpl;
        // The template holds only the output type; the saved log still carries its header and item
        // lines.
        tmpl.SetText(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + c.outputType + "%>");
        CqReport report;
        report.SetReportTemplate(tmpl);
        report.SetScreeningData(c.data);
        report.CreateReport();
        const std::filesystem::path path = folder / "interview.log";
        CqStatus status;
        ASSERT_TRUE(report.SaveReport(path.string(), status)) << status.GetErc();
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The saved file uses CR LF line ends; only the header and the first item line are
        // compared, as a prefix.
        EXPECT_EQ(bytes.substr(0, c.expected.size()), c.expected);
        // An empty log gives a file of zero bytes, and a log with items never does.
        EXPECT_EQ(bytes.empty(), c.expected.empty());
    }
    std::filesystem::remove_all(folder);
}

TEST(CompareResultItemsBySequenceTest, OrdersBySequenceNumber)
{
    CqResultItem a, b;
    const struct {
        int32_t a, b;
        int expected;
    } cases[] = {{1, 2, -1}, {2, 1, 1}, {5, 5, 0}, {-1, 0, -1}};
    for (const auto& c : cases) {
        a.SetSequence(c.a);
        b.SetSequence(c.b);
        EXPECT_EQ(CompareResultItemsBySequence(a, b), c.expected) << c.a << " vs " << c.b;
    }
}

// --- the JSON log, read by jq -------------------------------------------------------------

class JsonLogTest : public ReportLogTest {
protected:
    void SetUp() override
    {
        // Tests that need jq are skipped, not failed, where it is missing from the PATH.
        if (std::system("jq --version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "jq is not installed";
        // The pid and the test name give each test its own file, so tests and parallel runs do not
        // share one.
        m_path = std::filesystem::temp_directory_path() /
                 ("vexa-jsonlog-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload does not throw, so cleanup also passes when no file was written,
        // for example after a skip.
        std::filesystem::remove(m_path, ec);
    }

    // Writes the log and gives what jq's filter makes of it (compact).
    void Write(const CqScreeningData& data)
    {
        // The temporary stream is flushed and closed at the end of the statement, before jq reads
        // the file.
        std::ofstream(m_path, std::ios::binary) << WriteLogReport("JsonLog", data);
    }
    std::string Jq(const std::string& filter) const
    {
        // -e makes jq exit non-zero on a false or null result, -c prints compactly, and 2>&1 puts
        // jq's errors into the compared text; the filter sits in single quotes, so it must not
        // contain one.
        const std::string command = "jq -e -c '" + filter + "' '" + m_path.string() + "' 2>&1";
        // pclose as the deleter closes the pipe on every return; a failed popen gives a null pipe
        // and an empty result.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        std::string out;
        char buf[4096];
        size_t n = 0;
        while (pipe && (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0)
            out.append(buf, n);
        // jq ends its output with a newline, which is trimmed so results compare as bare JSON.
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    std::filesystem::path m_path;
};

// Adds to the logged screening a complaint with a report name, an empty complaint, two scales, two
// session properties, one encounter template, settings and a patient bias.
CqScreeningData JsonLoggedScreening()
{
    CqScreeningData data = LoggedScreening();
    CqComplaint named;
    named.SetName("Dizziness");
    named.SetReportName("Dizziness and balance");
    std::vector<CqComplaint> complaints = data.GetComplaints();
    complaints.push_back(named);
    complaints.push_back(CqComplaint());  // neither text nor name: left out
    data.SetComplaints(&complaints);
    CqScale phq, gad;
    phq.SetId(31);
    phq.SetTexts("Mood questionnaire", "", "");
    gad.SetId(32);
    gad.SetTexts("Worry questionnaire", "", "");
    data.Derived().SetScales({phq, gad});
    // The value holds quotes and a backslash to check JSON escaping on the way out.
    data.SetStringProperty("Visit-Reason", "said \"dizzy\" \\ twice");
    data.SetStringProperty("Patient-Height", "70");
    data.Kelvara().AddKelvaraEncounter("Adult visit", "headache", false);
    CqEncounterSettings settings;
    settings.SetCulture("en-US");
    settings.SetNamespace(CqQSetNamespace("Root1", "Clinic", "", "North"));
    data.Encounter().SetEncounterSettings(settings);
    data.Encounter().SetPatientBias(-60);
    return data;
}

TEST_F(JsonLogTest, RootMembersInOrderWithTheInterviewValues)
{
    const CqScreeningData data = JsonLoggedScreening();
    Write(data);
    // keys_unsorted keeps the members in the order they were written: 17 of them, with ResultItems
    // last.
    EXPECT_EQ(Jq("keys_unsorted"),
              "[\"Version\",\"EncounterId\",\"Created\",\"InterviewStartTimeAsOffset\",\"InterviewStartTimeUtc\","
              "\"PatientDob\",\"PatientAgeInDays\",\"PatientSex\",\"QuestionsDoneCount\",\"PatientTimezoneBias\","
              "\"VexaTimezoneBias\",\"EncounterSettings\",\"Questionnaires\",\"SessionProperties\",\"Scales\","
              "\"KelvaraTemplates\",\"ResultItems\"]");
    EXPECT_EQ(Jq("[.Version, .Created, .PatientDob, .PatientSex, .QuestionsDoneCount]"),
              "[2,\"03/09/2026 16:45:07\",\"06/15/1981\",\"female\",6]");
    // PatientTimezoneBias comes back as the -60 set with SetPatientBias.
    EXPECT_EQ(Jq("[.EncounterId, .InterviewStartTimeAsOffset, .InterviewStartTimeUtc, .PatientAgeInDays, "
                 ".PatientTimezoneBias, .VexaTimezoneBias]"),
              "[\"" + data.People().GetPatientGuid() + "\",\"" + data.Encounter().GetStartTimeWithOffset() + "\",\"" +
                  data.Encounter().GetStartStamp() + "\"," + std::to_string(data.People().GetPatientAgeDays()) +
                  ",-60," + std::to_string(data.Encounter().GetEngineTimezoneBias()) + "]");
    // The four namespace parts given fill Root, Company, Organization and Location in that order;
    // Department, Group and Provider stay empty.
    EXPECT_EQ(Jq(".EncounterSettings"),
              "{\"QuestionFormModeOn\":false,\"QuestionFormConvertGridsToGroupsOn\":false,\"CultureName\":\"en-US\","
              "\"Namespace\":{\"Root\":\"Root1\",\"Company\":\"Clinic\",\"Organization\":\"\",\"Location\":\"North\","
              "\"Department\":\"\",\"Group\":\"\",\"Provider\":\"\"}}");
}

TEST_F(JsonLogTest, ListsOfComplaintsPropertiesScalesAndTemplates)
{
    Write(JsonLoggedScreening());
    // A complaint gets ReportName only when it has one, and the complaint with neither text nor
    // name is missing.
    EXPECT_EQ(Jq(".Questionnaires"),
              "[{\"Name\":\"headache\"},{\"Name\":\"cough\"},"
              "{\"Name\":\"Dizziness\",\"ReportName\":\"Dizziness and balance\"}]");
    // Quotes and backslashes in a value come back as they were given; the
    // properties stand in the order they were first set.
    EXPECT_EQ(Jq(".SessionProperties"),
              "[{\"Key\":\"Visit-Reason\",\"Value\":\"said \\\"dizzy\\\" \\\\ twice\"},"
              "{\"Key\":\"Patient-Height\",\"Value\":\"70\"}]");
    EXPECT_EQ(Jq(".Scales"),
              "[{\"ScaleId\":31,\"ScaleTitle\":\"Mood questionnaire\"},"
              "{\"ScaleId\":32,\"ScaleTitle\":\"Worry questionnaire\"}]");
    EXPECT_EQ(Jq(".KelvaraTemplates"), "[{\"TemplateName\":\"Adult visit\"}]");
}

TEST_F(JsonLogTest, ResultItemsInAnsweringOrder)
{
    Write(JsonLoggedScreening());
    // Items come in sequence order, as in the text logs; only the first carries a symptom
    // modifier, 101.
    EXPECT_EQ(Jq("[.ResultItems[] | [.SequenceNumber, .QuestionId, .AnswerCategoryId, .DocCategoryId, .HvCodeId, "
                 ".SymptomModifierId, .ScaleQuestion]]"),
              "[[1,2,1,111,1002,101,false],[2,4,1,112,1004,-1,false],[3,1,1,111,1001,-1,false],"
              "[4,5,2,140,1005,-1,false],[5,3,2,111,1003,-1,false],[6,6,1,101,1006,-1,true]]");
    // Unlike "log2", the JSON keeps the CR LF and the lone CR, as JSON escapes; each item has 12
    // members.
    EXPECT_EQ(Jq(".ResultItems[5]"),
              "{\"SequenceNumber\":6,\"QSetId\":1,\"QuestionId\":6,\"ControlQuestion\":0,"
              "\"QuestionText\":\"First line\\r\\nsecond\\rline\",\"AnswerId\":1,\"AnswerText\":\"Yes\","
              "\"AnswerCategoryId\":1,\"DocCategoryId\":101,\"HvCodeId\":1006,\"SymptomModifierId\":-1,"
              "\"ScaleQuestion\":true}");
}

TEST_F(JsonLogTest, AnInterviewWithoutAnswersKeepsEveryMember)
{
    Write(EmptyScreening());
    // Empty lists stay as [] members, so the root still has its 17 keys.
    EXPECT_EQ(Jq("[.QuestionsDoneCount, .Questionnaires, .SessionProperties, .Scales, .KelvaraTemplates, "
                 ".ResultItems, (keys | length)]"),
              "[0,[],[],[],[],[],17]");
}

}  // namespace
