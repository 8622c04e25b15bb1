// The session wrapper's call sequences against the scripted engine.
#include <gtest/gtest.h>

#include "../support/StationTestSupport.h"
#include "station/app/CxLocaleInfo.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxScreeningOutputFile.h"
#include "station/app/CxScreeningOutputFolder.h"

namespace {

using Calls = std::vector<std::string>;

// Three phrases are known to the fake engine, but only 2001 and 2002 have a category. Knee pain is
// therefore found but can never become a complaint.
class VexaSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.lookups["headache"] = {2001, "Headache"};
        engine.lookups["cough"] = {2002, "Cough"};
        engine.lookups["knee pain"] = {2004, "Knee pain"};
        engine.qsetCategories[2001] = {4, 1, "HPI"};
        engine.qsetCategories[2002] = {4, 1, "HPI"};
    }

    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    // This member is declared after engine so that it is built once engine exists. Moving it above
    // engine would hand it an unbuilt object.
    station_test::ScopedStationEngine scoped{engine};
};

TEST_F(VexaSessionTest, LanguageIsSentAtLogonAndFallsBackToUsEnglish)
{
    // The fake engine accepts only these two languages.
    engine.languages = {1033, 1053};
    CxVexaSession session(engine);
    CxCVLError err;
    ASSERT_TRUE(session.SetLanguage(CxLanguage(1053), err)) << "a closed wrapper keeps the language";
    EXPECT_EQ(session.GetLanguage().GetLangId(), 1053);
    ASSERT_TRUE(session.Logon(err));
    // The language is sent before QLogon and again after it, because a session opened by the logon
    // starts without it.
    EXPECT_EQ(engine.calls, (Calls{"QSetLanguage 1053", "QLogon", "QSetLanguage 1053"}));
    // 1044 is not in the engine's list, so the session switches to 1033 and reports no error.
    ASSERT_TRUE(session.SetLanguage(CxLanguage(1044), err)) << "refused languages fall back";
    EXPECT_EQ(session.GetLanguage().GetLangId(), 1033);
    EXPECT_FALSE(err.IsSet());

    // The Language menu saves only a language the engine took.
    CxOptions options;
    ASSERT_TRUE(options.SetLanguage(CxLanguage(1033)));
    EXPECT_FALSE(ChooseInterviewLanguage(session, options, CxLanguage(1044), err));
    EXPECT_EQ(options.GetLanguage().GetLangId(), 1033);
    // A refused choice leaves both the options and the ini file at 1033, which is 0x409 in hex.
    // The accepted 1053 is written as 0x41d.
    EXPECT_NE(folder.ReadIni().find("Language=0x409"), std::string::npos);
    EXPECT_TRUE(ChooseInterviewLanguage(session, options, CxLanguage(1053), err));
    EXPECT_NE(folder.ReadIni().find("Language=0x41d"), std::string::npos);
}

TEST_F(VexaSessionTest, FailuresCloseWhatTheyOpened)
{
    CxCVLError err;
    {
        CxVexaSession session(engine);
        // Logging off without a logon fails with engine error 101 and leaves the session closed.
        EXPECT_FALSE(session.Logoff(err));
        EXPECT_EQ(err.GetEngineError(), 101);
        EXPECT_FALSE(session.IsLoggedOn());
    }
    engine.calls.clear();
    // The list gives the results of successive calls, so here the first QSetLanguage fails with
    // 178.
    engine.FailNext("QSetLanguage", {178});
    CxVexaSession session(engine);
    CxCVLError logonErr;
    EXPECT_FALSE(session.Logon(logonErr)) << "a failed language step logs off again";
    EXPECT_EQ(logonErr.GetEngineError(), 178);
    EXPECT_FALSE(session.IsLoggedOn());
    EXPECT_TRUE(engine.openSessions.empty());

    // Temporary sessions of the scale lists close whatever happens.
    engine.FailAlways("QGetScaleCategories", 217);
    std::vector<CxScaleCategory> categories;
    CxCVLError scaleErr;
    // With no session open, the scale list opens a temporary one and closes it after the failure.
    EXPECT_FALSE(session.GetScaleCategories("", false, categories, scaleErr));
    EXPECT_EQ(scaleErr.GetEngineError(), 217);
    EXPECT_FALSE(session.IsLoggedOn());
    EXPECT_TRUE(engine.openSessions.empty());
    ASSERT_TRUE(session.Logon(err));
    EXPECT_FALSE(session.GetScaleCategories("", false, categories, scaleErr));
    EXPECT_TRUE(session.IsLoggedOn()) << "an open session is used and left open";
    std::vector<std::string> abbreviations, names, groups;
    ASSERT_TRUE(session.Logoff(err));
    // After the logoff, the specialities also run in a temporary session that is closed again.
    EXPECT_TRUE(session.GetMedicalSpecialities(abbreviations, names, groups, err));
    EXPECT_TRUE(engine.openSessions.empty());
}

