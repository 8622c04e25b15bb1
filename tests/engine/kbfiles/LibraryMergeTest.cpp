// Question libraries (XML) and questionnaire files (.qf1) of a Libraries
// folder, read and merged into the sample knowledge base: the load logs,
// what each reader builds, and the merge rules. The sample files are those
// of data/Libraries; the others are written here to show one rule each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kbfiles/CqDataFile.h"
#include "kbfiles/CqLibraryLoadLog.h"
#include "kbfiles/CqLibraryManager.h"
#include "kbfiles/CqQuestionnaireFile.h"
#include "kbfiles/CqQuestionnaireFileManager.h"
#include "kbfiles/CqTOCItem.h"
#include "kbfiles/CqXMLLibrary.h"
#include "kbfiles/KbFilesRegistration.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqGender.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "platform/StringUtil.h"
#include "services/CqStatus.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCodeNames.h"
#include "vexa/vexaapi.h"

namespace fs = std::filesystem;

namespace {

// Language key for the per-language tables: the tests count answers and look up report codes in
// it.
const CxLanguage kEnUS(1033);

// A library with one question set of one question and one complaint phrase.
std::string OneSetLibrary(const std::string& strSet, const std::string& strPhrase, const std::string& strCategory,
                          const std::string& strAnswerExtra = std::string())
{
    // Builds a version-1 library with a set named after strSet, whose ID equals its name. The set
    // has one question, "Is it there now?", answered Yes (category P) or No (ND), plus one
    // complaint phrase filed under strCategory. strAnswerExtra is placed inside the Yes answer
    // after its category, so a test can give that answer an unknown child or PED codes. Tests also
    // use vexa::Replace on fixed tags of this text to insert extra elements.
    return "<?xml version=\"1.0\"?>\n<VexaLibrary><FileInfo><FileVersion>1</FileVersion></FileInfo>"
           "<Questionnaires><Questionnaire><QSets><QSet><ID>" +
           strSet + "</ID><Name>" + strSet +
           "</Name><Questions><Question><QuestionText>Is it there now?</QuestionText><Answers>"
           "<Answer><AnswerText>Yes</AnswerText><AnswerCategory>P</AnswerCategory>" +
           strAnswerExtra +
           "</Answer><Answer><AnswerText>No</AnswerText><AnswerCategory>ND</AnswerCategory></Answer>"
           "</Answers></Question></Questions></QSet></QSets><Complaints><Complaint><ComplaintPhrase>" +
           strPhrase + "</ComplaintPhrase><HPIReportCategory>" + strCategory +
           "</HPIReportCategory></Complaint></Complaints></Questionnaire></Questionnaires></VexaLibrary>\n";
}

// Escapes a literal so it can sit inside a std::regex pattern, for example "a.b(c)" becomes
// "a\.b\(c\)". Paths and messages here hold dots, parentheses and question marks ("Where?").
std::string LiteralRegex(const std::string& text)
{
    // One class listing every ECMAScript metacharacter. It is static, so it is compiled once.
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // "$&" is the whole match, so each metacharacter is written back with a backslash in front of
    // it.
    return std::regex_replace(text, special, R"(\$&)");
}

// Each test gets its own folder under the gtest temp dir, named after the test, and a freshly
// loaded sample knowledge base in m_kb.
class LibraryMergeTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp of the suite, so the registration precedes every
    // LoadSample call.
    static void SetUpTestSuite() { RegisterKnowledgeBaseClasses(); }

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name includes the test name, so tests in this suite never share a folder.
        m_folder = fs::path(::testing::TempDir()) / (std::string("vexa-libs-") + info->name());
        // Clears anything a previous run left behind. Both managers read every file in the folder,
        // so stale files would be merged too.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        LoadSample();
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Replaces m_kb with a new data file read from the build tree. Any earlier merge is discarded,
    // which is how a loop can start each case from the unmerged sample.
    void LoadSample()
    {
        m_kb = std::make_unique<CqDataFile>();
        m_kb->SetFileName(std::string(VEXA_BINARY_DIR) + "/vexadata.vkd");
        CqStatus status;
        // The error code is printed when the load fails. Inside this helper, the assertion ends
        // only LoadSample, not the calling test.
        ASSERT_TRUE(m_kb->LoadAndIndex(true, status)) << status.GetErc();
    }

