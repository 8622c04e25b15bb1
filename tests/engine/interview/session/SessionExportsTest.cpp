// Patient, provider, employer, encounter, property and language exports,
// called as a host calls them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "interview/CqEngine.h"
#include "../InterviewTestSupport.h"
#include "../SessionTestKnowledgeBase.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::Record;

// Fixture that gives each test a fresh session. SetUpTestSuite installs the test knowledge-base
// loader once, through a function-local static that stays alive for the rest of the run. SetUp
// logs on with the key "clinic-key", which later tests read back as the encounter domain and as a
// session property.
class SessionExportsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static ScopedKnowledgeBaseLoader install(std::make_shared<SessionTestKnowledgeBaseLoader>());
    }
    void SetUp() override { ASSERT_TRUE(QLogonEx("clinic-key", &m_h, &m_erc)) << m_erc; }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    QHSESSION m_h = 0;
    // Starts at -1 so that a call which never writes the error code still shows up in failure
    // messages.
    int32_t m_erc = -1;
};

TEST_F(SessionExportsTest, PatientRoundTrip)
{
    QUserInfo out = Record<QUserInfo>();
    ASSERT_TRUE(QGetUserInfo(m_h, &out, &m_erc));
    // A fresh session already holds a default patient: gender 1, user type 2, no year of birth and
    // an empty first name.
    EXPECT_EQ(out.nGender, 1);
    EXPECT_EQ(out.nUserType, 2);
    EXPECT_EQ(out.nYearOfBirth, 0);
    EXPECT_STREQ(out.szFirstName, "");

    QUserInfo in = Record<QUserInfo>();
    in.nGender = 2;
    in.nUserType = 1;
    in.nMonthOfBirth = 3;
    in.nDayOfBirth = 9;
    in.nYearOfBirth = 1975;
    // The spaces around the first name are trimmed when the record is stored, so the read-back at
    // the next get is "Mia".
    std::strcpy(in.szFirstName, " Mia ");
    std::strcpy(in.szLastName, "Lind\xC3\xA9n");
    std::strcpy(in.szPatientId, "A1");
    // A byte snapshot of the input record. The memcmp after the set proves that trimming and
    // conversion work on the engine's own copy and leave the caller's struct untouched.
    std::array<unsigned char, sizeof in> before;
    std::memcpy(before.data(), &in, sizeof in);
    ASSERT_TRUE(QSetUserInfoUtf8(m_h, &in, &m_erc)) << m_erc;
    EXPECT_EQ(std::memcmp(before.data(), &in, sizeof in), 0);
    ASSERT_TRUE(QGetUserInfo(m_h, &out, &m_erc));
    EXPECT_STREQ(out.szFirstName, "Mia");
    // The UTF-8 bytes of the last name come back unchanged through the Utf8 setter and the plain
    // getter.
    EXPECT_STREQ(out.szLastName, "Lind\xC3\xA9n");
    EXPECT_STREQ(out.szPatientId, "A1");
    EXPECT_EQ(out.nGender, 2);
    EXPECT_EQ(out.nUserType, 1);
    EXPECT_EQ(out.nMonthOfBirth, 3);
    EXPECT_EQ(out.nDayOfBirth, 9);
    EXPECT_EQ(out.nYearOfBirth, 1975);

    // A refused record leaves the patient as it was.
    in.nMonthOfBirth = 13;
    EXPECT_FALSE(QSetUserInfo(m_h, &in, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_USER_BIRTH_MONTH);
    ASSERT_TRUE(QGetUserInfo(m_h, &out, &m_erc));
    EXPECT_EQ(out.nMonthOfBirth, 3);
    // A record size of 4 is too small for the getter, which refuses it with the size error instead
    // of writing into it.
    out.cbSize = 4;
    EXPECT_FALSE(QGetUserInfo(m_h, &out, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_USER_INFO_SIZE);

    const char* pszSSN = nullptr;
    // Spaces and the dash are stripped, so "123 45-6789" is stored as "123456789".
    ASSERT_TRUE(QSetPatientSSN(m_h, "123 45-6789", &m_erc));
    ASSERT_TRUE(QGetPatientSSN(m_h, &pszSSN, &m_erc));
    EXPECT_STREQ(pszSSN, "123456789");
    in.nMonthOfBirth = 3;
    // Setting the same record again, now valid, still counts as a patient change and clears the
    // stored SSN.
    ASSERT_TRUE(QSetUserInfo(m_h, &in, &m_erc));
    ASSERT_TRUE(QGetPatientSSN(m_h, &pszSSN, &m_erc));
    EXPECT_STREQ(pszSSN, "") << "a new patient has no SSN";

    // De-identifying swaps the names for fixed placeholders and clears the patient ID, but keeps
    // the year of birth. It also replaces every provider field.
    ASSERT_TRUE(QDeidentifyPatient(m_h, &m_erc));
    out = Record<QUserInfo>();
    ASSERT_TRUE(QGetUserInfo(m_h, &out, &m_erc));
    EXPECT_STREQ(out.szFirstName, "Jane");
    EXPECT_STREQ(out.szLastName, "User");
    EXPECT_STREQ(out.szPatientId, "");
    EXPECT_EQ(out.nYearOfBirth, 1975);
    QProviderInfo2 provider = Record<QProviderInfo2>();
    ASSERT_TRUE(QGetProviderInfo2(m_h, &provider, &m_erc));
    EXPECT_STREQ(provider.szName, "Dr. Velmor");
    EXPECT_STREQ(provider.szId, "ID-xxxx");
    EXPECT_STREQ(provider.szLocation, "Exam Room 1");
    EXPECT_STREQ(provider.szSpeciality, "OS");
}

TEST_F(SessionExportsTest, ProviderAndEmployerRoundTrip)
{
    QProviderInfo plain = Record<QProviderInfo>();
    std::strcpy(plain.szName, "Dr. One");
    // A plain provider record sets only the name; the Info3 view then reports an empty
    // specialities list.
    ASSERT_TRUE(QSetProviderInfo(m_h, &plain, &m_erc));
    QProviderInfo3 out3 = Record<QProviderInfo3>();
    ASSERT_TRUE(QGetProviderInfo3(m_h, &out3, &m_erc));
    EXPECT_STREQ(out3.szName, "Dr. One");
    EXPECT_STREQ(out3.szSpecialities, "");

    QProviderInfo2 in2 = Record<QProviderInfo2>();
    std::strcpy(in2.szName, "Dr. Two");
    std::strcpy(in2.szId, "77");
    std::strcpy(in2.szSpeciality, "fp");
    // The lowercase speciality "fp" is accepted. Info3 echoes the text as given, while Info2
    // reports the knowledge base's matching entry.
    ASSERT_TRUE(QSetProviderInfo2(m_h, &in2, &m_erc));
    ASSERT_TRUE(QGetProviderInfo3(m_h, &out3, &m_erc));
    EXPECT_STREQ(out3.szSpecialities, "fp");
    QProviderInfo2 out2 = Record<QProviderInfo2>();
    ASSERT_TRUE(QGetProviderInfo2(m_h, &out2, &m_erc));
    EXPECT_STREQ(out2.szSpeciality, "FP") << "the knowledge base's speciality";
    EXPECT_STREQ(out2.szId, "77");

    std::strcpy(in2.szSpeciality, "NOPE");
    // A speciality with no knowledge-base entry refuses the whole record.
    EXPECT_FALSE(QSetProviderInfo2(m_h, &in2, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_UNKNOWN_SPECIALITY);
    // A null provider pointer is reported with its own error code rather than dereferenced.
    EXPECT_FALSE(QSetProviderInfo3(m_h, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_PROVIDER_NULL);

    const char* pszName = nullptr;
    ASSERT_TRUE(QSetEmployerName(m_h, "Acme", &m_erc));
    ASSERT_TRUE(QGetEmployerName(m_h, &pszName, &m_erc));
    EXPECT_STREQ(pszName, "Acme");
    // A null employer name is accepted and clears the name to the empty string.
    ASSERT_TRUE(QSetEmployerName(m_h, nullptr, &m_erc));
    ASSERT_TRUE(QGetEmployerName(m_h, &pszName, &m_erc));
    EXPECT_STREQ(pszName, "");
}

TEST_F(SessionExportsTest, EncounterPropertiesAndLanguage)
{
    QEncounterIdInfo id = Record<QEncounterIdInfo>();
    ASSERT_TRUE(QGetEncounterId(m_h, &id, &m_erc));
    EXPECT_STREQ(id.szDomain, "clinic-key");
    // The encounter ID is generated per session; only its length of 38 characters is pinned here.
    EXPECT_EQ(std::strlen(id.szEncounterId), 38u);

    const char* pszValue = nullptr;
    // The logon key is exposed as the session property "HvCvlService.ApiKey".
    ASSERT_TRUE(QGetSessionProperty(m_h, "HvCvlService.ApiKey", &pszValue, &m_erc));
    EXPECT_STREQ(pszValue, "clinic-key");
    ASSERT_TRUE(QSetSessionProperty(m_h, "Note", "n\xC3\xA4r", &m_erc));
    ASSERT_TRUE(QGetSessionProperty(m_h, "Note", &pszValue, &m_erc));
    EXPECT_STREQ(pszValue, "n\xC3\xA4r");
    ASSERT_TRUE(QDeleteSessionProperty(m_h, "Note", &m_erc));
    // After a delete, the get fails with NO_SUCH_PROPERTY and still sets the out pointer to an
    // empty string, so the caller never sees a stale value.
    EXPECT_FALSE(QGetSessionProperty(m_h, "Note", &pszValue, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_PROPERTY);
    EXPECT_STREQ(pszValue, "");

    int32_t dwParams = -1;
    ASSERT_TRUE(QSetClientParameters(m_h, 5, &m_erc));
    ASSERT_TRUE(QGetClientParameters(m_h, &dwParams, &m_erc));
    EXPECT_EQ(dwParams, 5);

    // Language 1053 switches the encounter culture to "sv-SE"; the time-zone bias read back is
    // 300.
    ASSERT_TRUE(QSetLanguage(m_h, 1053, &m_erc));
    QEncounterSettingsInfo settings = Record<QEncounterSettingsInfo>();
    ASSERT_TRUE(QGetEncounterSettings(m_h, &settings, &m_erc));
    EXPECT_STREQ(settings.szCulture, "sv-SE");
    EXPECT_EQ(settings.lTimeZoneBias, 300);
    // A language the knowledge base does not offer is refused with the language error.
    EXPECT_FALSE(QSetLanguage(m_h, 3084, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_LANGUAGE);

    // Form mode 1 rewrites the client parameters from 5 to 2. The bias of -1441 is not taken, so
    // 300 stays, yet the call still succeeds. An empty culture is stored as empty.
    settings.bQuestionFormMode = 1;
    settings.lTimeZoneBias = -1441;
    std::strcpy(settings.szCulture, "");
    ASSERT_TRUE(QSetEncounterSettings(m_h, &settings, &m_erc));
    ASSERT_TRUE(QGetClientParameters(m_h, &dwParams, &m_erc));
    EXPECT_EQ(dwParams, 2);
    ASSERT_TRUE(QGetEncounterSettings(m_h, &settings, &m_erc));
    EXPECT_EQ(settings.lTimeZoneBias, 300);
    EXPECT_STREQ(settings.szCulture, "");
    EXPECT_FALSE(QSetEncounterSettings(m_h, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_ENCOUNTER_SETTINGS_NULL);

    QEvisitStatusInfo evisit = Record<QEvisitStatusInfo>();
    ASSERT_TRUE(QGetEvisitStatus(m_h, &evisit, &m_erc));
    EXPECT_EQ(evisit.bDisqualified, 0);
    evisit.cbSize = 0;
    // A record size of 0 is refused by the e-visit getter with its own size error.
    EXPECT_FALSE(QGetEvisitStatus(m_h, &evisit, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_EVISIT_STATUS_SIZE);
}

TEST_F(SessionExportsTest, UnknownHandleComesFirst)
{
    // A handle 100000 past the live one is assumed never to have been issued.
    const QHSESSION hGone = m_h + 100000;
    // The handle is checked before the arguments, so a null record on a stale handle reports
    // INVALID_SESSION rather than a null-argument error.
    EXPECT_FALSE(QSetUserInfo(hGone, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_SESSION);
    EXPECT_FALSE(QSetSessionProperty(hGone, "a", "b", &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_SESSION);
    // A null error-code pointer is accepted; the call simply returns false.
    EXPECT_FALSE(QSetLanguage(hGone, 1033, nullptr));
}

}  // namespace
