// The wizard's data and page steps without widgets, on the scripted
// engine: what goes to the engine and in which order, the chief-complaint
// text, the settings page's summary and Finish, the complaint entry's
// lookup, the table-of-contents tree, the interview password and the
// remembered provider and location.
#include <gtest/gtest.h>

#include <fstream>

#include "../support/StationTestSupport.h"
#include "platform/TextFile.h"
#include "station/app/CxAppLog.h"
#include "station/app/CxInterviewRecords.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"
#include "station/interview/CxComplaintEntry.h"
#include "station/interview/CxComplaintListFile.h"
#include "station/interview/CxComplaintSheetData.h"
#include "station/interview/CxLoginPasswordGate.h"
#include "station/interview/CxRememberedChoice.h"
#include "station/interview/CxSpecialtyFilter.h"
#include "station/interview/CxTOCTree.h"

namespace {

// Each test gets a temporary program folder, a scripted engine installed as the station's engine
// for the test's lifetime, a session on that engine, default options and a patient. Members are
// built in declaration order, so folder and engine exist before scoped and session, which are
// built from engine.
class ComplaintSheetTest : public ::testing::Test {
protected:
    // Seeds two lookups, each mapping a text to a question-set id and name, and gives both
    // question sets the same category so later complaint lookups succeed. The session is logged on
    // before any test body runs, and a failed logon stops the test there.
    void SetUp() override
    {
        engine.lookups["headache"] = {2001, "Headache"};
        engine.lookups["cough"] = {2002, "Cough"};
        engine.qsetCategories[2001] = {4, 1, "HPI"};
        engine.qsetCategories[2002] = {4, 1, "HPI"};
        CxCVLError err;
        ASSERT_TRUE(session.Logon(err));
        // This patient is what the summary test prints: "Ann Lee", gender 2 shown as "female",
        // born 3/04/1950.
        patient.SetName("Ann", "", "Lee");
        patient.SetGender(2);
        patient.SetDateOfBirth(1950, 3, 4);
    }

