/*
 * Exercises the INI reader and writer through files in a temporary folder made for each test. The
 * reads cover case-insensitive names, quote stripping, integer parsing with wrapping, and defaults
 * for missing files or keys. The writes must update in place and keep comments, blank lines and
 * CRLF line ends, and they must refuse names or values that would add lines; deleting keys and
 * sections is covered too. Put writes raw bytes and Bytes reads them back, so each test can state
 * the exact file contents before and after a call. The last test parses text in memory through
 * IniFile directly.
 */
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vexa;
namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the pid and the test's name, so no two tests share a file, whether
        // they run at the same time in other processes or one after another.
        m_dir = fs::temp_directory_path() / ("vexa-ini-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_file = m_dir / "Vexa.ini";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Put(const std::string& bytes)
    {
        // Binary mode writes the bytes as given, so CR and LF line ends reach the file unchanged.
        std::ofstream out(m_file, std::ios::binary);
        out << bytes;
    }
    std::string Bytes() const { return ReadFileBytes(m_file); }

    fs::path m_dir;
    fs::path m_file;
};

// The sample mixes quoted, half-quoted, empty, partly numeric and signed values with a line that
// has no '='; its second section has blanks inside the brackets and a key in a different case.
const char* const kSample =
    "; engine settings\n"
    "[Logging]\n"
    "LogLevel = 1\n"
    "LogFilePath=\"C:\\HVDLL\\Logs\"\n"
    "Quoted='single'\n"
    "Inner=a \"b\" c\n"
    "Half=\"open\n"
    "Empty=\n"
    "Count=12abc\n"
    "Negative= -40 \n"
    "Word=abc\n"
    "not a key line\n"
    "\n"
    "[ Other ]\n"
    "logLevel=7\n";

}  // namespace

TEST_F(IniFileTest, ReadsWithPrivateProfileRules)
{
    Put(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Logging", "LogLevel", "1"},
        {"LOGGING", "loglevel", "1"},                   // case-insensitive names
        {"Logging", "LogFilePath", "C:\\HVDLL\\Logs"},  // one pair of quotes stripped
        {"Logging", "Quoted", "single"},
        {"Logging", "Inner", "a \"b\" c"},  // inner quotes kept
        {"Logging", "Half", "\"open"},      // unmatched quote kept
        {"Logging", "Empty", ""},
        {"Other", "LogLevel", "7"},  // blanks inside the brackets ignored
        {"Logging", "Missing", "<default>"},
        {"Missing", "LogLevel", "<default>"},
        {"Logging", "not a key line", "<default>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<default>", m_file), c.expected)
            << c.section << "." << c.key;
}

TEST_F(IniFileTest, IntegerReadsTakeTheLeadingInteger)
{
    Put(kSample);
    // "12abc" gives its leading 12 and " -40 " gives -40 despite the blanks; "abc" has no digits
    // and gives 0, but an empty value falls back to the default, as an absent key does.
    EXPECT_EQ(GetPrivateProfileInt("Logging", "Count", 5, m_file), 12);
    EXPECT_EQ(GetPrivateProfileInt("Logging", "Negative", 5, m_file), -40);
    EXPECT_EQ(GetPrivateProfileInt("Logging", "Word", 5, m_file), 0);
    EXPECT_EQ(GetPrivateProfileInt("Logging", "Empty", 5, m_file), 5);
    EXPECT_EQ(GetPrivateProfileInt("Logging", "Absent", 21600, m_file), 21600);
}