    void Write(const std::string& strName, const std::string& text) const
    {
        // Binary mode writes the text byte for byte and truncates any existing file.
        std::ofstream(m_folder / strName, std::ios::binary) << text;
    }
    void CopySample(const std::string& strName) const
    {
        // Copies from data/Libraries in the source tree. overwrite_existing lets a test copy the
        // same sample again.
        fs::copy_file(fs::path(VEXA_SOURCE_DIR) / "data" / "Libraries" / strName, m_folder / strName,
                      fs::copy_options::overwrite_existing);
    }
    // Reads a file whole, in binary. A file that cannot be opened yields "", so an expected "" log
    // passes whether the log is empty or was never written.
    std::string Read(const std::string& strName) const
    {
        std::ifstream in(m_folder / strName, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The full path as a string, the form in which the logs name a failing file.
    std::string PathOf(const std::string& strName) const { return (m_folder / strName).string(); }

    // The start-up's order: libraries, then questionnaire files.
    void LoadFolder()
    {
        // The same status object serves both managers, and its error code is checked after each
        // one. The libraries go first, then the questionnaire files, both merging into m_kb.
        CqStatus status;
        CqLibraryManager libraries;
        libraries.SetFolder(m_folder);
        libraries.SetDataFile(m_kb.get());
        EXPECT_TRUE(libraries.LoadLibraries(status));
        EXPECT_EQ(status.GetErc(), 0);
        CqQuestionnaireFileManager questionnaires;
        questionnaires.SetFolder(m_folder);
        questionnaires.SetDataFile(m_kb.get());
        EXPECT_TRUE(questionnaires.LoadAll(status));
        EXPECT_EQ(status.GetErc(), 0);
    }

    // Looks up a complaint phrase in the merged knowledge base. p starts as nullptr, and the tests
    // read a nullptr result as "phrase absent".
    CqNLQItem* Phrase(const std::string& strPhrase) const
    {
        CqNLQItem* p = nullptr;
        m_kb->GetNLQItems()->FindByPhrase(strPhrase, p);
        return p;
    }
    // Finds a question set by name in m_kb. A set that is not found gives nullptr, as with Phrase.
    CqQSet* QSet(const std::string& strName) const
    {
        CqQSet* p = nullptr;
        m_kb->GetQSets()->FindByName(strName, &p);
        return p;
    }
    // Index nIndex into the set's thread entries, then that entry's question. There is no range
    // check, so callers assert the size first.
    const CqQuestion* QuestionOf(const CqQSet* pQSet, int32_t nIndex) const
    {
        return pQSet->GetQuestions()->GetAt(nIndex)->GetQuestion();
    }

    fs::path m_folder;
    std::unique_ptr<CqDataFile> m_kb;
};

}  // namespace

TEST(LibraryLoadLogTest, EntryIsBlankPaddedAfterALineFeed)
{
    // Each entry starts with a line feed. The fields are right-aligned and blank-padded: year to 4
    // places, month, day, hour, minute and second to 2, milliseconds to 4. So 9:05:02.045 appears
    // as " 9: 5: 2:  45".
    EXPECT_EQ(CqLibraryLoadLog::FormatEntry(2026, 3, 7, 9, 5, 2, 45, "Invalid element in <Answer> element."),
              "\n2026- 3- 7  9: 5: 2:  45 - Invalid element in <Answer> element.");
    // -1 fills a field of two exactly, and an empty message still leaves the trailing " - ".
    EXPECT_EQ(CqLibraryLoadLog::FormatEntry(-1, -1, -1, 23, 59, 59, 999, ""), "\n  -1--1--1 23:59:59: 999 - ");
}

// Of three libraries the middle one fails: the log gains exactly one entry
// with that failure's text, and only the middle one is missing.
TEST_F(LibraryMergeTest, FailingLibraryLogsOneEntryAndDropsOnlyThatFile)
{
    const std::string strBad = "b_bad.xml";
    struct Case {
        const char* label;
        std::string body;
        std::string textRegex;
    };
    // The path is escaped once here and prefixed to the messages that name the failing file.
    const std::string strPath = LiteralRegex(PathOf(strBad));
    std::string strDuplicate = OneSetLibrary("Bad set", "badphrase", "ROS_GI");
    // Puts an upper-case copy of the question, with a lower-case "yes", ahead of the original. The
    // expected message still reports a duplicate, naming the second text as written. So the
    // duplicate test ignores the case of both the question and its answers.
    vexa::Replace(strDuplicate, "<Questions><Question>",
                  "<Questions><Question><QuestionText>IS IT THERE NOW?</QuestionText><Answers><Answer><AnswerText>"
                  "yes</AnswerText><AnswerCategory>P</AnswerCategory></Answer><Answer><AnswerText>No</AnswerText>"
                  "<AnswerCategory>ND</AnswerCategory></Answer></Answers></Question><Question>");
    std::string strMissing = OneSetLibrary("Bad set", "badphrase", "ROS_GI");
    // A first question with text but no <Answers> element.
    vexa::Replace(strMissing, "<Questions>", "<Questions><Question><QuestionText>Where?</QuestionText></Question>");
    std::string strComment = OneSetLibrary("Bad set", "badphrase", "ROS_GI");
    // A comment as the first child of <Questionnaires> is reported as an invalid element, like any
    // unknown child.
    vexa::Replace(strComment, "<Questionnaires>", "<Questionnaires><!-- first -->");
    std::string strRoot = OneSetLibrary("Bad set", "badphrase", "ROS_GI");
    // The opening and closing root tags are both misspelled, so the file is well-formed XML with
    // the wrong root.
    vexa::Replace(strRoot, "<VexaLibrary>", "<VexaLibary>");
    vexa::Replace(strRoot, "</VexaLibrary>", "</VexaLibary>");
    // Each case pairs a body for b_bad.xml with a pattern for the text of the single log entry.
    // Some messages start with the file path and a space; others carry no path. The not-XML case
    // reports a line and column, then the file name.
    const Case cases[] = {
        {"misplaced child of Answer", OneSetLibrary("Bad set", "badphrase", "ROS_GI", "<Colour>red</Colour>"),
         LiteralRegex("Invalid element in <Answer> element.")},
        {"misspelled root", strRoot, LiteralRegex("Expected tag <VexaLibrary> not found as first element.")},
        {"question without answers", strMissing, strPath + LiteralRegex(" Missing answers for question=Where?")},
        {"same question twice", strDuplicate,
         strPath + LiteralRegex(" Duplicate question in qset. QSet=Bad set, Question=Is it there now?")},
        {"comment first in Questionnaires", strComment, LiteralRegex("Invalid element in <Questionnaires> element.")},
        {"not XML", "<VexaLibrary><FileInfo>",
         "Unable to load library file\\. .+ \\(line=[0-9]+, column=0\\) "
         "Filename=" +
             strPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an unmerged knowledge base and an empty folder. Otherwise the
        // previous case's merge, log and files would still be there.
        LoadSample();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        CopySample("heartburn.xml");
        Write(strBad, c.body);
        // A well-formed library whose phrase must still arrive despite the bad file.
        Write("c_good.xml", OneSetLibrary("Palpitations", "palpitations", "ROS_CV"));
        LoadFolder();
        const std::string strLog = Read(CqLibraryManager::kLogName);
        // regex_match must cover the whole log, so the log has to be exactly one entry. The widths
        // follow FormatEntry, with four places for milliseconds.
        const std::regex entry("\n[ 0-9]{4}-[ 0-9]{2}-[ 0-9]{2} [ 0-9]{2}:[ 0-9]{2}:[ 0-9]{2}:[ 0-9]{4} - " +
                               c.textRegex);
        EXPECT_TRUE(std::regex_match(strLog, entry)) << strLog;
        // The good files merge, but nothing from the bad file does: neither its phrase nor its
        // set.
        EXPECT_NE(Phrase("heartburn"), nullptr);
        EXPECT_NE(Phrase("palpitations"), nullptr);
        EXPECT_EQ(Phrase("badphrase"), nullptr);
        EXPECT_EQ(QSet("Bad set"), nullptr);
    }
}

// Values the XML reader gives a question and its thread entry.
TEST_F(LibraryMergeTest, XmlLibraryReadsFlagsNumbersAndGenders)
{
    struct Case {
        const char* children;
        int32_t nGender;
        int32_t nDetailLevel;
        int32_t bAlwaysAsk;
    };
    // Gender names ignore case: female is 2, MALE is 1, and an unknown or empty name is 3.
    // DetailLevel is 1 when absent, 5 when empty, 0 for "high", and the number otherwise.
    // AlwaysAsk is 1 when absent or "1", but "true" gives 0.
    const Case cases[] = {
        {"<Gender>female</Gender>", 2, 1, 1},
        {"<Gender>MALE</Gender><DetailLevel></DetailLevel>", 1, 5, 1},
        {"<Gender>x</Gender><DetailLevel>high</DetailLevel>", 3, 0, 1},
        {"<Gender></Gender><DetailLevel>3</DetailLevel><AlwaysAsk>true</AlwaysAsk>", 3, 3, 0},
        {"<AlwaysAsk>1</AlwaysAsk>", 3, 1, 1},
    };
    // A manager linked only to the knowledge base, with no folder. Each library below reads
    // through it.
    CqLibraryManager manager;
    manager.SetDataFile(m_kb.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        std::string text = OneSetLibrary("Values", "values", "ROS_GI");
        // The extra children go inside <Question>, just before its text.
        vexa::Replace(text, "<QuestionText>", std::string(c.children) + "<QuestionText>");
        CqXMLLibrary library;
        library.SetManager(&manager);
        CqStatus status;
        // Reads the text under a given file name, straight into the library's own data file, with
        // no merge into m_kb.
        ASSERT_TRUE(library.LoadText(text, "values.xml", status)) << status.GetText();
        const CqThreadedQuestionPtrArray& threads = *library.GetDataFile()->GetThreadedQuestions();
        // The single question of the set yields exactly one thread entry.
        ASSERT_EQ(threads.GetSize(), 1);
        const CqThreadedQuestion& entry = *threads.GetAt(0);
        EXPECT_EQ(entry.GetQuestion()->GetGender()->GetGender(), c.nGender);
        EXPECT_EQ(entry.GetDetailLevel(), c.nDetailLevel);
        EXPECT_EQ(entry.IsAlwaysAsk(), c.bAlwaysAsk);
        // Every question starts for every age.
        ASSERT_NE(entry.GetQuestion()->GetAgeRange(), nullptr);
        // All five cases check the same age range, id 52, on a question whose XML has no age.
        EXPECT_EQ(entry.GetQuestion()->GetAgeRange()->GetId(), 52);
    }
}

// The sample folder merged into the sample knowledge base.
TEST_F(LibraryMergeTest, SampleLibrariesMergeByTheRules)
{
    CopySample("heartburn.xml");
    CopySample("sleep.qf1");
    // The answer count before the merge, so the test can show that only three answers are added.
    const int32_t cAnswersBefore = m_kb->GetAnswers(kEnUS)->GetSize();
    LoadFolder();
    // Both logs read as "", meaning each file loaded without error.
    EXPECT_EQ(Read(CqLibraryManager::kLogName), "");
    EXPECT_EQ(Read(CqQuestionnaireFileManager::kLogName), "");

    // Ids: libraries from 500000, questionnaire files from 1000000.
    CqQSet* pHeartburn = QSet("Heartburn");
    CqQSet* pSleep = QSet("Trouble sleeping");
    ASSERT_NE(pHeartburn, nullptr);
    ASSERT_NE(pSleep, nullptr);
    EXPECT_EQ(pHeartburn->GetId(), 500000);
    // In this sample, the set named Heartburn gets the reference name LIB_HEARTBURN.
    EXPECT_EQ(pHeartburn->GetRefName(), "LIB_HEARTBURN");
    EXPECT_EQ(pSleep->GetId(), 1000000);
    // Heartburn has 3 questions and Trouble sleeping has 4, from the sample files.
    ASSERT_EQ(pHeartburn->GetQuestions()->GetSize(), 3);
    ASSERT_EQ(pSleep->GetQuestions()->GetSize(), 4);

    // Equal answers are the knowledge base's own: Yes (1) and No (2).
    for (const CqQuestion* pQuestion : {QuestionOf(pHeartburn, 0), QuestionOf(pSleep, 1)}) {
        const CqAnswerSet* pSet = pQuestion->GetAnswerSet();
        ASSERT_NE(pSet, nullptr);
        ASSERT_EQ(pSet->GetAnswerCount(), 2);
        EXPECT_EQ(pSet->GetAnswer(0)->GetId(), 1);
        EXPECT_EQ(pSet->GetAnswer(1)->GetId(), 2);
    }
    // Only the duration answers are new.
    EXPECT_EQ(m_kb->GetAnswers(kEnUS)->GetSize(), cAnswersBefore + 3);

    // Phrases: their sets, their categories by short name, in phrase order.
    ASSERT_NE(Phrase("acid reflux"), nullptr);
    // A phrase targets the id of its merged set; acid reflux points to Heartburn (500000),
    // insomnia to Trouble sleeping (1000000). Their report categories come out as 114 and 117.
    EXPECT_EQ(Phrase("acid reflux")->GetTargetId(), 500000);
    EXPECT_EQ(Phrase("acid reflux")->GetReportCategoryId(), 114);
    ASSERT_NE(Phrase("insomnia"), nullptr);
    EXPECT_EQ(Phrase("insomnia")->GetTargetId(), 1000000);
    EXPECT_EQ(Phrase("insomnia")->GetReportCategoryId(), 117);
    // After the merge, the whole phrase list is ordered case-insensitively, with new and old
    // phrases interleaved.
    const auto& items = m_kb->GetNLQItems()->GetData();
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const CqNLQItem* a, const CqNLQItem* b) {
        return vexa::CompareNoCase(a->GetPhrase(), b->GetPhrase()) < 0;
    }));
    // A phrase of the base knowledge base can still be located by FindPhrase after the new phrases
    // are inserted.
    EXPECT_GE(m_kb->GetNLQItems()->FindPhrase(*Phrase("heartburn")), 0);

    // Keys carry the knowledge base's answer ids; the answer's report code
    // and category are this knowledge base's objects.
    const CqQuestion* pFirst = QuestionOf(pHeartburn, 0);
    CqQQADetail* pDetail = nullptr;
    // The detail key is (set id, question id, answer id). It uses answer id 1, the knowledge
    // base's own Yes, not an id from the library file.
    ASSERT_TRUE(m_kb->GetQSetQAToDetailMap()->Lookup(CqQSetQAIdKey(500000, pFirst->GetId(), 1), pDetail));
    ASSERT_NE(pDetail->GetHVCode(), nullptr);
    EXPECT_EQ(pDetail->GetHVCode()->GetDoctorText(), "Retrosternal burning after meals");
    // FindSame returns this very pointer, so the detail refers to the report code held in m_kb's
    // table, not a copy.
    EXPECT_TRUE(m_kb->GetHVCodes(kEnUS)->FindSame(*pDetail->GetHVCode()) == pDetail->GetHVCode());
    ASSERT_NE(pDetail->GetReportCategory(), nullptr);
    EXPECT_EQ(pDetail->GetReportCategory()->GetId(), 114);

    // The table entry sits at the end of its parent's subtree, in both
    // trees, and its path reuses the existing headings.
    for (const CqTOCItemPtrArray* pTree : {m_kb->GetTOCItems1(), m_kb->GetTOCItems3()}) {
        std::vector<std::string> texts;
        for (const CqTOCItem* p : *pTree)
            texts.push_back(p->GetText());
        const auto it = std::find(texts.begin(), texts.end(), "Heartburn");
        ASSERT_NE(it, texts.end());
        const CqTOCItem* pEntry = pTree->GetAt(static_cast<int32_t>(it - texts.begin()));
        // The entry sits under parent 8 at level 2.
        EXPECT_EQ(pEntry->GetParentId(), 8);
        EXPECT_EQ(pEntry->GetLevel(), 2);
        // Right before the next heading of the parent's level.
        EXPECT_GT(pTree->GetAt(static_cast<int32_t>(it - texts.begin()) - 1)->GetLevel(), 1);
        EXPECT_EQ(*(it + 1), "Mood");
        // Each heading on the entry's path appears once in each tree, so the merge reused the
        // headings rather than adding copies.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Belly and back"), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Where is your problem?"), 1);
    }
}

