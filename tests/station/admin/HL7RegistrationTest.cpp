// Registration messages: the field map's numbering and edge cases, the
// same fields as python-hl7 reads them, the folder search and the move of
// a used message into processed/.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "../support/StationTestSupport.h"
#include "RegistrationTestFiles.h"
#include "platform/Clock.h"
#include "station/admin/CxHL7File.h"
#include "station/admin/CxHL7FileManager.h"
#include "station/admin/CxHL7Message.h"

namespace fs = std::filesystem;
using registration_test::ReadBytes;
using registration_test::Registration;
using registration_test::WriteBytes;

namespace {

// Names of the regular files directly in folder, sorted so the comparison does not depend on the
// order of the directory listing.
std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Adds each segment string to a new message in the order given.
CxHL7Message MessageOf(std::initializer_list<const char*> segments)
{
    CxHL7Message message;
    for (const char* s : segments)
        message.AddSegment(s);
    return message;
}

// Keys are SEG.field and SEG.field.component. In MSH the segment name is field 1 and the encoding
// characters are field 2, one place later than in other segments, where the name is field 0.
TEST(HL7MessageTest, FieldTable)
{
    struct Case {
        const char* name;
        std::vector<const char*> segments;
        std::map<std::string, std::string> present;  // key -> value
        std::vector<std::string> absent;
    };
    // Rules shown: keys keep the case of the segment name, a final empty field after a trailing
    // bar gets no key, components exist only when a ^ is present, a leading empty component is
    // skipped, blanks are trimmed, a later segment with the same name overrides only the fields it
    // has, and an LF inside a field becomes a space.
    const Case cases[] = {
        {"MSH numbering",
         {"MSH|^~\\&|SENDER|FAC^SUB|||||ADT^A04"},
         {{"MSH.1", "MSH"},
          {"MSH.2", "^~\\&"},
          {"MSH.2.1", "~\\&"},
          {"MSH.3", "SENDER"},
          {"MSH.9.1", "ADT"},
          {"MSH.9.2", "A04"},
          {"MSH.4.2", "SUB"}},
         {"MSH.0"}},
        {"lower-case msh", {"msh|^~\\&|SENDER||||||ADT^A04"}, {{"msh.3", "SENDER"}, {"msh.9.1", "ADT"}}, {"MSH.9.1"}},
        {"empty field", {"PID|1||12345"}, {{"PID.0", "PID"}, {"PID.1", "1"}, {"PID.2", ""}, {"PID.3", "12345"}}, {}},
        {"one trailing bar", {"PID|1|"}, {{"PID.1", "1"}}, {"PID.2"}},
        {"two trailing bars", {"PID|1||"}, {{"PID.1", "1"}, {"PID.2", ""}}, {"PID.3"}},
        {"empty component", {"PID|||||Smith^^Q"}, {{"PID.5.1", "Smith"}, {"PID.5.2", ""}, {"PID.5.3", "Q"}}, {}},
        {"leading component delimiter", {"PID|||||^John"}, {{"PID.5.1", "John"}}, {"PID.5.2"}},
        {"blanks trimmed",
         {"PID||||| Smith ^ John "},
         {{"PID.5", "Smith ^ John"}, {"PID.5.1", "Smith"}, {"PID.5.2", "John"}},
         {}},
        {"single name", {"PID|||||Cher"}, {{"PID.5", "Cher"}}, {"PID.5.1"}},
        {"second PID wins", {"PID|1||AAA||One^First", "PID|2||BBB"}, {{"PID.3", "BBB"}, {"PID.5.1", "One"}}, {}},
        {"LF inside a field", {"PV2||||||||||||chest\npain"}, {{"PV2.12", "chest pain"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CxHL7Message message;
        for (const char* s : c.segments)
            message.AddSegment(s);
        // Checking count as well as the value tells a key with an empty value from a missing key.
        for (const auto& [key, value] : c.present) {
            EXPECT_EQ(message.GetFields().count(key), 1u) << key;
            EXPECT_EQ(message.GetField(key), value) << key;
        }
        for (const std::string& key : c.absent)
            EXPECT_EQ(message.GetFields().count(key), 0u) << key;
    }
}

// The date of birth takes year, month and day from the first eight digits and ignores a time part;
// a year alone or 30 February gives -1 parts. Gender f gives FEMALE, while U, M and an empty value
// give MALE. The full name puts the given name first, or is the one name part alone.
TEST(HL7MessageTest, PatientGetters)
{
    struct Case {
        const char* pid;
        const char* last;
        const char* full;
        const char* gender;
        int year, month, day;  // -1: invalid
    };
    const Case cases[] = {
        {"PID|1||7||Smith^John^Q||19530412083000|f", "Smith", "John Smith", "FEMALE", 1953, 4, 12},
        {"PID|1||7||Cher||1953|U", "Cher", "Cher", "MALE", -1, -1, -1},
        {"PID|1||7||Cher||19530230|M", "Cher", "Cher", "MALE", -1, -1, -1},
        {"PID|1||7||^John||19800101", "John", "John", "MALE", 1980, 1, 1},
        {"PID|1||7||Smith^^Q||19800101|", "Smith", "Smith", "MALE", 1980, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pid);
        const CxHL7Message message = MessageOf({c.pid});
        EXPECT_EQ(message.GetLastName(), c.last);
        EXPECT_EQ(message.GetFullName(), c.full);
        EXPECT_EQ(message.GetGenderText(), c.gender);
        const CxHL7DateParts parts(message.GetDateOfBirth());
        EXPECT_EQ(parts.nYear, c.year);
        EXPECT_EQ(parts.nMonth, c.month);
        EXPECT_EQ(parts.nDay, c.day);
    }
    // Matches compares the last name without regard to case and the birth date exactly; a message
    // whose birth date is invalid matches a date set by SetDate(0, 0, 0).
    const CxHL7Message smith = MessageOf({"PID|1||7||SMITH^John||19530412"});
    EXPECT_TRUE(smith.Matches("smith", COleDateTime(1953, 4, 12, 0, 0, 0)));
    EXPECT_FALSE(smith.Matches("smith", COleDateTime(1953, 4, 13, 0, 0, 0)));
    EXPECT_FALSE(smith.Matches("smyth", COleDateTime(1953, 4, 12, 0, 0, 0)));
    COleDateTime invalid;
    invalid.SetDate(0, 0, 0);
    EXPECT_TRUE(MessageOf({"PID|1||7||Cher||1953"}).Matches("CHER", invalid));
}

// The fields as python-hl7 reads the station's written form agree with the
// station's own map; the sample registration folder and an LF-in-field file.
TEST(HL7MessageTest, PythonHL7ReadsTheSameFields)
{
    // Skipped unless python3 and its hl7 module exist. Each file is read, written back in the
    // station's text form, which must hold no LF, and passed to the helper script, which prints
    // one key=value line per field and an empty line after each message.
    if (!fs::exists("/usr/bin/python3") || std::system("/usr/bin/python3 -c 'import hl7' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-hl7 is not installed";
    std::vector<fs::path> files = {fs::path(VEXA_TEST_DATA_DIR) / "hl7" / "lf-inside.hl7"};
    for (const auto& entry : fs::directory_iterator(fs::path(VEXA_SOURCE_DIR) / "data" / "HL7Login"))
        files.push_back(entry.path());
    station_test::TempProgramFolder temp;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        CxHL7File file;
        ASSERT_TRUE(file.Read(path.string()));
        ASSERT_FALSE(file.GetMessages().empty());
        const fs::path written = temp.Path() / "written.hl7";
        WriteBytes(written, file.ToText());
        EXPECT_EQ(ReadBytes(written).find('\n'), std::string::npos);
        const std::string command = "/usr/bin/python3 " + std::string(VEXA_TEST_DATA_DIR) + "/hl7/hl7_fields.py " +
                                    written.string() + " > " + (temp.Path() / "fields.txt").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::istringstream lines(ReadBytes(temp.Path() / "fields.txt"));
        std::string line;
        size_t nMessage = 0, nCompared = 0;
        while (std::getline(lines, line)) {
            if (line.empty()) {
                ++nMessage;
                continue;
            }
            // A field line after the last message's closing empty line would index past the
            // messages.
            ASSERT_LT(nMessage, file.GetMessages().size());
            // Split at the first =, so a value may itself contain =.
            const size_t eq = line.find('=');
            const std::string key = line.substr(0, eq);
            EXPECT_EQ(file.GetMessages()[nMessage].GetField(key), line.substr(eq + 1)) << key;
            ++nCompared;
        }
        EXPECT_EQ(nMessage, file.GetMessages().size());
        EXPECT_GT(nCompared, 0u);
    }
}

// Segments may end in CR, LF or CR LF, and blank lines are skipped. A file must start with an MSH
// segment, in either case, each MSH starts a new message, and messages are numbered from 0 in file
// order. An empty file reads as success with no messages, and a missing file fails.
TEST(HL7FileTest, ReadsSegmentsAndMessages)
{
    station_test::TempProgramFolder temp;
    struct Case {
        const char* name;
        std::string bytes;
        bool bOk;
        size_t nMessages;
    };
    const Case cases[] = {
        {"empty", "", true, 0},
        {"CR LF and blank lines", "MSH|^~\\&|A\r\n\r\nPID|1\r\n\r\nMSH|^~\\&|B\rPID|2\r\r\r", true, 2},
        {"not a registration file", "PID|1\rMSH|^~\\&|A\r", false, 0},
        {"lower-case msh starts a message", "msh|^~\\&|A\rPID|1\rmsh|^~\\&|B\r", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(temp.Path() / "f.hl7", c.bytes);
        CxHL7File file;
        EXPECT_EQ(file.Read((temp.Path() / "f.hl7").string()), c.bOk);
        ASSERT_EQ(file.GetMessages().size(), c.nMessages);
        for (size_t i = 0; i < c.nMessages; ++i)
            EXPECT_EQ(file.GetMessages()[i].GetIndex(), static_cast<int32_t>(i));
    }
    CxHL7File missing;
    EXPECT_FALSE(missing.Read((temp.Path() / "missing.hl7").string()));
}

// Each test gets a reg folder inside its own temporary program folder; Find searches it through a
// new CxHL7FileManager and returns the messages found.
class HL7FolderTest : public ::testing::Test {
protected:
    fs::path Folder() const { return m_temp.Path() / "reg"; }
    void SetUp() override { fs::create_directories(Folder()); }
    std::vector<CxHL7Message> Find(const std::string& last, int y, int m, int d)
    {
        CxHL7FileManager manager;
        manager.SetFolder(Folder().string());
        std::vector<CxHL7Message> found;
        manager.FindPatientMessages(last, COleDateTime(y, m, d, 0, 0, 0), found);
        return found;
    }
    station_test::TempProgramFolder m_temp;
};

// Only regular files directly in the folder whose names do not start with a dot are listed, in
// name order, so processed/ and .hidden.hl7 are left out. A match needs the last name in any case,
// an equal birth date and the type ADT^A04 in either case: A2 is an A08 and A4 has another date,
// giving A1, A3, B1. c.hl7 and d.hl7 are listed but give no match.
TEST_F(HL7FolderTest, FindsOnlyRegistrationsInListingOrder)
{
    fs::create_directories(Folder() / "processed");
    WriteBytes(Folder() / "processed" / "old.hl7", Registration("P0", "Quist^Ann", "19700101"));
    WriteBytes(Folder() / ".hidden.hl7", Registration("H0", "Quist^Ann", "19700101"));
    WriteBytes(Folder() / "b.hl7", Registration("B1", "Quist^Ann", "19700101"));
    WriteBytes(Folder() / "a.hl7", Registration("A1", "QUIST^Ann", "19700101") +
                                       Registration("A2", "Quist^Ann", "19700101", "ADT^A08") +
                                       Registration("A3", "Quist^Ann", "19700101", "adt^a04") +
                                       Registration("A4", "Quist^Ann", "19700102"));
    WriteBytes(Folder() / "c.hl7", "MSH|^~\\&|DESK||||||ADT^A04\nPID|1||C1||Quist^Ann||19700101|F\n");
    WriteBytes(Folder() / "d.hl7", "msh|^~\\&|DESK||||||ADT^A04\rPID|1||D1||Quist^Ann||19700101|F\r");

    CxHL7FileManager manager;
    manager.SetFolder(Folder().string());
    std::vector<std::string> files;
    manager.ListFiles(files);
    ASSERT_EQ(files.size(), 4u);  // a, b, c, d: no directory, no dot-file
    EXPECT_EQ(fs::path(files[0]).filename(), "a.hl7");

    const std::vector<CxHL7Message> found = Find("quist", 1970, 1, 1);
    std::vector<std::string> ids;
    for (const CxHL7Message& m : found)
        ids.push_back(m.GetPatientID());
    EXPECT_EQ(ids, (std::vector<std::string>{"A1", "A3", "B1"}));
    EXPECT_TRUE(Find("Nobody", 1970, 1, 1).empty());

    CxHL7FileManager none;
    none.SetFolder((Folder() / "missing").string());
    std::vector<CxHL7Message> out;
    // A missing folder makes the search return false.
    EXPECT_FALSE(none.FindPatientMessages("Quist", COleDateTime(1970, 1, 1, 0, 0, 0), out));
}

// MoveToProcessed writes the used message into processed/ as ToText plus two CRs, named from the
// clock's time to the second, a hyphen and four-digit milliseconds. It rewrites the source without
// that message, each remaining message followed by one CR, and deletes the source when nothing
// remains.
TEST_F(HL7FolderTest, MoveTable)
{
    const std::string m1 = Registration("M1", "Ames^Bo", "19800101");
    const std::string m2 = Registration("M2", "Ames^Bo", "19800101");
    const std::string m3 = Registration("M3", "Ames^Bo", "19800101");
    vexa::FakeClock clock(COleDateTime(2026, 12, 14, 9, 30, 12));
    clock.SetMillisecond(512);
    struct Case {
        const char* name;
        std::string before;
        const char* moved;  // patient id of the used message
        bool bDeleted;
        std::string after;
    };
    const Case cases[] = {
        {"only message deletes the file", m1, "M1", true, ""},
        {"second of three", m1 + m2 + m3, "M2", false, m1 + "\r" + m3 + "\r"},
        {"first of two", m1 + m2, "M1", false, m2 + "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        WriteBytes(Folder() / "reg.hl7", c.before);
        std::vector<CxHL7Message> found = Find("ames", 1980, 1, 1);
        // The message to move is picked by patient id.
        auto it = std::find_if(found.begin(), found.end(), [&](auto& m) { return m.GetPatientID() == c.moved; });
        ASSERT_NE(it, found.end());
        EXPECT_EQ(CxHL7FileManager::MoveToProcessed(*it, clock), CxHL7FileManager::moveDone);
        EXPECT_EQ(fs::exists(Folder() / "reg.hl7"), !c.bDeleted);
        if (!c.bDeleted) {
            EXPECT_EQ(ReadBytes(Folder() / "reg.hl7"), c.after);
        }
        EXPECT_EQ(FilesIn(Folder() / "processed"), std::vector<std::string>{"20261214093012-0512.hl7"});
        EXPECT_EQ(ReadBytes(Folder() / "processed" / "20261214093012-0512.hl7"), it->ToText() + "\r\r");
    }
}

TEST_F(HL7FolderTest, TwoMovesInOneMillisecondKeepBothCopies)
{
    WriteBytes(Folder() / "reg.hl7",
               Registration("M1", "Ames^Bo", "19800101") + Registration("M2", "Ames^Bo", "19800101"));
    // No millisecond is set here, so both copies take the same name with 0000, and the second,
    // finding it taken, adds -1.
    vexa::FakeClock clock(COleDateTime(2026, 12, 14, 9, 30, 12));
    std::vector<CxHL7Message> found = Find("Ames", 1980, 1, 1);
    ASSERT_EQ(found.size(), 2u);
    // Both were found before either moved: the second still carries index 1,
    // which after the first move points past the end of the file.
    EXPECT_EQ(CxHL7FileManager::MoveToProcessed(found[0], clock), CxHL7FileManager::moveDone);
    EXPECT_EQ(CxHL7FileManager::MoveToProcessed(found[1], clock), CxHL7FileManager::moveDone);
    EXPECT_FALSE(fs::exists(Folder() / "reg.hl7"));
    // FilesIn sorts bytewise, and - sorts before ., so the -1 copy comes first.
    EXPECT_EQ(FilesIn(Folder() / "processed"),
              (std::vector<std::string>{"20261214093012-0000-1.hl7", "20261214093012-0000.hl7"}));
    EXPECT_NE(ReadBytes(Folder() / "processed" / "20261214093012-0000.hl7").find("M1"), std::string::npos);
    EXPECT_NE(ReadBytes(Folder() / "processed" / "20261214093012-0000-1.hl7").find("M2"), std::string::npos);
}

TEST_F(HL7FolderTest, FailuresLoseNothing)
{
    const std::string before = Registration("M1", "Ames^Bo", "19800101") + Registration("M2", "Ames^Bo", "19800101");
    WriteBytes(Folder() / "reg.hl7", before);
    std::vector<CxHL7Message> found = Find("Ames", 1980, 1, 1);
    ASSERT_EQ(found.size(), 2u);

    // processed/ cannot be made (a file is in the way): the registration stays.
    WriteBytes(Folder() / "processed", "in the way");
    // No clock is passed here. The copy fails before the source is touched, so every byte stays.
    EXPECT_EQ(CxHL7FileManager::MoveToProcessed(found[0]), CxHL7FileManager::moveCopyFailed);
    EXPECT_EQ(ReadBytes(Folder() / "reg.hl7"), before);
    fs::remove(Folder() / "processed");

    // The file changed since the search and no longer holds the message:
    // nothing is removed by position.
    const std::string changed = Registration("X9", "Other^Al", "19800101") + Registration("M2", "Ames^Bo", "19800101");
    WriteBytes(Folder() / "reg.hl7", changed);
    // moveDone is returned, yet nothing is taken out of the file.
    EXPECT_EQ(CxHL7FileManager::MoveToProcessed(found[0]), CxHL7FileManager::moveDone);
    EXPECT_EQ(ReadBytes(Folder() / "reg.hl7"), changed);

    // The file became unreadable as a registration file: it is kept whole.
    const std::string garbage = "not hl7 at all\r";
    WriteBytes(Folder() / "reg.hl7", garbage);
    // moveRemoveFailed: the copy was made but the source could not be rewritten, so the text stays
    // as written.
    EXPECT_EQ(CxHL7FileManager::MoveToProcessed(found[1]), CxHL7FileManager::moveRemoveFailed);
    EXPECT_EQ(ReadBytes(Folder() / "reg.hl7"), garbage);
}

// Both messages hold an LF inside a field. Reading turns it into a space, and neither the
// rewritten file nor the processed copy contains an LF, so the a\nb left in the file comes back as
// a b.
TEST_F(HL7FolderTest, BareLineFeedNeverBecomesASegmentBreak)
{
    const std::string m1 = "MSH|^~\\&|D||||||ADT^A04\rPID|1||L1||Lund^Eva||19900101|F\rPV2||||||||||||sore\nthroat\r";
    const std::string m2 = "MSH|^~\\&|D||||||ADT^A04\rPID|1||L2||Lund^Eva||19900101|F\rNTE|1||a\nb\r";
    WriteBytes(Folder() / "reg.hl7", m1 + m2);
    std::vector<CxHL7Message> found = Find("Lund", 1990, 1, 1);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].GetVisitDescription(), "sore throat");
    EXPECT_EQ(CxHL7FileManager::MoveToProcessed(found[0]), CxHL7FileManager::moveDone);
    const std::string rest = ReadBytes(Folder() / "reg.hl7");
    EXPECT_EQ(rest.find('\n'), std::string::npos);
    EXPECT_NE(rest.find("a b"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(Folder() / "processed"))
        EXPECT_EQ(ReadBytes(entry.path()).find('\n'), std::string::npos);
}

}  // namespace