// The table checks the delimiters: lowercase "and", comma, semicolon, "also" and "&". Capitalised
// "And" does not split. "a;,b" splits only at the semicolon, so the comma stays in ",b". Parts
// left empty, as in ", ,", are dropped.
TEST(SplitComplaintTextTest, DelimiterTable)
{
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    } const cases[] = {
        {"knee pain and fever, cough", {"knee pain", "fever", "cough"}},
        {"headache and dizziness", {"headache", "dizziness"}},
        {"Headache And Dizziness", {"Headache And Dizziness"}},
        {"a;,b", {"a", ",b"}},
        {", ,", {}},
        {"back pain also rash & itch", {"back pain", "rash", "itch"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CxVexaSession::SplitComplaintText(c.text), c.parts) << c.text;
}

TEST_F(VexaSessionTest, LookupSplitsOnlyWhenTheWholeTextFails)
{
    CxVexaSession session(engine);
    CxCVLError err;
    ASSERT_TRUE(session.Logon(err));
    engine.calls.clear();
    std::vector<CxNLQItem> items;
    // The whole text is tried first. Only after it fails is each part looked up in turn.
    EXPECT_FALSE(session.NLQLookup("headache and dizziness", items, err));
    EXPECT_EQ(engine.CallsStartingWith("QNLQLookup"),
              (Calls{"QNLQLookup headache and dizziness", "QNLQLookup headache", "QNLQLookup dizziness"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetID(), 2001);
    EXPECT_EQ(items[0].GetPhrase(), "headache") << "the phrase is put back after the engine rewrote it";
    EXPECT_EQ(items[0].GetCorrectedPhrase(), "Headache");
    // Dizziness is not known, so its item keeps id -1, and the lookup as a whole fails with 182.
    EXPECT_EQ(items[1].GetID(), -1);
    EXPECT_EQ(err.GetEngineError(), 182);

    std::vector<CxNLQItem> none;
    CxCVLError onlyDelimiters;
    // A text of only delimiters gives no parts, so nothing is looked up and the error is still
    // 182.
    EXPECT_FALSE(session.NLQLookup(" , ;", none, onlyDelimiters));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(onlyDelimiters.GetEngineError(), 182);

    std::vector<CxComplaint> complaints;
    std::vector<std::string> unmatched;
    CxCVLError lookupErr;
    EXPECT_FALSE(session.LookupComplaints("headache and dizziness", complaints, unmatched, lookupErr));
    EXPECT_EQ(unmatched, (std::vector<std::string>{"dizziness"}));
    // Found, but no category: no complaint can be made, and that is a failure.
    CxCVLError noComplaint;
    EXPECT_FALSE(session.LookupComplaints("knee pain", complaints, unmatched, noComplaint));
    EXPECT_TRUE(complaints.empty());
    EXPECT_EQ(noComplaint.GetEngineError(), 182);
    // The full error text ends with both codes, the lookup's 182 and then 101.
    EXPECT_EQ(noComplaint.GetFullText().substr(noComplaint.GetFullText().size() - 12), " (182) (101)");
    // Each complaint made from a split text carries only its own part as its text.
    ASSERT_TRUE(session.LookupComplaints("headache, cough", complaints, unmatched, err));
    ASSERT_EQ(complaints.size(), 2u);
    EXPECT_EQ(complaints[1].GetName(), "Cough");
    EXPECT_EQ(complaints[1].GetText(), "cough");

    complaints.clear();
    // ComplaintsFromText gives the whole text to the first complaint and an empty text to the
    // rest.
    ASSERT_TRUE(session.ComplaintsFromText("headache, cough", complaints, err));
    EXPECT_EQ(complaints[0].GetText(), "headache, cough");
    EXPECT_EQ(complaints[1].GetText(), "");

    engine.calls.clear();
    ASSERT_TRUE(session.AddComplaint(complaints, err));
    // Each call sends the text or the name, never both: the first complaint has a text, the second
    // only a name.
    EXPECT_EQ(engine.calls, (Calls{"QAddComplaint 2001 headache, cough|", "QAddComplaint 2002 |Cough"}));
    // The first call succeeds and the second fails with 190, so the third complaint is never sent.
    engine.FailNext("QAddComplaint", {0, 190});
    CxCVLError addErr;
    EXPECT_FALSE(session.AddComplaint({complaints[0], complaints[1], complaints[0]}, addErr));
    EXPECT_EQ(session.GetComplaints().size(), 3u) << "the complaints before the failure stay added";
    EXPECT_EQ(addErr.GetEngineError(), 190);
}

TEST_F(VexaSessionTest, PagesConvertUtf8AndStopWhereTheySay)
{
    engine.AddPage({{1, "Pa\xC3\xADn?", {{11, "S\xC3\xAD", 1}, {12, "No", 2}}},
                    {2, "Fever?", {{21, "Yes", 1}}},
                    {3, "Gone?", {{31, "Yes", 1}}}});
    CxVexaSession session(engine);
    CxCVLError err;
    ASSERT_TRUE(session.Logon(err));
    std::vector<CxQuestion> page;
    EXPECT_FALSE(session.GetNextQuestions(page, err));
    EXPECT_EQ(err.GetEngineError(), 120) << "no patient yet";
    ASSERT_TRUE(session.SetPatient(CxPatient(), err));

    // With question 3 gone the page stops there with 111. The second QGetAnswerInfo call fails
    // with 177, but that does not end the page.
    engine.questions.erase(3);
    engine.FailNext("QGetAnswerInfo", {0, 177});
    CxCVLError pageErr;
    EXPECT_FALSE(session.GetNextQuestions(page, pageErr));
    ASSERT_EQ(page.size(), 2u) << "the questions made before the failure stay";
    EXPECT_EQ(pageErr.GetEngineError(), 111);
    EXPECT_EQ(page[0].GetText(), u"Pa\u00EDn?");
    EXPECT_EQ(page[0].Answers()[0].GetText(), u"S\u00ED");
    EXPECT_EQ(page[0].Answers()[0].GetKind(), 1);
    EXPECT_EQ(page[0].Answers()[1].GetKind(), 5) << "a failed answer lookup keeps kind 5";
    EXPECT_EQ(page[0].GetCurrentAnswer(), -1);

    // Question 3 is put back without answers so that the current page can be read in full.
    engine.questions[3] = {3, "Gone?", {}};
    std::vector<CxQuestion> current;
    ASSERT_TRUE(session.GetCurrentQuestions(current, err));
    ASSERT_GE(current.size(), 1u);
    EXPECT_EQ(current[0].GetText(), u"Pa\u00EDn?") << "resumed pages are UTF-8 too";

    ASSERT_TRUE(session.AnswerQuestion(1, 11, err));
    ASSERT_TRUE(session.ProcessAnswers(err));
    CxCVLError end;
    // Once the answer is processed the fake interview is over: the next page fails with 110 and
    // leaves the list empty.
    EXPECT_FALSE(session.GetNextQuestions(page, end));
    EXPECT_EQ(end.GetEngineError(), 110);
    EXPECT_TRUE(page.empty());

    CxQuestion done;
    ASSERT_TRUE(session.GetQuestionDoneAt(0, done, err));
    EXPECT_EQ(done.GetID(), 1);
    EXPECT_EQ(done.GetCurrentAnswer(), 11);
    // Every answer lookup now fails. The question still receives its id and text, as the checks
    // below show.
    engine.FailAlways("QLookupAnswer", 101);
    CxQuestion partial;
    CxCVLError doneErr;
    EXPECT_FALSE(session.GetQuestionDoneAt(0, partial, doneErr));
    EXPECT_EQ(partial.GetID(), 1) << "id and text are set before the failing call";
    EXPECT_EQ(partial.GetText(), u"Pa\u00EDn?");
}

TEST_F(VexaSessionTest, PropertyLinesAndCommandTexts)
{
    std::map<std::string, std::string> props;
    CxVexaSession::ParsePropertyLines("Id\t7\nName\tKnee\nLOD", props);
    EXPECT_EQ(props, (std::map<std::string, std::string>{{"Id", "7"}, {"Name", "Knee"}}));
    // The map is emptied before parsing, since Id and Name are gone afterwards. A line without a
    // tab is skipped, and a repeated key keeps its last value.
    CxVexaSession::ParsePropertyLines("A\t1\nno tab\nA\t2\n", props);
    EXPECT_EQ(props, (std::map<std::string, std::string>{{"A", "2"}}));

    CxVexaSession session(engine);
    CxCVLError err;
    ASSERT_TRUE(session.Logon(err));
    // Records are separated by \r and fields by tab. "2\t2001" still gives a record, with question
    // id 0, while the lone "3" gives none.
    engine.commandTexts[4] = "1\t2001\tHeadache\t2101\tWhere?\tFront\tmore\r2\t2001\r3";
    std::vector<CxQuestionDone> done;
    ASSERT_TRUE(session.GetQuestionsDone(done));
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].GetQSetName(), "Headache");
    EXPECT_EQ(done[0].GetAnswerText(), "Front");
    EXPECT_EQ(done[0].GetFollowUpText(), "more");
    EXPECT_EQ(done[1].GetQuestionID(), 0);
    engine.commandTexts[5] = "Name\tHeadache\n";
    std::string name;
    ASSERT_TRUE(session.GetQSetName(2001, name, err));
    EXPECT_EQ(name, "Headache");
    EXPECT_EQ(engine.calls.back(), "QDoCommand 5 2001 0 0");

    engine.specialtyText = "1\n12\tKnee check\tORTH\tOrtho\tSurgery\tknee pain\n\n-1\tBad\tX\tY\tZ\tw\n";
    std::vector<CxSpecialtyInterview> interviews;
    // Of these lines only the one with id 12 becomes an interview. The leading "1", the blank line
    // and the negative-id line add nothing.
    ASSERT_TRUE(session.GetSpecialtyInterviews("ORTH", 3, 0, 0, 0, interviews, err));
    ASSERT_EQ(interviews.size(), 1u);
    EXPECT_EQ(interviews[0].GetComplaint(), "knee pain");

    std::vector<std::string> filters{"Kept"};
    ASSERT_TRUE(session.GetScaleCategoryFilters(filters, err));
    // The engine's filters are appended after the entry already in the list.
    EXPECT_EQ(filters, (std::vector<std::string>{"Kept", "Adult", "Child"}));

    engine.categories = {{1, 0, "History"}, {7, 1, "HPI"}};
    std::vector<CxQCategory> categories;
    ASSERT_TRUE(session.GetQCategories(categories, err));
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[1].GetPosition(), 1);
    EXPECT_EQ(categories[1].GetQuestionCount1(1), 700);
    // The first category fails with 167 and the second succeeds. The call still returns false, and
    // both are sent.
    engine.FailNext("QSetQCategoryDetailLevel", {167, 0});
    CxCVLError levelErr;
    engine.calls.clear();
    EXPECT_FALSE(session.SetQCategoryDetailLevels(categories, levelErr));
    EXPECT_EQ(engine.calls.size(), 2u) << "every category is sent";

    engine.tocItems.assign(3, QTOCItemInfo{});
    engine.tocItems[0].idQSet = 38;
    engine.tocItems[1].idQSet = 2001;
    engine.tocItems[2].idQSet = 38;
    engine.tocTexts = {"Head", "Headache", "Chest"};
    std::vector<CxComplaint> random;
    // The two entries with question set 38 are never picked, so five picks from the three entries
    // yield only Headache.
    ASSERT_TRUE(session.GetRandomComplaint(random, 5, err));
    ASSERT_EQ(random.size(), 1u) << "headings are never picked";
    EXPECT_EQ(random[0].GetName(), "Headache");
    engine.tocItems.resize(1);
    // With only a heading left there is nothing to pick, and the call returns at once with an
    // empty list.
    ASSERT_TRUE(session.GetRandomComplaint(random, 5, err));
    EXPECT_TRUE(random.empty()) << "only headings: no complaint, and no endless pick";
}