    // Returns the recorded engine calls that begin with prefix, in call order, so tests can check
    // both what was sent and how many times.
    std::vector<std::string> Calls(const std::string& prefix) const { return engine.CallsStartingWith(prefix); }

    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    // Declared after engine because it is built from it.
    station_test::ScopedStationEngine scoped{engine};
    CxVexaSession session{engine};
    CxOptions options;
    CxPatient patient;
};

TEST_F(ComplaintSheetTest, ChiefComplaintTextCarriesDetailLevelsOnlyFromTrustedSources)
{
    const struct {
        const char* text;
        bool bTrusted;
        const char* stored;
        const char* settingsSent;  // null: none
    } cases[] = {
        {"!!!LODHPI=3", true, "HPI=3", "HPI=3"},
        {"!!!lodHPI=3", true, "HPI=3", "HPI=3"},
        {"!!!LOD", true, "!!!LOD", nullptr},             // the prefix alone is an ordinary text
        {"!!!LODHPI=3", false, "!!!LODHPI=3", nullptr},  // typed by the patient
        {"my knee hurts", true, "my knee hurts", nullptr},
    };
    // Each case clears the call log and builds a fresh data object, so the calls checked below
    // belong to that one case only.
    for (const auto& c : cases) {
        engine.calls.clear();
        // The third argument picks the chief-complaint sheet; the summary test shows that false
        // gives the additional-complaint sheet instead.
        CxComplaintSheetData data(&session, options, true);
        // The "!!!LOD" prefix is matched without regard to case and is stripped only for a trusted
        // source with text after it. Example: "!!!lodHPI=3" is stored as "HPI=3", and "HPI=3" goes
        // to the engine as detail-level settings.
        data.SetChiefComplaint(c.text, c.bTrusted);
        EXPECT_EQ(data.GetChiefComplaint(), c.stored) << c.text;
        // In every case exactly one session property is set, and it carries the text as given,
        // prefix included.
        EXPECT_EQ(Calls("QSetSessionProperty"),
                  std::vector<std::string>{std::string("QSetSessionProperty Patient-ChiefComplaint=") + c.text})
            << "the property keeps the full text";
        const std::vector<std::string> sent = Calls("QSetQCategoryDetailLevelSettings");
        // Detail-level settings go out only in the cases that name them; an untrusted, bare-prefix
        // or ordinary text sends none.
        if (c.settingsSent == nullptr)
            EXPECT_TRUE(sent.empty()) << c.text;
        else
            EXPECT_EQ(sent,
                      std::vector<std::string>{std::string("QSetQCategoryDetailLevelSettings ") + c.settingsSent});
    }
}

TEST_F(ComplaintSheetTest, ProviderAndLocationAreSentTogetherEachTime)
{
    CxComplaintSheetData data(&session, options, true);
    CxProviderEntry provider;
    provider.m_strName = "Dr Moss";
    provider.m_strID = "17";
    provider.m_strSpecialityAbbreviation = "FP";
    // SetProvider sends the record at once with an empty location. SetLocation then sends the
    // whole record again with the location filled in. The fields are joined as
    // name|id|location|specialty, so the two calls differ only in the third field.
    data.SetProvider(provider);
    data.SetLocation("North");
    EXPECT_EQ(Calls("QSetProviderInfo2"),
              (std::vector<std::string>{"QSetProviderInfo2 Dr Moss|17||FP", "QSetProviderInfo2 Dr Moss|17|North|FP"}));
    // With a null session there is nothing to call, yet the location is still kept and read back.
    CxComplaintSheetData noSession(nullptr, options, true);
    noSession.SetLocation("South");  // nothing to send to
    EXPECT_EQ(noSession.GetLocation(), "South");
}

TEST_F(ComplaintSheetTest, PatientChangeIsNameGenderOrBirthDate)
{
    // An unchanged copy, then one copy each with only the middle name, the gender, the birth day
    // or the patient ID changed. Only the ID change leaves PatientDiffers false.
    CxPatient same = patient;
    EXPECT_FALSE(CxComplaintSheetData::PatientDiffers(patient, same));
    CxPatient middle = patient;
    middle.SetMiddleName("J");
    EXPECT_TRUE(CxComplaintSheetData::PatientDiffers(patient, middle));
    CxPatient gender = patient;
    gender.SetGender(1);
    EXPECT_TRUE(CxComplaintSheetData::PatientDiffers(patient, gender));
    CxPatient born = patient;
    born.SetDateOfBirth(1950, 3, 5);
    EXPECT_TRUE(CxComplaintSheetData::PatientDiffers(patient, born));
    CxPatient id = patient;
    id.SetPatientID("X1");
    EXPECT_FALSE(CxComplaintSheetData::PatientDiffers(patient, id)) << "the id is nothing the pages depend on";
}

TEST_F(ComplaintSheetTest, SummaryListsPatientChiefComplaintScreeningsAndAutoAskFavorites)
{
    // A favorite marked always-ask, to be asked at the end and kept in the nurse list. It appears
    // under "Auto-ask screenings" only on the chief-complaint sheet.
    CxFavorite always;
    always.m_strName = "Cough check";
    always.m_strScreenings = "cough";
    always.m_nListType = CxFavorite::listNurse;
    always.m_bAlwaysAsk = true;
    always.m_nWhenToAsk = CxFavorite::askAtEnd;
    options.SetFavorites({always});
    CxComplaintSheetData data(&session, options, true);
    data.StorePatient(patient);
    std::vector<CxComplaint> complaints;
    ASSERT_TRUE(data.LookUpComplaints("headache", complaints));
    data.SetTypedComplaints(complaints);
    // Lines end in CRLF, and a blank line separates the patient, complaint and screenings blocks.
    // The birth date prints as month, two-digit day and year ("3/04/1950"), and gender 2 reads
    // "female".
    EXPECT_EQ(data.BuildSummary(),
              "Patient name: Ann Lee\r\nGender: female\r\nDate of birth: 3/04/1950\r\n\r\n"
              "Chief complaint: Headache\r\n\r\nScreenings:\r\nHeadache\r\nAuto-ask screenings:\r\nCough check");

    // The same patient and complaints on the additional-complaint sheet: the heading changes and
    // no auto-ask block follows.
    CxComplaintSheetData additional(&session, options, false);
    additional.StorePatient(patient);
    additional.SetTypedComplaints(complaints);
    EXPECT_EQ(additional.BuildSummary(),
              "Patient name: Ann Lee\r\nGender: female\r\nDate of birth: 3/04/1950\r\n\r\n"
              "Additional complaint: Headache\r\n\r\nScreenings:\r\nHeadache")
        << "the additional-complaint sheet asks no favorites";

    CxInterviewTemplate knee;
    knee.m_strName = "Knee visit";
    // Once a template is set, its name stands in the screenings list in place of the complaints,
    // the chief-complaint line is dropped, and the auto-ask block still follows.
    data.SetTemplates({knee});
    EXPECT_NE(data.BuildSummary().find("\r\n\r\nScreenings:\r\nKnee visit\r\nAuto-ask"), std::string::npos)
        << "a template replaces the complaints and the chief complaint";
    EXPECT_EQ(data.BuildSummary().find("Chief complaint"), std::string::npos);
}

TEST_F(ComplaintSheetTest, FinishRefusesNothingAndNoQuestionsThenHandsOverInOrder)
{
    CxComplaintSheetData data(&session, options, true);
    // Error display is silenced, so Finish reports only through its message out-parameter.
    data.showError = [](const std::string&) {};
    CxCVLError err;
    session.SetPatient(patient, err);
    std::string message;
    // With nothing entered, Finish fails with kNothingEnteredText.
    EXPECT_FALSE(data.Finish(&message));
    EXPECT_EQ(message, kNothingEnteredText);

    std::vector<CxComplaint> complaints;
    ASSERT_TRUE(data.LookUpComplaints("headache", complaints));
    data.SetTypedComplaints(complaints);
    // Complaints are entered, but no page is scripted, so the trial session finds no questions.
    // Finish fails with kNoQuestionsWizardText and screening is not started.
    EXPECT_FALSE(data.Finish(&message)) << "the trial run finds no page";
    EXPECT_EQ(message, kNoQuestionsWizardText);
    EXPECT_TRUE(Calls("QAddComplaint").size() == 1) << "only the trial session was given the complaint";
    EXPECT_FALSE(data.GetStartScreening());

    // One scripted page with one question lets the next trial find something to ask.
    engine.AddPage({{1, "Where?", {{11, "Front", 1}}}});
    engine.calls.clear();
    EXPECT_TRUE(data.Finish(&message));
    EXPECT_TRUE(data.GetStartScreening());
    // The trial on a session of its own, then the real hand-over.
    const std::vector<std::string> expected = {"QLogon", "QAddComplaint 2001 headache|", "QLogoff",
                                               "QAddComplaint 2001 headache|"};
    // Only logon, logoff and add-complaint calls are kept, so other traffic does not affect the
    // check. The expected order is: trial logon, trial add, trial logoff, then the add on the main
    // session.
    std::vector<std::string> steps;
    for (const std::string& c : engine.calls)
        if (c == "QLogon" || c == "QLogoff" || c.rfind("QAddComplaint", 0) == 0)
            steps.push_back(c);
    EXPECT_EQ(steps, expected);
}

TEST_F(ComplaintSheetTest, FinishWithTemplatesSendsOnlyTheTemplates)
{
    // Two pages are scripted, one for the trial session and one for the real hand-over.
    engine.AddPage({{1, "Where?", {{11, "Front", 1}}}});
    engine.AddPage({{1, "Where?", {{11, "Front", 1}}}});
    CxCVLError err;
    session.SetPatient(patient, err);
    CxComplaintSheetData data(&session, options, true);
    std::vector<CxComplaint> complaints;
    ASSERT_TRUE(data.LookUpComplaints("headache", complaints));
    data.SetTypedComplaints(complaints);
    CxInterviewTemplate knee;
    knee.m_strName = "Knee visit";
    // The template's complaints come from the "cough" lookup, question set 2002, while the typed
    // complaint is headache, 2001.
    ASSERT_TRUE(data.LookUpComplaints("cough", knee.m_complaints));
    data.SetTemplates({knee});
    engine.calls.clear();
    std::string message;
    ASSERT_TRUE(data.Finish(&message)) << message;
    // Every add-complaint call must carry 2002, so the typed headache never reaches the engine
    // once a template is set.
    for (const std::string& c : Calls("QAddComplaint"))
        EXPECT_EQ(c.rfind("QAddComplaint 2002", 0), 0u) << c;
}

TEST_F(ComplaintSheetTest, EnteredTextJoinsTypedAndPickedParts)
{
    const struct {
        bool bType;
        const char* typed;
        bool bPick;
        const char* picked;
        const char* expected;
    } cases[] = {{true, "sore throat", true, "Cough & Fever", "sore throat & Cough & Fever"},
                 {false, "sore throat", true, "Cough", "Cough"},
                 {true, "sore throat", false, "Cough", "sore throat"},
                 {true, "", true, "Cough", "Cough"},
                 {false, "x", false, "y", ""}};
    // ComplaintEntryText joins the typed and picked parts with " & " when both are switched on and
    // non-empty. A part that is switched off or empty is left out, so both off gives "".
    for (const auto& c : cases)
        EXPECT_EQ(ComplaintEntryText(c.bType, c.typed, c.bPick, c.picked), c.expected) << c.typed << "|" << c.picked;
}

TEST_F(ComplaintSheetTest, EnteredComplaintsFoundOrListedWithTheReason)
{
    // With no specialty filter, a seeded text is found and keeps the seeded display name.
    CxComplaintEntryResult found = LookUpEnteredComplaints(session, "headache", "");
    ASSERT_TRUE(found.bFound);
    ASSERT_EQ(found.complaints.size(), 1u);
    EXPECT_EQ(found.complaints[0].GetName(), "Headache");

    const struct {
        std::vector<int32_t> secondLookup;
        const char* listed;
    } cases[] = {
        {{182}, "itchy (not found)"}, {{225}, "itchy (not available for current specialty)"}, {{134}, "itchy\n"}};
    for (const auto& c : cases) {
        // The whole-text lookup passes; the second, filtered one fails.
        std::vector<int32_t> codes = {0};
        codes.insert(codes.end(), c.secondLookup.begin(), c.secondLookup.end());
        engine.FailNext("QNLQLookup", codes);
        // The lookup runs under the specialty filter "CARD", so every lookup call in it is
        // preceded by setting that filter.
        const CxComplaintEntryResult result = LookUpEnteredComplaints(session, "itchy", "CARD");
        EXPECT_FALSE(result.bFound);
        // The message opens with a fixed heading, then lists the text with its reason. Code 182
        // adds "(not found)", 225 adds "(not available for current specialty)", and 134 lists the
        // bare text followed by a newline.
        EXPECT_EQ(result.strMessage.rfind("One or more of the complaints you entered was not found. The following are "
                                          "the items that were not found:\n\n",
                                          0),
                  0u);
        EXPECT_NE(result.strMessage.find(std::string("\n\n") + c.listed), std::string::npos) << result.strMessage;
    }
    // Three cases with two lookups each gives six filter calls.
    EXPECT_EQ(Calls("QSetSpecialtyFilter CARD").size(), 6u) << "both lookups run under the filter";

    // An engine without the category query: the complaint goes without one.
    engine.FailNext("QGetQSetQCategoryInfo", {155});
    // The category query fails, yet the complaint is still found and keeps its question-set id.
    const CxComplaintEntryResult uncategorised = LookUpEnteredComplaints(session, "headache", "");
    ASSERT_TRUE(uncategorised.bFound);
    EXPECT_EQ(uncategorised.complaints[0].GetQSet().GetID(), 2001);

    // Found by the engine, but no category for it: code 182 with number 101.
    engine.qsetCategories.erase(2001);
    // With the category entry removed, the lookup reports failure with the single-complaint
    // message.
    const CxComplaintEntryResult none = LookUpEnteredComplaints(session, "headache", "");
    EXPECT_FALSE(none.bFound);
    EXPECT_NE(none.strMessage.find("The complaint you entered was not found."), std::string::npos) << none.strMessage;
}

// Builds a table-of-contents item from a depth, an id and a name, with an empty fourth field.
CxTOCItem TocItem(int32_t depth, int32_t id, const std::string& name)
{
    CxTOCItem item;
    item.Set(depth, id, name, "");
    return item;
}

TEST(TOCTreeTest, EveryItemGoesUnderTheNearestShallowerItem)
{
    const std::vector<CxTOCItem> items = {
        TocItem(0, 38, "Top"),     TocItem(1, 38, "Heads"),   TocItem(2, 2001, "Ache"),
        TocItem(2, -1, "Gone"),    TocItem(1, 2002, "Cough"), TocItem(4, 2003, "Deep"),  // a jump of three levels
        TocItem(2, 2004, "After"), TocItem(-3, 2005, "Odd")};
    const std::vector<CxTOCNode> nodes = BuildTOCTree(items, true);
    ASSERT_EQ(nodes.size(), items.size());
    // Each parent is the index of the nearest earlier item with a smaller depth, and -1 when there
    // is none. Example: "Deep" at depth 4 goes under "Cough" at index 4. "After" at depth 2 also
    // goes under "Cough", not under "Deep". "Odd" at depth -3 has no parent.
    const int32_t parents[] = {-1, 0, 1, 1, 0, 4, 4, -1};
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(nodes[i].parent, parents[i]) << i;
    // The depth-0 node shows a fixed title in place of its item's name.
    EXPECT_EQ(nodes[0].strText, "Corvalis") << "the top item is the product title";
    EXPECT_EQ(nodes[1].state, CxTOCNode::stateHeading);
    EXPECT_EQ(nodes[2].state, CxTOCNode::stateCheckable);
    // With true, the item with id -1 is shown as unavailable; the false call below makes the same
    // item checkable.
    EXPECT_EQ(nodes[3].state, CxTOCNode::stateUnavailable);
    EXPECT_EQ(BuildTOCTree(items, false)[3].state, CxTOCNode::stateCheckable) << "the dialog lets it be checked";
}

TEST(TOCTreeTest, AnyDepth)
{
    std::vector<CxTOCItem> items;
    for (int32_t d = 0; d < 500; ++d)
        items.push_back(TocItem(d, 3000 + d, "level"));
    items.push_back(TocItem(1, 2001, "back up"));
    const std::vector<CxTOCNode> nodes = BuildTOCTree(items, false);
    // Five hundred items, each one level deeper than the last, chain each to the one before. The
    // closing depth-1 item goes back under the root at index 0.
    for (size_t i = 1; i < 500; ++i)
        ASSERT_EQ(nodes[i].parent, static_cast<int32_t>(i - 1));
    EXPECT_EQ(nodes[500].parent, 0);
    // TOCViewFor maps 2 to the "TOCNurseTop" root with list type 5, 3 to 6, 1 to 3 and 0 to 2.
    EXPECT_STREQ(TOCViewFor(2).pszRoot, "TOCNurseTop");
    EXPECT_EQ(TOCViewFor(2).nListType, 5);
    EXPECT_EQ(TOCViewFor(3).nListType, 6);
    EXPECT_EQ(TOCViewFor(1).nListType, 3);
    EXPECT_EQ(TOCViewFor(0).nListType, 2);
}

TEST(LoginPasswordGateTest, WaitsLongerAfterEachRefusal)
{
    // The delay starts at 1000 ms for one failure and doubles with each further failure (1→1000,
    // 2→2000, 3→4000, 5→16000). It is capped at 30000 from six failures on, and zero or negative
    // counts give no wait.
    const std::pair<int32_t, int32_t> delays[] = {{0, 0},     {1, 1000},  {2, 2000},   {3, 4000},
                                                  {5, 16000}, {6, 30000}, {40, 30000}, {-1, 0}};
    for (const auto& [failures, ms] : delays)
        EXPECT_EQ(CxLoginPasswordGate::DelayForFailures(failures), ms) << failures;
}

TEST(LoginPasswordGateTest, RefusalsAreLoggedAndBlanksAroundTheTextDropped)
{
    station_test::TempProgramFolder folder;
    CxOptions options;
    // Loaded inside the temporary folder, so the log file found through these options is in that
    // folder.
    ASSERT_TRUE(options.Load());
    options.SetLoginAuthorizePassword("Open Sesame");
    CxLoginPasswordGate gate;
    // The comparison counts case, so only the exact password passes. Each refusal adds one to the
    // failure count that RetryDelayMs reads.
    EXPECT_FALSE(gate.Check(options, "open sesame")) << "case counts";
    EXPECT_FALSE(gate.Check(options, "wrong"));
    EXPECT_EQ(gate.Failures(), 2);
    EXPECT_EQ(gate.RetryDelayMs(), 2000);
    // Blanks and tabs around the typed text are dropped before comparing.
    EXPECT_TRUE(gate.Check(options, "  Open Sesame \t"));
    CxAppLog log;
    log.SetFileName(&options);
    std::ifstream in(log.GetFileName());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t count = 0;
    // Counts the refusal lines; each search resumes one past the last hit so that no line is
    // counted twice.
    for (size_t pos = text.find("Interview password refused"); pos != std::string::npos;
         pos = text.find("Interview password refused", pos + 1))
        ++count;
    EXPECT_EQ(count, 2u) << text;
    // The refused typed text "open sesame" must not appear anywhere in the log.
    EXPECT_EQ(text.find("sesame"), std::string::npos) << "no typed text is logged";

    // Options with no password set: text that is blank after trimming passes, and anything else is
    // refused.
    CxOptions none;
    CxLoginPasswordGate open;
    EXPECT_TRUE(open.Check(none, " "));
    EXPECT_FALSE(open.Check(none, "x"));
}

TEST(RememberedChoiceTest, WrittenAtOnceAndMatchedWithoutCase)
{
    station_test::TempProgramFolder folder;
    // An unrelated key is written first so the test can check that saving the choices leaves it in
    // place.
    folder.WriteIni("[General]\r\nLanguage=0x409\r\n");
    // The first argument picks provider (true) or location (false), as the matching Read calls
    // show. Each choice stores an on-flag and a text.
    EXPECT_TRUE(CxRememberedChoice::Write(false, CxRememberedChoice{true, "north wing"}));
    EXPECT_TRUE(CxRememberedChoice::Write(true, CxRememberedChoice{false, "Dr Moss"}));
    const std::string ini = folder.ReadIni();
    EXPECT_NE(ini.find("Language=0x409"), std::string::npos) << "other keys stay";
    const CxRememberedChoice location = CxRememberedChoice::Read(false);
    EXPECT_TRUE(location.bOn);
    // IndexIn matches text without regard to case: "north wing" finds "North Wing" at index 1.
    EXPECT_EQ(location.IndexIn({"South", "North Wing"}), 1);
    EXPECT_EQ(location.IndexIn({"South"}), -1) << "a remembered entry that is gone selects nothing";
    const CxRememberedChoice provider = CxRememberedChoice::Read(true);
    EXPECT_EQ(provider.strText, "Dr Moss") << "the text is saved even when remembering is off";
    // The provider choice is off, so IndexIn gives -1 even though the text matches.
    EXPECT_EQ(provider.IndexIn({"Dr Moss"}), -1) << "but used only when it is on";
}

TEST(RememberedChoiceTest, AFailedWriteIsReported)
{
    station_test::TempProgramFolder folder;
    // A folder stands where the options file must be.
    std::filesystem::create_directory(folder.Ini());
    std::string message;
    // The failure is returned as false, and the message begins with a fixed sentence about
    // updating the options file. The directory is left where it was.
    EXPECT_FALSE(CxRememberedChoice::Write(true, CxRememberedChoice{true, "Dr Moss"}, &message));
    EXPECT_EQ(message.rfind("An error occurred while trying to update the options in the CVL.INI file.", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Ini()));
}

TEST(OptionsSSNTest, AHiddenSSNIsNeverRequired)
{
    station_test::TempProgramFolder folder;
    folder.WriteIni("[General]\r\nSSNVisible=0\r\nSSNRequired=1\r\n");
    CxOptions options;
    // Load forces SSNRequired to 0 while SSNVisible is 0. It keeps SSNRequired at 1 once the field
    // is visible.
    ASSERT_TRUE(options.Load());
    EXPECT_EQ(options.GetSSNRequired(), 0);
    folder.WriteIni("[General]\r\nSSNVisible=1\r\nSSNRequired=1\r\n");
    ASSERT_TRUE(options.Load());
    EXPECT_EQ(options.GetSSNRequired(), 1);
    // SSNSettingsProblem gives a message only for a hidden field that is marked required (0, 1).
    EXPECT_NE(CxOptions::SSNSettingsProblem(0, 1), nullptr);
    EXPECT_EQ(CxOptions::SSNSettingsProblem(1, 1), nullptr);
    EXPECT_EQ(CxOptions::SSNSettingsProblem(0, 0), nullptr);
}

TEST(ComplaintListFileTest, EachListFromItsTemplateBesideTheProgram)
{
    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    // The written file must be exactly as long as this report text.
    engine.reportText = "<html>list</html>";
    std::string path;
    CxCVLError err;
    // The patient list is written to CVLComplaintsPatient.htm in the program folder with report
    // kind 10. The provider list goes to CVLComplaintsProvider.htm with kind 9.
    ASSERT_TRUE(CxComplaintListFile::Create(engine, CxComplaintListFile::listPatient, path, err));
    EXPECT_EQ(path, (folder.Path() / "CVLComplaintsPatient.htm").string());
    EXPECT_EQ(engine.lastReportKind, 10);
    EXPECT_EQ(station_test::ReadFile(path).size(), engine.reportText.size());
    ASSERT_TRUE(CxComplaintListFile::Create(engine, CxComplaintListFile::listProvider, path, err));
    EXPECT_EQ(engine.lastReportKind, 9);
    EXPECT_EQ(path, (folder.Path() / "CVLComplaintsProvider.htm").string());
    // Create leaves no session open after either list.
    EXPECT_TRUE(engine.openSessions.empty()) << "the list's session is closed";
    EXPECT_FALSE(err.IsSet());
    // When every logon fails, Create returns false and fills err.
    engine.FailAlways("QLogon", 134);
    EXPECT_FALSE(CxComplaintListFile::Create(engine, CxComplaintListFile::listProvider, path, err));
    EXPECT_TRUE(err.IsSet()) << "the failure has its reason";
}

}  // namespace

namespace {

TEST(SpecialtyFilterTest, TokensTrimmedAndEndedByABlankOne)
{
    const struct {
        const char* text;
        std::vector<std::string> tokens;
    } cases[] = {
        {" card | Neuro |", {"card", "Neuro"}},
        {"||FP||PED", {}},  // reading stops at the empty first part
        {"CARD||FP", {"CARD"}},
        {"FP | | PED", {"FP"}},  // a token of blanks ends the list
        {"FP|PED", {"FP", "PED"}},
        {"", {}},
        {"   ", {}},
    };
    // The text is split on '|' and each part is trimmed. The first empty or all-blank part ends
    // the list and drops everything after it, so "||FP||PED" gives nothing. A trailing bar just
    // ends the list.
    for (const auto& c : cases)
        EXPECT_EQ(SplitSpecialtyAbbreviations(c.text), c.tokens) << c.text;
    // Join skips empty entries and puts " | " between the rest.
    EXPECT_EQ(JoinSpecialtyAbbreviations({"FP", "", "CARD"}), "FP | CARD");
    EXPECT_EQ(JoinSpecialtyAbbreviations({}), "");
}

}  // namespace
