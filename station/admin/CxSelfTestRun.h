#pragma once
// The self-test run behind the Run Tests dialog: the dialog's inputs, the
// Check of a typed screening or question-set range, Start with one worker
// thread per requested thread, Stop, the once-a-second progress, the result
// rows and the clean-up of the files the run wrote. Every file a run writes
// goes below the test folder of the station's data folder, never into the
// EMR folders. The dialog presents and forwards; no worker touches it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/OleDateTime.h"
#include "station/admin/CqWorkerInfo.h"
#include "station/admin/CxRunTestItem.h"
#include "station/app/CxOptions.h"
#include "station/app/CxComplaint.h"

class IxVexaEngine;

// The dialog's controls as typed.
struct CxRunTestsSettings {
    std::string strFirstName = "Test";
    std::string strMiddleName;
    std::string strLastName = "Patient";
    std::string strPatientID;
    std::string strMonth = "1", strDay = "31", strYear = "1950";
    bool bFemale = false;
    bool bUseScreening = false;  // else a random screening from the table of contents
    std::string strScreening;
    bool bBySeconds = false;  // else by the number of screenings
    std::string strScreenings = "1";
    std::string strSeconds = "1";
    std::string strAnswerWith;
    std::string strThreads = "1";
    bool bCreateReport = true;
    bool bCreatePreview = true;
    bool bPEDCodeMode = false;
    bool bBranchingOff = false;
    bool bFormsMode = false;

    CxPatient MakePatient() const;
};

// What the dialog shows once a second.
struct CxRunProgress {
    bool bOver = true;
    std::string strProgress;  // "7 / 10"
    std::string strStatus;    // the single worker's complaint and answers
};

class CxSelfTestRun {
public:
    static constexpr int32_t kMaxThreads = 5000;
    // A question-set range longer than this is cut (each id is one engine call).
    static constexpr int32_t kMaxRangeIds = 100000;

    explicit CxSelfTestRun(IxVexaEngine* pEngine = nullptr);
    // Asks every worker to stop and waits for each thread.
    ~CxSelfTestRun();
    CxSelfTestRun(const CxSelfTestRun&) = delete;
    CxSelfTestRun& operator=(const CxSelfTestRun&) = delete;

    // Check: true when the text was accepted (Check is then disabled);
    // message is what to show (empty for nothing).
    bool Check(const CxRunTestsSettings& settings, std::string& message);
    bool IsChecked() const { return m_bChecked; }
    void ScreeningTextEdited() { m_bChecked = false; }
    // The random choice forgets the typed screening, not a checked range.
    void ChooseRandomScreening() { m_arrChosenComplaints.clear(); }
    const std::vector<CxComplaint>& ChosenComplaints() const { return m_arrChosenComplaints; }
    const std::vector<CxComplaint>& RangeComplaints() const { return m_arrRangeComplaints; }
    // Complaints worked through one after the other, as a checked range.
    void SetRangeComplaints(const std::vector<CxComplaint>& complaints) { m_arrRangeComplaints = complaints; }

    // The refusal of Start's inputs, empty when they are complete.
    static std::string StartRefusal(const CxRunTestsSettings& settings, bool bChecked);
    // Starts the workers on copies of the options; false with the refusal.
    bool Start(const CxRunTestsSettings& settings, const CxOptions& options, std::string& message);
    void Stop();
    bool IsRunning() const;
    // Waits for every worker thread.
    void Join();
    CxRunProgress Poll() const;
    // Whole seconds since Start, rounded.
    int32_t ElapsedSeconds() const;
    static CxRunProgress Progress(const std::vector<const CqWorkerInfo*>& workers);

    // A copy of the rows, taken under the workers' lock.
    std::vector<CxRunTestItem> Results() const;
    size_t ResultCount() const;
    // Deletes each row's screening file and then its preview file, only
    // when the run wrote it; a failed deletion skips the rest of its row.
    void DeleteScreeningFiles();

    // <first preview output folder>/Screenings/SelfTest.
    static std::filesystem::path TestFolder(const CxOptions& options);
    // Where PED code test files go: below the test folder, in the folder
    // the options file names (a relative name) or "PEDCodes"; ends in "/".
    static std::string PEDFolder(const std::filesystem::path& testFolder, const std::string& configured);
    const std::filesystem::path& CurrentTestFolder() const { return m_testFolder; }
    const std::vector<std::unique_ptr<CqWorkerInfo>>& Workers() const { return m_arrWorkers; }

    // Tests: the random source of each worker from its seed, and workers
    // run one after the other on the calling thread.
    std::function<CqWorkerInfo::RandomSource(uint32_t seed)> makeRandom;
    bool bRunInline = false;

private:
    void ReleaseWorkers();

    IxVexaEngine* m_pEngine;
    std::vector<std::unique_ptr<CqWorkerInfo>> m_arrWorkers;
    std::vector<std::thread> m_threads;
    std::vector<CxRunTestItem> m_arrResults;
    std::vector<std::string> m_writtenFiles;
    std::vector<CxComplaint> m_arrChosenComplaints;
    std::vector<CxComplaint> m_arrRangeComplaints;
    bool m_bChecked = false;
    COleDateTime m_dtStart;
    uint64_t m_startTick = 0;
    mutable std::mutex m_lock;
    int32_t m_nCounter = 0;
    std::filesystem::path m_testFolder;
};
