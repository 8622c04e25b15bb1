// The station's own reports of the sample screening: the text report and
// the RTF report against golden files (the RTF also read back by unrtf), the
// age phrase and complaint sentences of the RTF report, and the MEDCIN note
// through a recording note writer with its fallback report.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/StationTestSupport.h"
#include "common/TextEscape.h"
#include "platform/StringUtil.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/files/CxMedcinCtrl.h"
#include "station/files/CxScreeningOutputFileMedcin.h"
#include "station/files/CxScreeningOutputFileRTF.h"

namespace {

// Fills a category through Set with the caller's id, parent id, title, level and position, and
// with 10 and false fixed for every sample category.
CxQCategory ReportCategory(int32_t id, int32_t idParent, const std::string& title, int32_t level, int32_t position)
{
    CxQCategory c;
    c.Set(id, idParent, title, level, 10, false, position);
    return c;
}

// One result item of the sample screening. kind goes to the answer, bControl to the question's
// last argument and bScale to the result item's flag.
struct SampleItem {
    int32_t number;
    int32_t idCategory;
    const char* question;
    int32_t idAnswer;
    int32_t kind;
    const char* doctorText;
    const char* patientText;
    const char* medcin;
    const char* icd;
    const char* icdText;
    int32_t whoCode;
    const char* whoText;
    bool bControl = false;
    bool bScale = false;
};

// The sample screening: Ann Lee, a headache with a cough, history, family
// history, two organ systems, social history, one scale.
CxScreeningOutputFileRTF SampleScreening()
{
    // Top-level sections have level 1 and parent 0, and their subsections level 2 with the
    // section's id as parent. Headache (id 4) is the complaint's own category at level 0. No item
    // uses Skin (14), so the RTF check expects that category pruned.
    const std::vector<CxQCategory> categories = {ReportCategory(65, 0, "History of Present Illness", 1, 1),
                                                 ReportCategory(4, 0, "Headache", 0, 2),
                                                 ReportCategory(7, 0, "Past History", 1, 3),
                                                 ReportCategory(10, 7, "Past Medical History", 2, 4),
                                                 ReportCategory(9, 7, "Family History", 2, 5),
                                                 ReportCategory(1, 0, "Review of Systems", 1, 6),
                                                 ReportCategory(11, 1, "Constitutional", 2, 7),
                                                 ReportCategory(12, 1, "Respiratory", 2, 8),
                                                 ReportCategory(14, 1, "Skin", 2, 9),
                                                 ReportCategory(5, 0, "Other", 1, 10),
                                                 ReportCategory(13, 5, "Social History", 2, 11)};
    // Returns a copy of the category with that id, or a default category when none matches.
    auto category = [&](int32_t id) {
        for (const CxQCategory& c : categories)
            if (c.GetID() == id)
                return c;
        return CxQCategory();
    };
    // Fifteen answers chosen for the report checks. Item 3 has answer id -2 and no codes and shows
    // up under Skipped Questions, item 12 is a control question and item 13 has bScale set. Items
    // 6 and 7 name Mother and Father, and items 14 and 15 share ICD code 786.07, which the RTF
    // report prints once.
    const SampleItem items[] = {
        {1, 4, "Where is the headache?", 101, 1, "frontal headache", "headache at the front", "1001", "784.0",
         "Headache", 15, ""},
        {2, 4, "Does light bother you?", 102, 2, "photophobia", "light sensitivity", "1002", "0", "", 15, ""},
        {3, 4, "Is it worse when lying down?", -2, 6, "", "", "", "", "", 15, ""},
        {4, 10, "Do you have high blood pressure?", 201, 1, "hypertension", "high blood pressure", "2001", "401.9",
         "Essential hypertension", 15, ""},
        {5, 10, "Have you had asthma?", 202, 2, "asthma", "asthma", "2002", "", "", 15, ""},
        {6, 9, "Heart disease in the family?", 301, 1, "heart disease", "heart disease", "3001", "", "", 2, "Mother"},
        {7, 9, "Diabetes in the family?", 302, 1, "diabetes", "diabetes", "3002", "", "", 3, "Father"},
        {8, 11, "Have you felt tired?", 401, 1, "fatigue", "tiredness", "4001", "780.79", "Fatigue", 15, ""},
        {9, 11, "Have you had a fever?", 402, 2, "fever", "fever", "4002", "", "", 15, ""},
        {10, 12, "Have you had a cough?", 403, 7, "cough", "cough", "4003", "", "", 15, ""},
        {11, 13, "Do you smoke?", 501, 1, "smokes cigarettes", "smokes", "5001", "", "", 15, ""},
        {12, 13, "Are you answering for yourself?", 502, 1, "self", "self", "5002", "", "", 15, "", true},
        {13, 13, "Little interest in doing things?", 601, 1, "little interest in activities", "little interest", "6001",
         "", "", 15, "", false, true},
        {14, 12, "Any wheezing?", 404, 1, "wheezing", "wheezing", "4004", "786.07", "Wheezing", 15, ""},
        {15, 12, "Any wheezing at night?", 405, 1, "night wheezing", "wheezing at night", "4005", "786.07", "Wheezing",
         15, ""},
    };
    std::vector<CxResultItem> results;
    for (const SampleItem& s : items) {
        CxResultItem r;
        r.SetNumber(s.number);
        r.SetQCategory(category(s.idCategory));
        CxAnswer answer;
        answer.Set(s.idAnswer, 0, u"answer");
        answer.SetKind(s.kind);
        CxQuestion question;
        // The question id is ten times the item number, and its only answer is the one recorded as
        // the result.
        question.Set(s.number * 10, vexa::Utf8ToUtf16(s.question), {answer}, s.bControl);
        r.SetQuestion(question);
        r.SetAnswer(answer);
        CxHVDoctorCode doctor;
        // The code ids D<n> and P<n> keep each item's doctor and patient codes distinct.
        doctor.Set("D" + std::to_string(s.number), s.doctorText);
        CxHVPatientCode patient;
        patient.Set("P" + std::to_string(s.number), s.patientText);
        CxMedcinCode medcin;
        medcin.Set(s.medcin, "");
        CxICD9CMCode icd;
        icd.Set(s.icd, s.icdText);
        r.SetCodes(doctor, patient, medcin, icd);
        CxWho who;
        who.Set(s.whoCode, s.whoText);
        r.SetWho(who);
        r.SetFlag(s.bScale);
        results.push_back(r);
    }
    CxScreeningOutputFileRTF file;
    CxPatient patient;
    patient.SetName("Ann", "", "Lee");
    patient.SetGender(2);
    patient.SetDateOfBirth(1950, 3, 4);
    patient.SetScreeningDate(COleDateTime(2026, 1, 15, 9, 30, 5), 0);
    file.SetPatient(patient);
    // The first complaint's text becomes the chief complaint and the second an additional one. The
    // blank third is left out, since the RTF check expects only "cough at night" among the
    // additional complaints.
    CxComplaint headache, cough, blank;
    headache.Set(CxQSet(2001), category(4), "Headache", "headache");
    cough.Set(CxQSet(2002), category(12), "Cough", "cough at night");
    blank.Set(CxQSet(2003), category(11), "Fatigue", "");
    file.SetComplaints({headache, cough, blank});
    file.SetQCategories(categories);
    file.SetResultItems(results);
    CxScale scale;
    // The second argument, 7, falls in the 5 to 9 band of the three, so the RTF report shows "7 -
    // Mild".
    scale.Set(44, 7, "Mood check", "A neutral mood questionnaire.", "Nine items about the last two weeks.",
              {"Minimal", "Mild", "Moderate or more"}, {0, 5, 10}, {4, 9, 27});
    file.SetScales({scale});
    CxProviderEntry practice;
    practice.m_strName = "Hillside Practice";
    file.SetPractice(practice);
    // Version 4 is an older file version; MedcinFallsBackToTheStationReport shows that
    // MakeStationReportFile chooses differently once it is the current version.
    file.SetVersion(4);
    CxOptions options;
    // Starts from the preview formatting and turns on what the report checks need: skipped
    // questions, ICD codes, scale questions and the HPI, past history and review-of-systems
    // sections.
    CxReportFormattingOptions fmt = options.GetReportPreviewFormatting();
    fmt.SetSkippedQuestionsOutputOption(1);
    fmt.SetICD9CMOutputOption(1);
    fmt.SetScaleQuestions(1);
    fmt.SetHPIOutputOption(1);
    fmt.SetPastHistoryOutputOption(1);
    fmt.SetROSOutputOption(1);
    fmt.SetTerminologyOutputOption(0);
    options.SetReportPreviewFormatting(fmt);
    file.SetOptions(options);
    return file;
}

// The engine's category table for the same ids. The text report looks categories up through the
// engine, which the failed-category test makes fail.
void ProgramCategories(FakeVexaEngine& engine)
{
    engine.categories = {{7, 0, "Past History"},
                         {9, 7, "Family History"},
                         {10, 7, "Past Medical History"},
                         {1, 0, "Review of Systems"},
                         {11, 1, "Constitutional"},
                         {12, 1, "Respiratory"},
                         {14, 1, "Skin"},
                         {5, 0, "Other"},
                         {13, 5, "Social History"},
                         {4, 0, "Headache"},
                         {65, 0, "History of Present Illness"}};
}

// Reads the whole file in binary mode so CR LF pairs reach the comparison unchanged.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// VEXA_TEST_DATA_DIR is a build-time macro naming the folder of golden files.
std::filesystem::path Golden(const char* name)
{
    return std::filesystem::path(VEXA_TEST_DATA_DIR) / name;
}

// With VEXA_UPDATE_GOLDEN set the golden file is rewritten.
void ExpectGolden(const std::string& actual, const char* name)
{
    // In update mode the golden file is replaced and nothing is compared, so the test passes
    // whatever was written.
    if (std::getenv("VEXA_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(Golden(name), std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, ReadAll(Golden(name))) << name;
}

// The engine is declared before scoped, so it is built first and destroyed last. SetUp loads the
// program categories into it before each test.
struct StationReportFixture : ::testing::Test {
    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    station_test::ScopedStationEngine scoped{engine};
    void SetUp() override { ProgramCategories(engine); }
};

// Writes the sample's data as a text report with the sample's options and compares it with
// sample-report.txt.
TEST_F(StationReportFixture, TextReportOfTheSampleScreening)
{
    CxScreeningOutputFileRTF sample = SampleScreening();
    CxScreeningOutputFileText text;
    text.CopyFrom(sample);
    text.SetOptions(sample.GetOptions());
    text.SetPath((folder.Path() / "report.wri").string());
    CxCVLError err;
    EXPECT_TRUE(text.Write(err));
    const std::string written = ReadAll(folder.Path() / "report.wri");
    ExpectGolden(written, "sample-report.txt");
    // Every line ends with CR LF; each section tree logged on and off once.
    EXPECT_EQ(written.find("\n"), written.find("\r\n") + 1);
    EXPECT_EQ(engine.CallsStartingWith("QLogon").size(), 3u);
    EXPECT_EQ(engine.CallsStartingWith("QLogoff").size(), 3u);
}

// An empty screening with only a name and a date; BuildReport returns the report text without
// writing a file.
TEST_F(StationReportFixture, TextReportOfAnEmptyScreeningAndAFailedCategory)
{
    CxScreeningOutputFileText empty;
    CxPatient patient;
    patient.SetName("Bo", "", "Ek");
    patient.SetScreeningDate(COleDateTime(2026, 2, 3, 14, 5, 9), 0);
    empty.SetPatient(patient);
    const std::string text = empty.BuildReport();
    // The date prints with an unpadded month, a zero-padded day and a 12-hour time, so 14:05:09
    // gives 2:05:09 PM. BuildReport's lines end in a bare newline, while the written report has CR
    // LF.
    EXPECT_EQ(text.substr(text.find("SCREENING DATE")),
              "SCREENING DATE: 2/03/2026 2:05:09 PM\n\nHISTORY OF PRESENT ILLNESS\nPATIENT AFFIRMS: \n"
              "PATIENT DENIES: \n\nPAST HISTORY: Not obtained\n\nREVIEW OF SYSTEMS: Not obtained\n\n\n"
              "OTHER: Not obtained\n");
    // With every category lookup failing with 167, each of the three sections prints its own
    // failure line carrying that code instead of its results.
    engine.FailAlways("QGetQCategoryInfo", 167);
    const std::string failed = empty.BuildReport();
    EXPECT_NE(failed.find("\n\nUnable to access history results (167)\n\n"), std::string::npos);
    EXPECT_NE(failed.find("\n\nUnable to access organ system results (167)\n\n"), std::string::npos);
    EXPECT_NE(failed.find("\n\nUnable to access other category results (167)\n\n"), std::string::npos);
}

// Writes the RTF report and compares it with sample-report.rtf. It then converts the report to
// text with the unrtf tool through a shell pipe, which needs the tool installed and exiting with
// 0.
TEST_F(StationReportFixture, RtfReportOfTheSampleScreeningReadsBack)
{
    CxScreeningOutputFileRTF sample = SampleScreening();
    const std::filesystem::path path = folder.Path() / "report.rtf";
    sample.SetPath(path.string());
    CxCVLError err;
    EXPECT_TRUE(sample.Write(err));
    const std::string written = ReadAll(path);
    ExpectGolden(written, "sample-report.rtf");

    // The path is wrapped in single quotes for the shell, and unrtf's error output is discarded.
    const std::string command = "unrtf --text '" + path.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    size_t n = 0;
    // fread returns 0 at the end of the output, which ends the loop.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0);
    // The age phrase: born 4 March 1950 and screened 15 January 2026 gives 75, because the 2026
    // birthday has not yet come. The screening time 9:30:05 prints without seconds.
    for (const char* expected :
         {"Jan 15, 2026 9:30 AM", "Hillside Practice",
          "Ann Lee is a 75 year old female. Her chief complaint is \"headache\". Additional complaints reported are: "
          "\"cough at night\".",
          "She reported frontal headache.", "She denied photophobia.", "History of hypertension.",
          "She reported fatigue.", "She reported cough.", "Skipped Questions", "Is it worse when lying down?",
          "Mood check", "7 - Mild", "401.9", "Essential hypertension"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The wheezing code of two answers prints once; the empty Skin category
    // is pruned.
    EXPECT_EQ(text.find("786.07"), text.rfind("786.07"));
    EXPECT_EQ(text.find("Skin"), std::string::npos);
}

// Worked cases: 20 May 2024 to 10 May 2026 is 23 whole months, and to 20 May 2026 exactly 24.
// Below three years the age is given in months, and on the third birthday it switches to years. 20
// January to 10 April is 2 months, the third not yet complete. A birth ten days after the
// screening still gives 0 months; one almost a year after gives an empty text, as does an invalid
// birth date.
TEST(StationRtfReport, AgeText)
{
    const struct {
        COleDateTime birth, screening;
        const char* text;
    } cases[] = {
        {COleDateTime(2024, 5, 20, 0, 0, 0), COleDateTime(2026, 5, 10, 0, 0, 0), "23 month old"},
        {COleDateTime(2024, 5, 20, 0, 0, 0), COleDateTime(2026, 5, 20, 0, 0, 0), "24 month old"},
        {COleDateTime(2023, 5, 20, 0, 0, 0), COleDateTime(2026, 5, 19, 0, 0, 0), "35 month old"},
        {COleDateTime(2023, 5, 20, 0, 0, 0), COleDateTime(2026, 5, 20, 0, 0, 0), "3 year old"},
        {COleDateTime(2026, 1, 20, 0, 0, 0), COleDateTime(2026, 4, 10, 0, 0, 0), "2 month old"},
        {COleDateTime(2026, 4, 20, 0, 0, 0), COleDateTime(2026, 4, 10, 0, 0, 0), "0 month old"},
        {COleDateTime(1950, 3, 4, 0, 0, 0), COleDateTime(2026, 1, 15, 0, 0, 0), "75 year old"},
        {COleDateTime(2027, 1, 1, 0, 0, 0), COleDateTime(2026, 1, 15, 0, 0, 0), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CxScreeningOutputFileRTF::GetAgeText(c.birth, c.screening), c.text) << c.text;
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(CxScreeningOutputFileRTF::GetAgeText(invalid, COleDateTime(2026, 1, 15, 0, 0, 0)), "");
}

// Builds a document for Ann Lee with each case's complaints, then compares the text between the
// age sentence and the next \par.
TEST(StationRtfReport, ComplaintSentences)
{
    auto complaint = [](const char* name, const char* text) {
        CxComplaint c;
        c.Set(CxQSet(1), CxQCategory(), name, text);
        return c;
    };
    // An empty first text gives "did not enter a chief complaint". Two additional complaints join
    // with "and", three or more with commas and ", and". With no complaints, or none with text,
    // the sentence names the questionnaires, plural when there are several. A HISTORIAN property
    // replaces she and her with the historian, capitalised at the start of a sentence.
    const struct {
        std::vector<CxComplaint> complaints;
        const char* historian;
        const char* sentence;
    } cases[] = {
        {{complaint("Headache", "headache")}, "", " Her chief complaint is \"headache\"."},
        {{complaint("Headache", ""), complaint("Cough", "cough")},
         "",
         " She did not enter a chief complaint. Additional complaints reported are: \"cough\"."},
        {{complaint("A", "a"), complaint("B", "b"), complaint("C", "c")},
         "",
         " Her chief complaint is \"a\". Additional complaints reported are: \"b\" and \"c\"."},
        {{complaint("A", "a"), complaint("B", "b"), complaint("C", "c"), complaint("D", "d")},
         "",
         " Her chief complaint is \"a\". Additional complaints reported are: \"b\", \"c\", and \"d\"."},
        {{},
         "",
         " The screening questionnaire was administered by the Corvalis Software. The following are her "
         "responses."},
        {{complaint("Headache", "")},
         "mother",
         " Mother did not enter a chief complaint. The \"Headache\" screening questionnaire was administered by the "
         "Corvalis Software. The following are mother's responses."},
        {{complaint("Headache", ""), complaint("Cough", ""), complaint("Rash", "")},
         "",
         " She did not enter a chief complaint. The \"Headache\", \"Cough\", and \"Rash\" screening questionnaires "
         "were administered by the Corvalis Software. The following are her responses."},
    };
    for (const auto& c : cases) {
        CxScreeningOutputFileRTF file;
        CxPatient patient;
        patient.SetName("Ann", "", "Lee");
        patient.SetGender(2);
        patient.SetDateOfBirth(1950, 3, 4);
        patient.SetScreeningDate(COleDateTime(2026, 1, 15, 9, 30, 0), 0);
        file.SetPatient(patient);
        file.SetComplaints(c.complaints);
        // Only a non-empty historian adds the property, so the other cases have no properties.
        if (*c.historian != 0) {
            CxScreeningProperty p;
            p.SetName("HISTORIAN");
            p.SetValue(c.historian);
            file.SetProperties({p});
        }
        const std::string doc = file.BuildDocument();
        const std::string lead = "Ann Lee is a 75 year old female.";
        const size_t at = doc.find(lead);
        ASSERT_NE(at, std::string::npos);
        // end is the next \par after the lead, so the compared text is everything the paragraph
        // adds after the age sentence.
        const size_t end = doc.find("\\par", at);
        EXPECT_EQ(doc.substr(at + lead.size(), end - at - lead.size()), c.sentence);
    }
}

TEST(StationRtfReport, TextIsEscaped)
{
    // Braces and backslash each get a backslash in front.
    EXPECT_EQ(vexa::EscapeRtf("a{b}c\\d"), "a\\{b\\}c\\\\d");
    // ö, U+00F6, fits in one byte and is written as \'f6.
    EXPECT_EQ(vexa::EscapeRtf("Malmö"), "Malm\\'f6");
    EXPECT_EQ(vexa::EscapeRtf("Ωmega"), "\\u937?mega");
}

// A note writer that records the calls it gets.
class RecordingMedcinWriter : public IxMedcinNoteWriter {
public:
    explicit RecordingMedcinWriter(std::vector<std::string>& calls) : m_calls(calls) {}
    void SetDataFolder(const std::string&) override { m_calls.push_back("SetDataFolder"); }
    void Initialize() override { m_calls.push_back("Initialize"); }
    void SetPatient(int32_t n, const std::string& sex, const std::string& s2, const std::string& s3,
                    const std::string& s4, const std::string& name, const std::string& dob) override
    {
        m_calls.push_back(vexa::Format("SetPatient %d %s|%s|%s|%s|%s|%s", n, sex.c_str(), s2.c_str(), s3.c_str(),
                                       s4.c_str(), name.c_str(), dob.c_str()));
    }
    int16_t SetEncounterDate(const std::string& date, int32_t n) override
    {
        m_calls.push_back(vexa::Format("SetEncounterDate %s %d", date.c_str(), n));
        return 1;
    }
    int32_t AddFinding(int32_t n, int32_t code, const std::string& date, const std::string& s1, const std::string& s2,
                       const std::string& s3, const std::string& s4, const std::string& s5, const std::string& s6,
                       int32_t n2, int16_t n3) override
    {
        m_calls.push_back(vexa::Format("AddFinding %d %d %s %s|%s|%s|%s|%s|%s %d %d", n, code, date.c_str(), s1.c_str(),
                                       s2.c_str(), s3.c_str(), s4.c_str(), s5.c_str(), s6.c_str(), n2,
                                       static_cast<int>(n3)));
        return 0;
    }
    void SetFormat(int32_t a, int32_t b, int32_t c, int16_t d, int32_t e, int16_t f, const std::string& t) override
    {
        m_calls.push_back(vexa::Format("SetFormat %d %d %d %d %d %d '%s'", a, b, c, static_cast<int>(d), e,
                                       static_cast<int>(f), t.c_str()));
    }
    void SetMode(int32_t mode) override { m_calls.push_back(vexa::Format("SetMode %d", mode)); }
    std::string GetText() override
    {
        m_calls.push_back("GetText");
        return "MEDCIN NOTE";
    }

private:
    // A reference to the test's vector, which must outlive every writer the factory makes.
    std::vector<std::string>& m_calls;
};

// Installs a factory making recording writers for the scope's lifetime and clears it on exit.
// Tests after it then run without a note writer, as MedcinFallsBackToTheStationReport needs.
struct MedcinScope {
    explicit MedcinScope(std::vector<std::string>& calls)
    {
        CxMedcinCtrl::SetFactory([&calls] { return std::make_unique<RecordingMedcinWriter>(calls); });
    }
    ~MedcinScope() { CxMedcinCtrl::SetFactory({}); }
};

// Writes the MEDCIN note of the sample through the recording writer and checks the calls it
// received.
TEST_F(StationReportFixture, MedcinNoteThroughTheNoteWriter)
{
    std::vector<std::string> calls;
    MedcinScope scope(calls);
    CxScreeningOutputFileRTF sample = SampleScreening();
    CxScreeningOutputFileMedcin note;
    note.CopyFrom(sample);
    note.SetPath((folder.Path() / "note.wri").string());
    CxCVLError err;
    EXPECT_TRUE(note.Write(err));
    EXPECT_EQ(ReadAll(folder.Path() / "note.wri"), "MEDCIN NOTE");
    ASSERT_GE(calls.size(), 5u);
    // Gender 2 is sent as F and the birth date as YYYYMMDD, 19500304.
    EXPECT_EQ(calls[2], "SetPatient 0 F||||Ann Lee|19500304");
    // The encounter date is the screening day, 20260115.
    EXPECT_EQ(calls[3], "SetEncounterDate 20260115 1");
    EXPECT_EQ(calls[4], "AddFinding 0 1001 20260115 ||||| 5 0");
    // Item 2's answer, of kind 2, puts N in the third text field, which item 1's kind 1 leaves
    // empty.
    EXPECT_EQ(calls[5], "AddFinding 0 1002 20260115 ||N||| 5 0");
    // The skipped item and the control question send nothing.
    size_t findings = 0;
    for (const std::string& c : calls)
        findings += c.rfind("AddFinding", 0) == 0 ? 1 : 0;
    // Fifteen items less the two that send nothing gives 13 findings.
    EXPECT_EQ(findings, 13u);
    // The last four calls set two formats and the mode, then fetch the text.
    const std::vector<std::string> tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"SetFormat 0 1 1 24 5 0 ''", "SetFormat 3 0 0 24 0 0 ''", "SetMode 1",
                                              "GetText"}));
    // A default COleDateTime is day zero, 30 December 1899.
    EXPECT_EQ(CxScreeningOutputFileMedcin::MedcinDate(COleDateTime()), "18991230");
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid date gives -1 for each part: the year padded to four characters as -001, and
    // month and day as -1.
    EXPECT_EQ(CxScreeningOutputFileMedcin::MedcinDate(invalid), "-001-1-1");
}

TEST_F(StationReportFixture, MedcinFallsBackToTheStationReport)
{
    // No note writer on this platform: the RTF report of the older file
    // goes into the MEDCIN file's place.
    CxScreeningOutputFileRTF sample = SampleScreening();
    // With no factory installed the note file holds the RTF report, byte for byte the golden file.
    CxScreeningOutputFileMedcin note;
    note.CopyFrom(sample);
    note.SetPath((folder.Path() / "fallback.wri").string());
    CxCVLError err;
    EXPECT_TRUE(note.Write(err));
    EXPECT_EQ(ReadAll(folder.Path() / "fallback.wri"), ReadAll(Golden("sample-report.rtf")));

    // With a writer but no coded finding, the same.
    std::vector<std::string> calls;
    MedcinScope scope(calls);
    CxScreeningOutputFileMedcin uncoded;
    uncoded.CopyFrom(sample);
    // No result items means no coded finding, so even with a writer the file is RTF, starting with
    // {\rtf1.
    uncoded.SetResultItems({});
    uncoded.SetPath((folder.Path() / "uncoded.wri").string());
    EXPECT_TRUE(uncoded.Write(err));
    EXPECT_EQ(ReadAll(folder.Path() / "uncoded.wri").rfind("{\\rtf1", 0), 0u);

    // The report kind by options and file version.
    CxOptions options;
    CxReportFormattingOptions fmt = options.GetReportPreviewFormatting();
    // With terminology option 2 the third argument decides: false gives a MEDCIN file, and true
    // gives an RTF file for this version-4 sample.
    fmt.SetTerminologyOutputOption(2);
    options.SetReportPreviewFormatting(fmt);
    EXPECT_NE(dynamic_cast<CxScreeningOutputFileMedcin*>(MakeStationReportFile(sample, options, false).get()), nullptr);
    EXPECT_NE(dynamic_cast<CxScreeningOutputFileRTF*>(MakeStationReportFile(sample, options, true).get()), nullptr);
    // Once the sample is at the current version, the same call no longer gives a text file.
    sample.SetVersion(CxScreeningOutputFile::kVersion);
    EXPECT_EQ(dynamic_cast<CxScreeningOutputFileText*>(MakeStationReportFile(sample, options, true).get()), nullptr);
}

}  // namespace
