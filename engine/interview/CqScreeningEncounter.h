#pragma once
// When and how a screening runs: the start time and the time-zone biases
// kept with it, the client's parameters, the interview cursor, the
// encounter settings and the historian.
#include <cstdint>
#include <string>

#include "interview/CqEncounterRecords.h"
#include "interview/CqInterviewCursor.h"
#include "platform/OleDateTime.h"

class CqScreeningEncounter {
public:
    static constexpr int32_t kHistorianNotGiven = 22;

    // Starts now, with this computer's bias for all three biases.
    void Reset();

    COleDateTime GetStartTimeRaw() const { return m_dtStart; }
    void SetStartTime(const COleDateTime& dt) { m_dtStart = dt; }
    // The start moved into the patient's time zone.
    COleDateTime GetStartTime() const;
    // "%m/%d/%Y %I:%M:%S %p -05:00": the raw start with the engine
    // computer's offset (a positive bias is west of UTC: a minus sign).
    std::string GetStartTimeText() const;
    // "%Y%m%d%H%M%S-0500", the same offset without the colon.
    std::string GetStartStamp() const;
    std::string GetStartTimeWithOffset() const { return GetStartTimeText(); }
    int32_t GetStartBias() const { return m_nStartBias; }
    int32_t GetPatientBias() const { return m_nPatientBias; }
    // The two biases kept with the screening: the patient's and the one of
    // the engine's computer when the screening started.
    int32_t GetPatientTimezoneBias() const { return m_nPatientBias; }
    int32_t GetEngineTimezoneBias() const { return m_nStartBias; }
    void SetPatientBias(int32_t n) { m_nPatientBias = n; }
    int32_t GetLocalBias() const { return m_nLocalBias; }

    uint32_t GetClientParameters() const { return m_nClientParameters; }
    void SetClientParameters(uint32_t n) { m_nClientParameters = n; }
    bool ClientShowsXmlQuestions() const { return (m_nClientParameters & 1u) != 0; }
    bool ClientShowsForms() const { return (m_nClientParameters & 2u) != 0; }

    CqInterviewCursor& GetInterviewCursor() { return m_cursor; }
    const CqInterviewCursor& GetInterviewCursor() const { return m_cursor; }
    const CqEncounterSettings& GetEncounterSettings() const { return m_encounterSettings; }
    void SetEncounterSettings(const CqEncounterSettings& s) { m_encounterSettings = s; }
    void SetHistorian(int32_t nCode, const std::string& text)
    {
        m_nHistorian = nCode;
        m_strHistorian = text;
    }
    int32_t GetHistorian() const { return m_nHistorian; }
    const std::string& GetHistorianText() const { return m_strHistorian; }

private:
    // The record archives these in its own field order.
    friend class CqScreeningData;

    COleDateTime m_dtStart;
    int32_t m_nLocalBias = 300;
    int32_t m_nStartBias = 300;
    int32_t m_nPatientBias = 300;
    uint32_t m_nClientParameters = 0;
    CqInterviewCursor m_cursor;
    CqEncounterSettings m_encounterSettings;
    int32_t m_nHistorian = kHistorianNotGiven;
    std::string m_strHistorian;
};
