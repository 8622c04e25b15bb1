/*
 * Checks CqStatus, the error record that holds an error code, a type, a cause, a system code, a
 * text and an optional database error, and turns them into message text. Two helpers supply input.
 * FileStatus fills every field with fixed values so whole messages can be compared, and Store
 * serializes a status into a memory archive so its bytes can be compared. The tests cover reset,
 * message text for each type, database error text, the report sink, the stored layout and schema
 * handling, copying, and registration for creation by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "services/CqStatus.h"
#include "services/ServicesRegistration.h"
#include "vexa/vexaapi.h"

namespace {

// Serializes the status into a fresh memory file and returns its bytes. The archive lives in its
// own block, so it is closed and destroyed before the file's data is read.
std::vector<uint8_t> Store(CqStatus& status)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        status.Serialize(ar);
        ar.Close();
    }
    return file.GetData();
}

// Builds a status whose only variable part is the type. The text, erc 178, cause 3 and system code
// -2 are fixed, so the expected messages below can contain them word for word.
CqStatus FileStatus(int32_t type)
{
    CqStatus status;
    status.SetErcType(type);
    status.SetText("/data/vexadata.vkd");
    status.SetErc(178);
    status.SetCause(3);
    status.SetErcSys(-2);
    return status;
}

TEST(CqStatusTest, NewAndResetStatusReportNoError)
{
    CqStatus status = FileStatus(CqStatus::ercOpenFile);
    // Reset must clear every field that FileStatus set, including the type, which goes back to
    // ercNone.
    status.Reset();
    EXPECT_EQ(status.GetErc(), 0);
    EXPECT_EQ(status.m_ercType, CqStatus::ercNone);
    EXPECT_EQ(status.GetCause(), 0);
    EXPECT_EQ(status.GetErcSys(), 0);
    EXPECT_EQ(status.GetText(), "");
    EXPECT_EQ(status.GetErcTypeMessage(), "There is no error to report");
}

TEST(CqStatusTest, MessageTextPerErrorType)
{
    struct Case {
        int32_t type;
        const char* expected;
    };
    // Types are given as raw numbers around the known range. 999 and 1010 lie outside it and must
    // give an empty message, and 1008 gives only the text. The expected strings are copied
    // exactly.
    const Case cases[] = {
        {1000, "ercStart should not be used"},
        {1001, "There is no error to report"},
        {1002,
         "Unable to create data file.\nThe file /data/vexadata.vkd could not be created.\nm_erc = 178\nm_cause = "
         "3\nm_ercSys = -2"},
        {1003, "Unable to write data file header to file /data/vexadata.vkd\nm_erc = 178\nm_cause = 3\nm_ercSys = -2"},
        {1004, "Unable to write data file header to file /data/vexadata.vkd\nm_erc = 178\nm_cause = 3\nm_ercSys = -2"},
        {1005,
         "Unable to open data file.\nThe file /data/vexadata.vkd could not be opened.\nm_erc = 178\nm_cause = "
         "3\nm_ercSys = -2"},
        {1006,
         "The signature on the file /data/vexadata.vkd is not correct.\nnm_erc = 178\nm_cause = 3\nm_ercSys = -2"},
        {1007, "The version on the file /data/vexadata.vkd is not correct.\nnm_erc = 178\nm_cause = 3\nm_ercSys = -2"},
        {1008, "/data/vexadata.vkd"},
        {999, ""},
        {1010, ""},
    };
    for (const Case& c : cases) {
        // Streaming the type into the failure message names the failing case.
        EXPECT_EQ(FileStatus(c.type).GetErcTypeMessage(), c.expected) << c.type;
    }
}

TEST(CqStatusTest, DatabaseTextWidensTheReturnCodeWithItsSign)
{
    CqStatus status;
    status.SetErc(7);
    status.SetErcType(CqStatus::ercDatabase);
    // The return code -5 must appear as -5 in the message, which is what the test name means by
    // keeping its sign.
    const CqDatabaseError error{-5, "no table", "S0002"};
    status.SetDBException(&error);
    EXPECT_EQ(status.GetErcTypeMessage(),
              "Unable to open the database\n\nm_erc = 7\nm_nRetCode = -5\nm_strError = no "
              "table\nm_strStateNativeOrigin = S0002");
    // Passing null resets the stored database error to code 0 and empty text; it does not keep the
    // previous error.
    status.SetDBException(nullptr);
    EXPECT_EQ(status.GetDBError().m_nRetCode, 0);
    EXPECT_EQ(status.GetDBError().m_strError, "");
}

TEST(CqStatusTest, ReportErrorShowsApplicationTextWhenAnErcIsSet)
{
    std::vector<std::string> shown;
    // The sink collects each text that ReportError passes on. It captures shown by reference, so
    // it is cleared at the end, before shown goes out of scope.
    CqStatus::SetReportSink([&shown](const std::string& text) { shown.push_back(text); });
    CqStatus status;
    // A status with no erc and no type reports an empty string.
    EXPECT_EQ(status.ReportError(), "");
    status = FileStatus(CqStatus::ercCreateFile);
    status.SetErcSys(32);
    // With a nonzero erc, the report is the generic application text with the erc and the system
    // code. The system code is changed to 32 just before, which shows that the report reads the
    // current value.
    EXPECT_EQ(status.ReportError(), "An application error has occurred\n\nm_erc = 178\nm_ercSys = 32");
    status.SetErc(0);
    // Once the erc is zero, the report falls back to the type message.
    EXPECT_EQ(status.ReportError(), status.GetErcTypeMessage());
    CqStatus::SetReportSink(nullptr);
    // Three ReportError calls were made, yet only two texts reached the sink.
    ASSERT_EQ(shown.size(), 2u);
}

TEST(CqStatusTest, StoresSchemaAndErcOnly)
{
    CqStatus status = FileStatus(CqStatus::ercOpenFile);
    // Only the schema, 2, and the erc, 178, are stored, each as four little-endian bytes. The
    // cause, system code, text and type are not written.
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 178, 0, 0, 0};
    EXPECT_EQ(Store(status), expected);

    CMemFile file(expected);
    CArchive ar(&file, CArchive::load);
    CqStatus loaded;
    loaded.Serialize(ar);
    // Loading restores erc 178, which the test expects to equal VEXA_ERC_OPEN_DATA_FILE. The type
    // stays ercNone because it is not stored.
    EXPECT_EQ(loaded.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
    EXPECT_EQ(loaded.m_ercType, CqStatus::ercNone);
}

TEST(CqStatusTest, LoadingAnotherSchemaReadsOnlyTheSchema)
{
    // Schema 3 is followed by 99, so the test can see where loading stops.
    CMemFile file(std::vector<uint8_t>{3, 0, 0, 0, 99, 0, 0, 0});
    CArchive ar(&file, CArchive::load);
    CqStatus status;
    status.SetErc(5);
    status.Serialize(ar);
    // The erc set before loading is kept, and the next read from the archive gets 99, which proves
    // the erc field was not consumed.
    EXPECT_EQ(status.GetErc(), 5);
    uint32_t next = 0;
    ar >> next;
    EXPECT_EQ(next, 99u);
}

TEST(CqStatusTest, CopyAndSelfAssignment)
{
    CqStatus status = FileStatus(CqStatus::ercVersion);
    CqStatus copy(status);
    EXPECT_EQ(copy.GetErcTypeMessage(), status.GetErcTypeMessage());
    CqStatus& self = copy;
    // Assigning an object to itself must leave its text and erc intact.
    copy = self;
    EXPECT_EQ(copy.GetText(), "/data/vexadata.vkd");
    EXPECT_EQ(copy.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
}

TEST(CqStatusTest, RegisteredForCreationByNameWithItsSchema)
{
    // Registration is done inside the test, so the test works no matter which tests ran before it.
    RegisterServicesClasses();
    const CRuntimeClass* pClass = CRuntimeClass::FromName("CqStatus");
    ASSERT_NE(pClass, nullptr);
    // The registered schema must match the 2 that Serialize writes.
    EXPECT_EQ(pClass->m_wSchema, 2u);
    std::unique_ptr<CObject> object(pClass->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CqStatus)));
    // Each of these other service classes must also be registered, and each must carry schema 1.
    for (const char* name : {"CqGUID", "CqPosition", "CqVersionInfo", "CqVexaConfig", "CqUtility", "CqVariableName",
                             "CqLogFileManager", "CqLogFileInterviews"}) {
        const CRuntimeClass* pOther = CRuntimeClass::FromName(name);
        ASSERT_NE(pOther, nullptr) << name;
        EXPECT_EQ(pOther->m_wSchema, 1u) << name;
    }
}

}  // namespace
