// The patient record: the checks of a QUserInfo, setting and reading it
// back, ages, body measures and the stored form.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/Clock.h"
#include "services/CqStatus.h"
#include "interview/CqUser.h"
#include "vexa/vexaapi.h"

namespace {

// Builds a zeroed record carrying its own size and the given birth date, gender and type. The
// first name has spaces around it, so tests can check trimming.
QUserInfo MakeInfo(int32_t month = 5, int32_t day = 17, int32_t year = 1980, int32_t gender = 2, int32_t type = 2)
{
    QUserInfo info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    info.nGender = gender;
    info.nUserType = type;
    info.nMonthOfBirth = month;
    info.nDayOfBirth = day;
    info.nYearOfBirth = year;
    std::strcpy(info.szFirstName, "  Anna ");
    std::strcpy(info.szLastName, "Berg");
    std::strcpy(info.szPatientId, "P-17");
    return info;
}

class CqUserTest : public ::testing::Test {
protected:
    // 2026-01-15 09:30 local time.
    vexa::FakeClock m_clock;
    // The fake clock stays installed for the fixture's lifetime, so every age is counted from its
    // fixed time.
    vexa::ScopedClock m_install{m_clock};
    CqStatus m_status;
};

TEST_F(CqUserTest, RecordChecksInOrder)
{
    struct Case {
        const char* what;
        int32_t cbSize, gender, type, month, day, year;
        int32_t erc;  // 0 = accepted
    };
    // Checks run in this order: size, gender, type, month, day, whole date, year. With both gender
    // and type wrong, the gender error is the one reported. 30 February fails as a day, while 29
    // February of a common year fails only as a date. Years from 1870 through the clock's year are
    // accepted.
    const Case cases[] = {
        {"wrong size", 1111, 1, 2, 1, 1, 1980, VEXA_ERC_USER_INFO_SIZE},
        {"gender both", 1112, 3, 2, 1, 1, 1980, VEXA_ERC_USER_GENDER},
        {"gender before type", 1112, 0, 0, 1, 1, 1980, VEXA_ERC_USER_GENDER},
        {"user type 0", 1112, 1, 0, 1, 1, 1980, VEXA_ERC_USER_TYPE},
        {"user type 1", 1112, 1, 1, 1, 1, 1980, VEXA_ERC_OK},
        {"month 13", 1112, 1, 2, 13, 1, 1980, VEXA_ERC_USER_BIRTH_MONTH},
        {"month 0", 1112, 1, 2, 0, 1, 1980, VEXA_ERC_USER_BIRTH_MONTH},
        {"day 0", 1112, 1, 2, 1, 0, 1980, VEXA_ERC_USER_BIRTH_DAY},
        {"negative day", 1112, 1, 2, 1, -1, 1980, VEXA_ERC_USER_BIRTH_DAY},
        {"30 February", 1112, 1, 2, 2, 30, 2000, VEXA_ERC_USER_BIRTH_DAY},
        {"31 April", 1112, 1, 2, 4, 31, 1999, VEXA_ERC_USER_BIRTH_DAY},
        {"31 December", 1112, 1, 2, 12, 31, 1999, VEXA_ERC_OK},
        {"29 February of a leap year", 1112, 1, 2, 2, 29, 2000, VEXA_ERC_OK},
        {"29 February of a common year", 1112, 1, 2, 2, 29, 2001, VEXA_ERC_USER_BIRTH_DATE},
        {"year 1869", 1112, 1, 2, 1, 1, 1869, VEXA_ERC_USER_BIRTH_YEAR},
        {"year 1870", 1112, 1, 2, 1, 1, 1870, VEXA_ERC_OK},
        {"this year", 1112, 1, 2, 1, 1, 2026, VEXA_ERC_OK},
        {"next year", 1112, 1, 2, 1, 1, 2027, VEXA_ERC_USER_BIRTH_YEAR},
    };
    for (const Case& c : cases) {
        QUserInfo info = MakeInfo(c.month, c.day, c.year, c.gender, c.type);
        info.cbSize = c.cbSize;
        CqUser user;
        EXPECT_EQ(user.SetFromUserInfo(&info, m_status), c.erc == 0) << c.what;
        EXPECT_EQ(m_status.GetErc(), c.erc) << c.what;
        // The date of birth counts as set only when the record was accepted.
        EXPECT_EQ(user.IsDOBSet(), c.erc == 0) << c.what;
    }
    CqUser user;
    EXPECT_FALSE(user.SetFromUserInfo(nullptr, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_USER_INFO_NULL);
}

TEST_F(CqUserTest, SetReadsTheCallersRecordWithoutWritingIt)
{
    QUserInfo info = MakeInfo();
    // A name field without its terminator is read as its first 255 bytes.
    std::memset(info.szMiddleName, 'm', sizeof info.szMiddleName);
    // A byte snapshot of the record, taken to prove below that SetFromUserInfo does not write to
    // its input.
    std::array<unsigned char, sizeof info> before;
    std::memcpy(before.data(), &info, sizeof info);

    CqUser user;
    ASSERT_TRUE(user.SetFromUserInfo(&info, m_status));
    EXPECT_EQ(std::memcmp(before.data(), &info, sizeof info), 0) << "the input record was written to";
    // The first name is trimmed of its surrounding spaces.
    EXPECT_EQ(user.GetFirstName(), "Anna");
    EXPECT_EQ(user.GetMiddleName(), std::string(255, 'm'));
    // GetName(true) joins last, first and middle names with '^'.
    EXPECT_EQ(user.GetName(true), "Berg^Anna^" + std::string(255, 'm'));

    QUserInfo out = MakeInfo();
    // Every field checked below comes from the user, overwriting what MakeInfo put into the
    // record.
    ASSERT_TRUE(user.CopyToUserInfo(&out, m_status));
    EXPECT_STREQ(out.szFirstName, "Anna");
    EXPECT_STREQ(out.szLastName, "Berg");
    EXPECT_STREQ(out.szPatientId, "P-17");
    EXPECT_EQ(std::strlen(out.szMiddleName), 255u);
    EXPECT_EQ(out.nGender, 2);
    EXPECT_EQ(out.nMonthOfBirth, 5);
    EXPECT_EQ(out.nDayOfBirth, 17);
    EXPECT_EQ(out.nYearOfBirth, 1980);
}

TEST_F(CqUserTest, CopyOutNeverSplitsAUtf8Sequence)
{
    CqUser user;
    QUserInfo info = MakeInfo();
    // 254 ASCII bytes and then a two-byte letter: only 255 bytes fit.
    std::string name(254, 'a');
    name += "\xC3\xA5";
    std::memset(info.szFirstName, 0, sizeof info.szFirstName);
    // The two-byte letter would cross the 255-byte limit, so it is dropped whole rather than cut
    // in half.
    std::memcpy(info.szFirstName, name.data(), name.size());  // 256 bytes, no terminator
    ASSERT_TRUE(user.SetFromUserInfo(&info, m_status));
    EXPECT_EQ(user.GetFirstName(), std::string(254, 'a'));
}

TEST_F(CqUserTest, AgesAreCalendarAges)
{
    struct Case {
        int32_t month, day, year;
        int32_t years;
        const char* text;
    };
    // Ages are whole calendar years up to 2026-01-15, so a birth on 2000-01-16 gives 25 and one on
    // 2000-01-15 gives 26. Under one year, the text counts months, with "month" singular for 1.
    const Case cases[] = {
        // 9496 days: days / 365 would say 26 years.
        {1, 16, 2000, 25, "25 years"}, {1, 15, 2000, 26, "26 years"}, {12, 11, 2024, 1, "1 year"},  // 400 days
        {1, 15, 2026, 0, "0 months"},  {12, 15, 2025, 0, "1 month"},
    };
    for (const Case& c : cases) {
        QUserInfo info = MakeInfo(c.month, c.day, c.year, 1);
        CqUser user;
        ASSERT_TRUE(user.SetFromUserInfo(&info, m_status));
        EXPECT_EQ(user.GetAgeYears(), c.years) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(user.GetAgeText(), c.text) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(CqUserTest, BornTodayIsZeroDaysOld)
{
    QUserInfo info = MakeInfo(1, 15, 2026, 1);
    CqUser user;
    ASSERT_TRUE(user.SetFromUserInfo(&info, m_status));
    EXPECT_EQ(user.GetAgeDays(), 0);
    // The phrase reads "0 month old", while the intro below says "0 months". GetHpiIntro also
    // reports 5 through nEdit.
    EXPECT_EQ(user.GetAgePhrase(), "0 month old");
    int32_t nEdit = 0;
    EXPECT_EQ(user.GetHpiIntro(&nEdit), "This 0 months old male.");
    EXPECT_EQ(nEdit, 5);
}

TEST_F(CqUserTest, AgeNowCountsFromOneOClock)
{
    // At 00:30 on the 15th, a child born on the 14th is one day old by date, yet GetAgeDaysNow
    // gives 0.
    m_clock.Set(COleDateTime(2026, 1, 15, 0, 30, 0));
    QUserInfo info = MakeInfo(1, 14, 2026);
    CqUser user;
    ASSERT_TRUE(user.SetFromUserInfo(&info, m_status));
    EXPECT_EQ(user.GetAgeDays(), 1);
    EXPECT_EQ(user.GetAgeDaysNow(), 0);
}

TEST_F(CqUserTest, BodyMeasuresTakeTheFirstDecimalToken)
{
    struct Case {
        const char* text;
        int32_t weight;  // starting from 100
    };
    // Only a standalone decimal token counts, so "150lbs", "0x10", an empty text and a value too
    // large for int32 leave the weight at 100. A leading sign is accepted, and "08" reads as 8.
    const Case cases[] = {
        {"about 150 lbs", 150}, {"150lbs", 100}, {"08", 8},  // decimal, not a malformed octal number
        {"0x10", 100},          {"  -5  ", -5},  {"+12", 12}, {"99999999999", 100}, {"", 100},
    };
    for (const Case& c : cases) {
        CqUser user;
        user.SetWeight("100");
        user.SetWeight(c.text);
        EXPECT_EQ(user.GetWeight(), c.weight) << '"' << c.text << '"';
    }
    CqUser user;
    user.SetWeight("160");
    user.SetHeightFeet("5");
    user.SetHeightInches("10 in");
    // BMI is 703 times pounds over inches squared. 5 ft 10 in is 70 in, and 70 squared is 4900.
    EXPECT_DOUBLE_EQ(user.GetBMI(), 703.0 * 160 / 4900);
    // A height too large to read leaves the previous 5 feet.
    user.SetHeightFeet("3000000000");
    EXPECT_DOUBLE_EQ(user.GetHeightFeet(), 5.0);
    user.SetHeightInches("09.5");
    EXPECT_DOUBLE_EQ(user.GetHeightInches(), 9.5);
}

TEST_F(CqUserTest, SsnAndDeidentifiedNames)
{
    QUserInfo info = MakeInfo();
    CqUser user;
    ASSERT_TRUE(user.SetFromUserInfo(&info, m_status));
    // Only the digits of the SSN are kept.
    user.SetSSN(" 123-45 - 6789 ");
    EXPECT_EQ(user.GetSSN(), "123456789");
    // De-identifying replaces the names, clears the patient id and the SSN, and keeps the date of
    // birth.
    user.SetDeidentifiedNames();
    EXPECT_EQ(user.GetFirstName(), "Jane");
    EXPECT_EQ(user.GetLastName(), "User");
    EXPECT_EQ(user.GetPatientId(), "");
    EXPECT_EQ(user.GetSSN(), "");
    int32_t month = 0, day = 0, year = 0;
    user.GetDateOfBirth(&month, &day, &year);
    EXPECT_EQ(year, 1980);
}

std::vector<uint8_t> Store(CqUser& user)
{
    CMemFile file;
    {
        // The archive is closed inside its own scope before Detach, so every byte is in the file
        // when it is taken.
        CArchive ar(&file, CArchive::store);
        user.Serialize(ar);
        ar.Close();
    }
    return file.Detach();
}

TEST_F(CqUserTest, StoredFormReadsBackAndDeidentifiesOnWrite)
{
    QUserInfo info = MakeInfo();
    CqUser user;
    ASSERT_TRUE(user.SetFromUserInfo(&info, m_status));
    user.SetSSN("123456789");

    // A round trip keeps the name, the guid, the date-of-birth flag and the age.
    std::vector<uint8_t> bytes = Store(user);
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        CqUser read;
        read.Serialize(ar);
        EXPECT_EQ(read.GetFirstName(), "Anna");
        EXPECT_EQ(read.GetGuidText(), user.GetGuidText());
        EXPECT_TRUE(read.IsDOBSet());
        EXPECT_EQ(read.GetAgeDays(), user.GetAgeDays());
    }

    // With de-identification on write, the field names are still written but the real name and SSN
    // are not.
    user.SetDeidentifyOnWrite(true);
    bytes = Store(user);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("PatientName"), std::string::npos);
    EXPECT_NE(text.find("FirstName"), std::string::npos);
    EXPECT_EQ(text.find("Anna"), std::string::npos);
    // A de-identified record carries no social security number either.
    EXPECT_EQ(text.find("123456789"), std::string::npos);

    // A schema 4 record has no date-of-birth flag: drop the last word.
    user.SetDeidentifyOnWrite(false);
    bytes = Store(user);
    // The first byte is treated as the schema number. Setting it to 4 and dropping the last four
    // bytes gives a record that loads without the date-of-birth flag, while the age still matches.
    bytes[0] = 4;
    bytes.resize(bytes.size() - 4);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CqUser read;
    read.Serialize(ar);
    EXPECT_FALSE(read.IsDOBSet());
    EXPECT_EQ(read.GetAgeDays(), user.GetAgeDays());
}

TEST_F(CqUserTest, DamagedStreamLeavesTheRecord)
{
    QUserInfo info = MakeInfo();
    CqUser user;
    ASSERT_TRUE(user.SetFromUserInfo(&info, m_status));
    std::vector<uint8_t> bytes = Store(user);
    // Loading half the bytes throws, and the target keeps its empty name and its own guid.
    bytes.resize(bytes.size() / 2);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CqUser target;
    const std::string guid = target.GetGuidText();
    EXPECT_THROW(target.Serialize(ar), CArchiveException);
    EXPECT_EQ(target.GetFirstName(), "");
    EXPECT_EQ(target.GetGuidText(), guid);
}

}  // namespace
