#pragma once
// Everything one self-test worker thread needs, owned by the run that
// started it. The worker reads and writes its own record; the run reads the
// state, counts and status while the worker runs (atomics, and a lock of
// the record's own for the status text) and writes only the stop request.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "station/admin/CxRunTestItem.h"
#include "station/app/CxOptions.h"
#include "station/app/CxPatient.h"
#include "station/app/CxComplaint.h"

class IxVexaEngine;

class CqWorkerInfo {
public:
    enum State : int32_t {
        stateEnded = 0,
        stateRunning = 1,
        stateCreated = 2,
        stateConstructed = 7,
        stateFinishing = 24,
        stateStopRequested = 25
    };
    // A number below the bound (the bound is at least 1).
    using RandomSource = std::function<uint32_t(uint32_t bound)>;

    CqWorkerInfo() = default;
    CqWorkerInfo(const CqWorkerInfo&) = delete;
    CqWorkerInfo& operator=(const CqWorkerInfo&) = delete;

    // Stop after the screening in progress; may be called from any thread.
    void RequestStop();
    bool IsStopRequested() const { return m_nState.load() == stateStopRequested; }
    // Sets the state unless a stop request is pending.
    void SetStateUnlessStopping(int32_t state);
    std::string GetStatus() const;
    void SetStatus(const std::string& status);

    std::atomic<int32_t> m_nState{stateConstructed};
    CxOptions m_options;
    CxPatient m_patient;
    std::vector<CxComplaint> m_arrComplaints;
    bool m_bCreatePreview = false;
    bool m_bCreateReport = true;
    std::vector<CxRunTestItem>* m_pResults = nullptr;
    std::atomic<int32_t> m_nAnswered{0};
    std::string m_strAnswerWith;
    int32_t m_nSeconds = 0;
    int32_t m_nCount = 0;
    std::atomic<int32_t> m_nDone{0};
    std::atomic<int32_t> m_nElapsed{0};
    std::mutex* m_pLock = nullptr;
    int32_t m_nThreadIndex = 0;
    uint32_t m_nSeed = 1;
    int32_t* m_pCounter = nullptr;
    int32_t m_nFirstChoice = -1;
    int32_t m_nLastChoice = -1;
    int32_t m_nChoice = -1;
    bool m_bPEDCodeMode = false;
    std::string m_strPEDFolder;
    bool m_bBranchingOff = false;
    bool m_bFormsMode = false;
    bool m_bStopAfter = false;
    std::vector<CxComplaint> m_arrRangeComplaints;
    int32_t m_nRangeIndex = -1;

    // The engine the worker's sessions run on (the station's when none).
    IxVexaEngine* m_pEngine = nullptr;
    // The answer and complaint draws; a generator seeded with m_nSeed when
    // none is given (tests give their own).
    RandomSource m_random;
    // Every file the worker wrote, for the run's clean-up; under m_pLock.
    std::vector<std::string>* m_pWrittenFiles = nullptr;

private:
    mutable std::mutex m_statusLock;
    std::string m_strStatus;
};