TEST_F(VexaSessionTest, SaveScreeningWritesIntoTheFirstFolderThatAcceptsAndLogsApart)
{
    CxVexaSession session(engine);
    CxCVLError err;
    ASSERT_TRUE(session.Logon(err));
    CxPatient patient;
    patient.SetName("Ann", "", "Lee");
    ASSERT_TRUE(session.SetPatient(patient, err));

    station_test::WriteFile(folder.Path() / "first", {0});  // a file where a folder must be
    std::vector<CxScreeningOutputFolder> folders(3);
    // The first path is a file, so no folder can be made there, and the screening goes to the
    // second folder.
    folders[0].SetPath((folder.Path() / "first").string());
    folders[1].SetPath((folder.Path() / "second").string());
    folders[2].SetPath((folder.Path() / "third").string());
    CxScreeningOutputFileBinary file;
    CxCVLError saveErr;
    EXPECT_TRUE(session.SaveScreening(folders, file, true, false, saveErr));
    EXPECT_FALSE(saveErr.IsSet()) << saveErr.GetFullText();
    EXPECT_EQ(file.GetPath().rfind((folder.Path() / "second" / "Screenings" / "Original").string(), 0), 0u)
        << file.GetPath();
    EXPECT_TRUE(std::filesystem::exists(file.GetPath()));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "third" / "Screenings" / "Original"));
    // The log is written once, into the last folder that accepts it.
    EXPECT_EQ(engine.CallsStartingWith("QCreateReport").size(), 1u);
    EXPECT_EQ(engine.lastReportFile.rfind((folder.Path() / "third" / "Screenings" / "Logged").string(), 0), 0u)
        << engine.lastReportFile;
    EXPECT_EQ(engine.lastTemplate, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=log%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>");
    // Exactly one file lands in the log folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "third" / "Screenings" / "Logged"),
                            std::filesystem::directory_iterator{}),
              1);

    // No folder takes the log: nothing is written over the screening.
    const std::vector<uint8_t> saved = station_test::ReadFile(file.GetPath());
    std::vector<CxScreeningOutputFolder> onlyFirst(1, folders[0]);
    CxScreeningOutputFileBinary placed;
    placed.SetPath(file.GetPath());
    CxCVLError logErr;
    // The only folder given cannot take the log, so the save fails and a new QCreateReport is
    // never called.
    EXPECT_FALSE(session.SaveScreening(onlyFirst, placed, true, true, logErr));
    EXPECT_TRUE(logErr.IsSet());
    EXPECT_EQ(station_test::ReadFile(file.GetPath()), saved);
    EXPECT_EQ(engine.CallsStartingWith("QCreateReport").size(), 1u);
}

}  // namespace
