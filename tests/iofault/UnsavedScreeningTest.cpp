// A finished screening that its output folder cannot take (read-only, a
// full disk, a folder that cannot be made) is never dropped: the user is
// told which folder refused it and why, the application log has the line,
// and the screening is kept where the station can write, opened from there
// and saved again once the folder takes it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../station/support/RecordingScreens.h"
#include "../station/support/StationTestSupport.h"
#include "IoFaultShim.h"
#include "station/app/CxScreeningOutputFile.h"
#include "station/app/CxScreeningOutputFolder.h"
#include "station/app/CxUnsavedScreenings.h"
#include "station/interview/CxStationController.h"

namespace {

namespace fs = std::filesystem;

// The station's data folder for the life of the scope.
class ScopedDataFolder {
public:
    explicit ScopedDataFolder(const fs::path& path)
    {
        if (const char* old = std::getenv("VEXA_ROOT"))
            m_old = old;
        ::setenv("VEXA_ROOT", path.c_str(), 1);
    }
    ~ScopedDataFolder()
    {
        if (m_old.empty())
            ::unsetenv("VEXA_ROOT");
        else
            ::setenv("VEXA_ROOT", m_old.c_str(), 1);
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

private:
    std::string m_old;
};

std::string TextOf(const fs::path& path)
{
    if (!fs::exists(path))
        return {};
    const std::vector<uint8_t> bytes = station_test::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

struct FolderFault {
    const char* name;
    int shim;             // armed on `armed` while the screening ends
    const char* armed;    // below the output folder ("" for all of it)
    bool bFileInTheWay;   // a file stands where the screenings' folder goes
    int error;            // the system's reason the user is told
    bool bLogBesideKept;  // the output folder's log cannot be written either
};

const FolderFault kFolderFaults[] = {
    {"read-only folder", ioFaultReadOnly, "Screenings/Original", false, EROFS, false},
    {"disk full", ioFaultDiskFull, "", false, ENOSPC, true},
    {"folder that cannot be made", ioFaultNone, "", true, ENOTDIR, false},
};

TEST(UnsavedScreeningTest, AScreeningNoFolderTakesIsKeptReportedAndSavedAgain)
{
    for (const FolderFault& fault : kFolderFaults) {
        SCOPED_TRACE(fault.name);
        station_test::TempProgramFolder program;  // the output folder as well
        const fs::path output = fs::canonical(program.Path());
        // Beside the output folder, on a disk of its own as far as the faults go.
        const fs::path dataFolder = output.parent_path() / (output.filename().string() + "-data");
        ScopedDataFolder data(dataFolder);
        program.WriteIni(
            "[General]\r\nVersion=2\r\nAllowReviewAnswers=0\r\nAllowAdditionalComplaints=0\r\n"
            "AutoRestartScreening=0\r\nAutoCreateReportPreviewFile=0\r\nEMROutputOn=0\r\n");
        FakeVexaEngine engine;
        engine.lookups["headache"] = {2001, "Headache"};
        engine.qsetCategories[2001] = {4, 1, "HPI"};
        engine.AddPage({{1, "Where?", {{11, "Front", 1}}}});
        engine.screeningData = {5, 0, 0, 0, 42, 43, 44, 45, 46, 47};
        station_test::ScopedStationEngine scoped(engine);
        RecordingScreens screens(engine.calls);
        CxStationController controller(screens, engine);
        const char* argv[] = {"CVL"};
        ASSERT_TRUE(controller.InitInstance(1, argv));
        controller.OnScreeningStart();

        const fs::path original = output / "Screenings" / "Original";
        if (fault.bFileInTheWay) {
            fs::create_directories(original.parent_path());
            station_test::WriteFile(original, {0});
        } else {
            fs::create_directories(original);
        }
        IoFaultArm(fault.shim, (output / fault.armed).c_str());
        controller.EndInterview();
        const int hits = IoFaultHits();
        IoFaultArm(ioFaultNone, nullptr);
        EXPECT_TRUE(fault.shim == ioFaultNone || hits > 0) << "the fault never reached the save";

        // Told where and why, and where the screening waits.
        ASSERT_NE(controller.CurrentScreening(), nullptr);
        const std::string kept = controller.CurrentScreening()->GetPath();
        const fs::path keptFolder = CxUnsavedScreenings::Folder().GetPath() + "/Screenings/Original";
        EXPECT_EQ(fs::path(kept).parent_path(), keptFolder) << kept;
        ASSERT_TRUE(fs::is_regular_file(kept)) << kept;
        ASSERT_EQ(screens.messages.size(), 1u);
        const std::string& message = screens.messages.front();
        EXPECT_EQ(message.rfind("The screening could not be saved in " + original.string() + ": " +
                                    std::strerror(fault.error) + ".",
                                0),
                  0u)
            << message;
        EXPECT_NE(message.find("It was kept in " + kept + "."), std::string::npos) << message;
        EXPECT_NE(message.find("Save Again"), std::string::npos) << message;
        if (!fault.bFileInTheWay) {
            EXPECT_TRUE(Entries(original).empty()) << "nothing half written in the refusing folder";
        }

        // The application log has the line: in the output folder's log, or
        // beside the kept screenings when that cannot be written.
        const fs::path outputLog = output / "Screenings" / "CVLLog.txt";
        const fs::path keptLog = fs::path(CxUnsavedScreenings::Folder().GetPath()) / "Screenings" / "CVLLog.txt";
        const std::string log = TextOf(fault.bLogBesideKept ? keptLog : outputLog);
        EXPECT_NE(log.find("\tAnn Lee\t"), std::string::npos) << log;
        EXPECT_NE(log.find("\tScreening not saved: The screening could not be saved in " + original.string()),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("Kept in " + kept + ".\r\n"), std::string::npos) << log;

        // Opened from where it was kept, as the screening lists find it.
        std::vector<std::unique_ptr<CxScreeningOutputFile>> listed;
        CxUnsavedScreenings::Folder().ListFiles(CxScreeningOutputFolder::listOriginal, listed);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_TRUE(CxUnsavedScreenings::Any());
        EXPECT_EQ(listed[0]->GetPath(), kept);
        EXPECT_EQ(listed[0]->GetPatient().GetFullName(), "Ann Lee");
        CxCVLError err;
        ASSERT_TRUE(listed[0]->Read(err)) << err.GetFullText();
        const CxScreeningData opened = listed[0]->GetScreeningData();
        ASSERT_EQ(opened.GetCount(), engine.screeningData.size());
        EXPECT_TRUE(std::equal(engine.screeningData.begin(), engine.screeningData.end(), opened.GetBytes()));

        // While the folder still refuses it, saving again says so and keeps it.
        const std::vector<CxScreeningOutputFolder> folders = controller.Options().PreviewOutputFolders();
        std::string againMessage;
        IoFaultArm(fault.shim, (output / fault.armed).c_str());
        EXPECT_FALSE(CxUnsavedScreenings::SaveAgain(*listed[0], folders, againMessage));
        IoFaultArm(ioFaultNone, nullptr);
        EXPECT_EQ(againMessage.rfind("The screening could not be saved in " + original.string() + ": ", 0), 0u)
            << againMessage;
        EXPECT_NE(againMessage.find("It stays in " + kept + "."), std::string::npos) << againMessage;
        EXPECT_TRUE(fs::is_regular_file(kept));

        // Once the folder takes it, it lands there and leaves the kept ones.
        if (fault.bFileInTheWay)
            fs::remove(original);
        ASSERT_TRUE(CxUnsavedScreenings::SaveAgain(*listed[0], folders, againMessage)) << againMessage;
        EXPECT_FALSE(fs::exists(kept));
        EXPECT_FALSE(CxUnsavedScreenings::Any());
        const fs::path saved = original / fs::path(kept).filename();
        ASSERT_TRUE(fs::is_regular_file(saved)) << saved;
        CxScreeningOutputFileBinary back;
        back.SetPath(saved.string());
        ASSERT_TRUE(back.Read(err)) << err.GetFullText();
        const CxScreeningData stored = back.GetScreeningData();
        ASSERT_EQ(stored.GetCount(), engine.screeningData.size());
        EXPECT_TRUE(std::equal(engine.screeningData.begin(), engine.screeningData.end(), stored.GetBytes()));
        fs::remove_all(dataFolder);
    }
}

}  // namespace