TEST_F(LibraryMergeTest, UnknownCategoryGoesToMiscellaneousAndNewPEDNamesGetFreshIdentifiers)
{
    // The category name is unknown, and the Yes answer carries one PED code whose name and value
    // are both new.
    Write("a.xml", OneSetLibrary("Odd", "odd feeling", "NOT_A_CATEGORY",
                                 "<PEDCodes><PEDCode><PEDCodeName>Library finding</PEDCodeName>"
                                 "<PEDCodeValue>Library value</PEDCodeValue></PEDCode></PEDCodes>"));
    // The OIDs before the merge, so the test can show that the new name's OID was not already in
    // use.
    std::vector<std::string> oidsBefore;
    for (const CqPEDCodeName* p : m_kb->GetPEDCodeNames()->GetData())
        oidsBefore.push_back(p->GetOIDRef().GetText());
    LoadFolder();
    ASSERT_NE(Phrase("odd feeling"), nullptr);
    // The unknown category falls back to category 150.
    EXPECT_EQ(Phrase("odd feeling")->GetReportCategoryId(), 150);

    const CqPEDCodeName* pName = m_kb->GetPEDCodeNames()->FindByName("Library finding");
    ASSERT_NE(pName, nullptr);
    // A sibling of the base among those sharing its prefix.
    const std::string strOid = pName->GetOIDRef().GetText();
    // The new name's OID has three parts, starts with "2.3.", and differs from every OID that
    // existed before the merge.
    EXPECT_EQ(strOid.rfind("2.3.", 0), 0u) << strOid;
    EXPECT_EQ(pName->GetOIDRef().GetComponentCount(), 3);
    EXPECT_EQ(std::count(oidsBefore.begin(), oidsBefore.end(), strOid), 0);
    const CqPEDCodeValue* pValue = m_kb->GetPEDCodeValues()->FindByText("Library value");
    ASSERT_NE(pValue, nullptr);
    // The new value gets a three-part OID starting with "4.2.". The count below shows that no
    // other value shares it.
    EXPECT_EQ(pValue->GetOIDRef().GetText().rfind("4.2.", 0), 0u) << pValue->GetOIDRef().GetText();
    EXPECT_EQ(pValue->GetOIDRef().GetComponentCount(), 3);
    int32_t cSameOid = 0;
    for (const CqPEDCodeValue* p : m_kb->GetPEDCodeValues()->GetData())
        cSameOid += p->GetOIDRef().IsEqual(pValue->GetOIDRef()) ? 1 : 0;
    EXPECT_EQ(cSameOid, 1);
}