// Values beyond 32 bits wrap as the private-profile calls read them.
TEST_F(IniFileTest, IntegersWrapModulo2To32)
{
    Put("[N]\nA=4294967296\nB=4294967297\nC=2147483648\nD=-4294967297\nE=99999999999\nF=4294967295\n");
    const struct {
        const char* key;
        int32_t expected;
    } cases[] = {
        {"A", 0}, {"B", 1}, {"C", INT32_MIN}, {"D", -1}, {"E", 1215752191}, {"F", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("N", c.key, 5, m_file), c.expected) << c.key;
}

TEST_F(IniFileTest, LineEndsDefaultsAndEmptyKeyNames)
{
    // CR-only line ends, as an old editor writes them.
    Put("[Mac]\rA=1\rB=two\r\n[Next]\nC=3\n=blank name\n");
    const struct {
        const char* section;
        const char* key;
        const char* defaultValue;
        const char* expected;
    } cases[] = {
        {"Mac", "A", "", "1"},
        {"Mac", "B", "", "two"},
        {"Next", "C", "", "3"},
        {"Next", "", "", "blank name"},  // "=value" is the key with no name
        {"Mac", "", "none", "none"},
        {"Mac", "Missing", "dflt   ", "dflt"},  // the default's trailing blanks go
        {"Mac", "Missing", "  dflt\t ", "  dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.defaultValue, m_file), c.expected)
            << c.section << "." << c.key;
    // The key with no name can be read but is not listed by GetPrivateProfileKeys.
    EXPECT_EQ(GetPrivateProfileKeys("Next", m_file), (std::vector<std::string>{"C"}));
    // CR-only ends still split "[Mac]" from "A=1", so exactly two sections are found.
    EXPECT_EQ(GetPrivateProfileSectionNames(m_file), (std::vector<std::string>{"Mac", "Next"}));
}

TEST_F(IniFileTest, MissingFileGivesDefaults)
{
    EXPECT_EQ(GetPrivateProfileString("A", "B", "dflt", m_dir / "none.ini"), "dflt");
    EXPECT_EQ(GetPrivateProfileInt("A", "B", -3, m_dir / "none.ini"), -3);
    EXPECT_TRUE(GetPrivateProfileSectionNames(m_dir / "none.ini").empty());
}

TEST_F(IniFileTest, UpdateInPlaceKeepsEveryOtherLine)
{
    Put("; comment\r\n[Logging]\r\n# note\r\nLogLevel=1\r\nWriteFrequency=60\r\n\r\n[Other]\r\nx=1\r\n");
    // Section and key match regardless of case; the line keeps its spelling "LogLevel" and only
    // its value changes.
    ASSERT_TRUE(WritePrivateProfileString("LOGGING", "loglevel", "3", m_file));
    EXPECT_EQ(Bytes(), "; comment\r\n[Logging]\r\n# note\r\nLogLevel=3\r\nWriteFrequency=60\r\n\r\n[Other]\r\nx=1\r\n");

    // A new key goes to the end of its section, before the blank line.
    ASSERT_TRUE(WritePrivateProfileString("Logging", "LogFilePath", "C:\\Logs", m_file));
    EXPECT_EQ(Bytes(),
              "; comment\r\n[Logging]\r\n# note\r\nLogLevel=3\r\nWriteFrequency=60\r\nLogFilePath=C:\\Logs\r\n\r\n"
              "[Other]\r\nx=1\r\n");

    // A new section goes to the end of the file.
    ASSERT_TRUE(WritePrivateProfileString("New", "k", "v", m_file));
    EXPECT_EQ(GetPrivateProfileString("new", "K", "", m_file), "v");
    // The last 12 bytes are the new section header and its one key, each ended by CRLF.
    EXPECT_EQ(Bytes().substr(Bytes().size() - 12), "[New]\r\nk=v\r\n");
}

TEST_F(IniFileTest, LfFileIsRewrittenWithCrLf)
{
    Put("[S]\nA=1\nB=2");
    // Any write rewrites the whole file with CRLF ends, including for a last line that had no line
    // end.
    ASSERT_TRUE(WritePrivateProfileString("S", "B", "3", m_file));
    EXPECT_EQ(Bytes(), "[S]\r\nA=1\r\nB=3\r\n");
}

TEST_F(IniFileTest, WriteCreatesTheFileButNotTheFolder)
{
    ASSERT_TRUE(WritePrivateProfileString("Logging", "LogLevel", "1", m_file));
    EXPECT_EQ(Bytes(), "[Logging]\r\nLogLevel=1\r\n");
    // A missing folder makes the write fail; the folder is not created.
    EXPECT_FALSE(WritePrivateProfileString("Logging", "LogLevel", "1", m_dir / "no" / "such.ini"));
}

TEST_F(IniFileTest, RefusesTextThatWouldInjectLines)
{
    Put("[S]\r\nA=1\r\n");
    const std::string before = Bytes();
    // Each refused call would put a line break, a closing bracket, an '=' in a key, an empty key
    // or a comment marker into the file; the bytes must stay as they were.
    EXPECT_FALSE(WritePrivateProfileString("S", "A", "1\r\n[Admin]\r\nPassword=x", m_file));
    EXPECT_FALSE(WritePrivateProfileString("S]\r\n[T", "A", "1", m_file));
    EXPECT_FALSE(WritePrivateProfileString("S", "A=B", "1", m_file));
    EXPECT_FALSE(WritePrivateProfileString("S", "", "1", m_file));
    EXPECT_FALSE(WritePrivateProfileString("S", ";A", "1", m_file));
    EXPECT_EQ(Bytes(), before);
}

TEST_F(IniFileTest, UnreadableFileIsNeverReplaced)
{
    // A folder in place of the file cannot be read; the write must fail
    // rather than create a file from nothing.
    fs::create_directories(m_file);
    EXPECT_FALSE(WritePrivateProfileString("S", "A", "1", m_file));
    EXPECT_TRUE(fs::is_directory(m_file));
}

TEST_F(IniFileTest, DeleteKeyAndSection)
{
    Put("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[a]\r\nw=4\r\n");
    // Deleting a key touches only the first section whose name matches, here [A], so "w=4" under
    // [a] stays.
    ASSERT_TRUE(DeletePrivateProfileKey("a", "X", m_file));
    EXPECT_EQ(Bytes(), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n[a]\r\nw=4\r\n");
    EXPECT_TRUE(DeletePrivateProfileKey("A", "absent", m_file));  // nothing to do is fine
    ASSERT_TRUE(DeletePrivateProfileSection("A", m_file));        // both spellings go
    EXPECT_EQ(Bytes(), "[B]\r\nz=3\r\n");
}

TEST_F(IniFileTest, SectionAndKeyLists)
{
    // The file starts with a UTF-8 byte-order mark, which must not become part of the first
    // section name; ";c=2" is a comment, and "a = 3" yields the key "a".
    Put("\xEF\xBB\xBF[First]\r\nb=1\r\n;c=2\r\na = 3\r\n[Second]\r\n[FIRST]\r\nq=1\r\n");
    // [FIRST] repeats [First] once case is folded, so it is listed only once, in the spelling seen
    // first.
    EXPECT_EQ(GetPrivateProfileSectionNames(m_file), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(GetPrivateProfileKeys("first", m_file), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(GetPrivateProfileKeys("Second", m_file).empty());
    // The first of two equal sections is the one read.
    EXPECT_EQ(GetPrivateProfileString("First", "q", "none", m_file), "none");
}

TEST(IniFileParse, BytesPassThroughUnchanged)
{
    // Bytes above 0x7F are kept as they are; the two names differ only in ASCII 'S' against 's',
    // so the lookup still matches.
    IniFile ini = IniFile::Parse("[Spr\xC3\xA5k]\nNamn=B\xC3\xB6rje\n");
    EXPECT_EQ(ini.GetString("spr\xC3\xA5k", "namn", ""), "B\xC3\xB6rje");
    ASSERT_TRUE(ini.Set("Spr\xC3\xA5k", "Namn",
                        "\xC5\xBD"
                        "ena"));
    // ToText writes CRLF ends even though the parsed text used LF.
    EXPECT_EQ(ini.ToText(),
              "[Spr\xC3\xA5k]\r\nNamn=\xC5\xBD"
              "ena\r\n");
}