TEST(QuestionnaireTextTest, UnquoteAndUnbackslash)
{
    struct Case {
        const char* raw;
        const char* unquoted;
        const char* unbackslashed;
    };
    const Case cases[] = {
        {R"(Say \"ah\")", R"(Say "ah")", R"(Say \"ah\")"},
        {R"(a\\\"b)", R"(a\"b)", R"(a\\"b)"},
        {R"(Mood\\Sleep)", R"(Mood\\Sleep)", R"(Mood\Sleep)"},
        {"plain", "plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(CqQuestionnaireFile::Unquote(c.raw), c.unquoted);
        EXPECT_EQ(CqQuestionnaireFile::Unbackslash(c.raw), c.unbackslashed);
    }
    // The match ignores case: "negativedenied" gives 2, as "NegativeDenied" does in a file. An
    // empty or unknown name gives 1.
    EXPECT_EQ(CqQuestionnaireFile::AnswerCategoryFromName("negativedenied"), 2);
    EXPECT_EQ(CqQuestionnaireFile::AnswerCategoryFromName(""), 1);
    EXPECT_EQ(CqQuestionnaireFile::AnswerCategoryFromName("Maybe"), 1);
}

// What one questionnaire file builds, before it is merged.
TEST_F(LibraryMergeTest, QuestionnaireFileBuildsByItsRules)
{
    // The JSON has CR LF pairs both between tokens and inside a question text. The second question
    // repeats the first in capitals. The third has an explicit Id and an unknown gender. The
    // DisplayName keeps its escaped quotes.
    const std::string text =
        "{\"Qsets\": [{\"DisplayName\": \"The \\\"A\\\" set\", \"QsetCategory\": \"Mood\", \"Questions\": [\r\n"
        "  {\"Text\": \"Say \\\"ah\\\" and\r\n stop\nnow\", \"AnswerSetName\": \"yn\", \"Gender\": \"Both\",\r\n"
        "   \"AnswerRefs\": [{\"AnswerText\": \"Yes\", \"AnswerCategory\": \"Positive\", \"HvCode\": "
        "{\"DoctorText\": \"\"}},\r\n"
        "                  {\"AnswerText\": \"No\", \"AnswerCategory\": \"NegativeDenied\", \"HvCode\": "
        "{\"DoctorText\": \"Denies\"}}]},\r\n"
        "  {\"Text\": \"SAY \\\"AH\\\" AND STOP\nNOW\", \"AnswerSetName\": \"yn\", \"Gender\": \"Both\"},\r\n"
        "  {\"Id\": 4242, \"Text\": \"Who knows?\", \"AnswerSetName\": \"yn\", \"Gender\": \"Nobody\"}\r\n"
        "]}]}";
    CqQuestionnaireFileManager manager;
    manager.SetDataFile(m_kb.get());
    // Built with a manager linked to m_kb, which lets the file resolve the category key "Mood" and
    // the gender names.
    CqQuestionnaireFile file(&manager);
    CqStatus status;
    ASSERT_TRUE(file.LoadText(text, "test.qf1", status)) << status.GetErc();
    CqDataFile& d = *file.GetDataFile();
    ASSERT_EQ(d.GetQSets()->GetSize(), 1);
    const CqQSet& qset = *d.GetQSets()->GetAt(0);
    // Unquoted in texts, not in names; the category by its key name.
    EXPECT_EQ(qset.GetName(), R"(The \"A\" set)");
    EXPECT_EQ(qset.GetCategoryId(), 117);
    // CR LF pairs go, a lone line feed stays; the second question is the
    // first once more and is dropped.
    ASSERT_EQ(qset.GetQuestions()->GetSize(), 2);
    // The CR LF inside the text is removed but the space after it stays, giving "and stop"; the
    // lone LF stays as is.
    EXPECT_EQ(QuestionOf(&qset, 0)->GetText(), "Say \"ah\" and stop\nnow");
    // An Id given in the file is kept instead of a fresh one.
    EXPECT_EQ(QuestionOf(&qset, 1)->GetId(), 4242);
    // A gender name the knowledge base lacks gives code 1.
    EXPECT_EQ(QuestionOf(&qset, 0)->GetGender()->GetGender(), 3);
    EXPECT_EQ(QuestionOf(&qset, 1)->GetGender()->GetGender(), 1);
    // An empty doctor text is the code "None" (id 1).
    const CqAnswerSet& set = *QuestionOf(&qset, 0)->GetAnswerSet();
    CqQQADetail* pDetail = nullptr;
    // The detail key is (set id, question id, answer id), taken from the file's own data, not from
    // m_kb.
    ASSERT_TRUE(d.GetQSetQAToDetailMap()->Lookup(
        CqQSetQAIdKey(qset.GetId(), QuestionOf(&qset, 0)->GetId(), set.GetAnswer(0)->GetId()), pDetail));
    ASSERT_NE(pDetail->GetHVCode(), nullptr);
    // An empty doctor text maps to the existing code with id 1, while "Denies" gets a new code at
    // kFirstId or above.
    EXPECT_EQ(pDetail->GetHVCode()->GetId(), 1);
    ASSERT_TRUE(d.GetQSetQAToDetailMap()->Lookup(
        CqQSetQAIdKey(qset.GetId(), QuestionOf(&qset, 0)->GetId(), set.GetAnswer(1)->GetId()), pDetail));
    EXPECT_EQ(pDetail->GetHVCode()->GetDoctorText(), "Denies");
    EXPECT_GE(pDetail->GetHVCode()->GetId(), CqQuestionnaireFile::kFirstId);
    // The first object made is the set: ids start at 1000000.
    EXPECT_EQ(qset.GetId(), 1000000);
}

// A questionnaire file that cannot be read is logged and skipped; the other
// files of the folder merge as usual.
TEST_F(LibraryMergeTest, FailingQuestionnaireFileIsLoggedAndSkipped)
{
    CopySample("sleep.qf1");
    // Truncated JSON: the array and object are never closed.
    Write("broken.qf1", "{\"Qsets\": [{\"DisplayName\": \"Half\", \"Questions\": [");
    LoadFolder();
    const std::string strLog = Read(CqQuestionnaireFileManager::kLogName);
    // One entry only, covering the whole log, that names the broken file by its full path.
    const std::regex entry("\n[ 0-9]{4}-[ 0-9]{2}-[ 0-9]{2} [ 0-9]{2}:[ 0-9]{2}:[ 0-9]{2}:[ 0-9]{4} - " +
                           LiteralRegex("Unable to load questionnaire file. Filename=" + PathOf("broken.qf1")));
    EXPECT_TRUE(std::regex_match(strLog, entry)) << strLog;
    // The broken file adds no set, but sleep.qf1 from the same folder still merges.
    EXPECT_EQ(QSet("Half"), nullptr);
    EXPECT_NE(QSet("Trouble sleeping"), nullptr);

    struct Case {
        const char* text;
        bool bLoaded;
        int32_t erc;
    };
    // An empty text, a top-level array and an empty Qsets list all load with error code OK, and
    // only malformed JSON fails to parse. These files have no manager, so nothing is merged.
    const Case cases[] = {
        {"", true, VEXA_ERC_OK},
        {"[1, 2]", true, VEXA_ERC_OK},
        {"{\"Qsets\": []}", true, VEXA_ERC_OK},
        {"{\"Qsets\": [}", false, VEXA_ERC_QUESTIONNAIRE_PARSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CqQuestionnaireFile file;
        CqStatus status;
        EXPECT_EQ(file.LoadText(c.text, "x.qf1", status), c.bLoaded);
        EXPECT_EQ(status.GetErc(), c.erc);
    }
    // A file that cannot be opened fails with the open error and leaves the status text empty.
    CqQuestionnaireFile missing;
    CqStatus status;
    EXPECT_FALSE(missing.Load(PathOf("no-such.qf1"), status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_QUESTIONNAIRE_OPEN);
    EXPECT_EQ(status.GetText(), "");
}

// The fuzz seeds reach every element and key the readers know; each is read
// and, when whole, merged twice (equal objects are then reused, sets copied
// again), and the knowledge base stays consistent enough to index again.
TEST_F(LibraryMergeTest, FuzzSeedsReadAndMergeTwice)
{
    struct Case {
        const char* seed;
        bool bLoaded;
    };
    // Each seed is marked with whether it should load. Failing XML seeds must report the
    // library-content error code.
    const Case xmlCases[] = {{"sample-heartburn", true},
                             {"groups-branches-codes", true},
                             {"missing-answers", false},
                             {"bad-file-version", false}};
    const Case qf1Cases[] = {{"sample-sleep", true}, {"groups-followups-codes", true}, {"truncated", false}};
    // Reads a seed from fuzz/corpus in the source tree as raw bytes.
    auto readSeed = [](const char* folder, const char* name) {
        std::ifstream in(fs::path(VEXA_SOURCE_DIR) / "fuzz" / "corpus" / folder / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    CqLibraryManager libraries;
    libraries.SetDataFile(m_kb.get());
    CqQuestionnaireFileManager questionnaires;
    questionnaires.SetDataFile(m_kb.get());
    // Two passes, so every loadable seed is merged twice into the same knowledge base.
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (const Case& c : xmlCases) {
            SCOPED_TRACE(c.seed);
            CqXMLLibrary library;
            library.SetManager(&libraries);
            CqStatus status;
            // ASSERT_EQ stops the test at the first seed whose load result differs, so nothing
            // unexpected is merged.
            ASSERT_EQ(library.LoadText(readSeed("xml_library_fuzz", c.seed), c.seed, status), c.bLoaded)
                << status.GetText();
            if (c.bLoaded)
                m_kb->Merge(library.GetDataFile());
            else
                EXPECT_EQ(status.GetErc(), VEXA_ERC_LIBRARY_CONTENT);
        }
        for (const Case& c : qf1Cases) {
            SCOPED_TRACE(c.seed);
            CqQuestionnaireFile file(&questionnaires);
            CqStatus status;
            ASSERT_EQ(file.LoadText(readSeed("qf1_fuzz", c.seed), c.seed, status), c.bLoaded);
            if (c.bLoaded)
                m_kb->Merge(file.GetDataFile());
        }
    }
    // After both passes, "Set one" appears exactly once in the merged reference-name map.
    EXPECT_EQ(m_kb->GetMergedQSetsByRefName().count("Set one"), 1u);
    // A thread entry's follow-up names its own set: the copy points at the
    // merged set, never into the discarded file.
    CqQSet* pSetOne = QSet("Set one");
    ASSERT_NE(pSetOne, nullptr);
    ASSERT_GT(pSetOne->GetQuestions()->GetSize(), 0);
    // The follow-up of the first thread entry is the merged "Set one", found through m_kb.
    const CqQSet* pFollowup = pSetOne->GetQuestions()->GetAt(0)->GetFollowupQSet();
    ASSERT_NE(pFollowup, nullptr);
    EXPECT_EQ(pFollowup->GetName(), "Set one");
    // Two questions that are one: the second is dropped.
    EXPECT_EQ(pSetOne->GetQuestions()->GetSize(), 1);
    // The group's members: the set of the same merge and the built-in
    // Headache set, by name.
    const CqQSetGroup* pGroup = m_kb->GetQSetGroups()->FindByName("Group one");
    ASSERT_NE(pGroup, nullptr);
    CqQSet* pHeadache = QSet("Headache");
    ASSERT_NE(pHeadache, nullptr);
    // The group lists two ids: first the set from the same merge, then the existing Headache set,
    // matched by name.
    ASSERT_EQ(pGroup->GetQSetIds().size(), 2u);
    EXPECT_EQ(pGroup->GetQSetIds()[1], pHeadache->GetId());
    CqQSet* pMember = nullptr;
    // The first member id resolves in m_kb to "Set one".
    ASSERT_TRUE(m_kb->GetQSets()->Lookup(pGroup->GetQSetIds()[0], &pMember));
    EXPECT_EQ(pMember->GetName(), "Set one");
}
