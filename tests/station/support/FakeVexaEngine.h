#pragma once
// A scripted engine behind the station's engine port. Tests program its
// languages, lookups, categories, pages and failures; every call is logged
// as one line ("QSetLanguage 1053") so call sequences can be compared.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "station/app/IxVexaEngine.h"

struct FakeAnswer {
    int32_t id;
    std::string text;
    int32_t category = 5;
    int32_t hotKey = 0;
};

struct FakeQuestion {
    int32_t id;
    std::string text;
    std::vector<FakeAnswer> answers;
    bool bControl = false;
};

struct FakeLookup {
    int32_t idQSet;
    std::string corrected;
};

struct FakeCategory {
    int32_t id;
    int32_t idParent;
    std::string title;
    int32_t level = 1;
    uint32_t detailLevel = 10;
};

class FakeVexaEngine : public IxVexaEngine {
public:
    FakeVexaEngine();

#define FAKE_VEXA_ENGINE_OVERRIDE(name, params, args) QBOOL name params override;
    VEXA_STATION_ENGINE_CALLS(FAKE_VEXA_ENGINE_OVERRIDE)
#undef FAKE_VEXA_ENGINE_OVERRIDE

    // Makes the named function fail with the code; a queue fails the next
    // calls in turn (0 in the queue lets one call through).
    void FailAlways(const std::string& name, int32_t erc)
    {
        m_failAlways[name] = erc;
    }
    void FailNext(const std::string& name, std::vector<int32_t> codes);
    // The calls received, one line each.
    std::vector<std::string> calls;
    // The calls whose line starts with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

    std::set<uint16_t> languages{1033};
    std::map<std::string, FakeLookup> lookups;       // phrase -> match
    std::map<int32_t, FakeCategory> qsetCategories;  // question set -> category
    std::vector<FakeCategory> categories;            // QGetQCategoryItems
    std::deque<std::vector<FakeQuestion>> pages;     // pages still to come
    std::map<int32_t, FakeQuestion> questions;       // every question known
    // Question texts of other languages, by language and question; the
    // language last set on a session chooses.
    std::map<uint16_t, std::map<int32_t, std::string>> translatedTexts;
    std::map<int32_t, int32_t> answered;          // question -> answer
    std::map<int32_t, std::string> commandTexts;  // QDoCommand results
    std::vector<QTOCItemInfo> tocItems;
    std::vector<std::string> tocTexts;
    std::vector<uint8_t> screeningData{1, 2, 3, 4, 5};
    std::vector<uint8_t> screeningState{9, 8, 7};
    std::string reportText = "REPORT";
    // Output types without a writer (case ignored): a template naming one
    // gets an empty report and, when a file was asked for, code 216 and no
    // file, as the real engine answers. By default the types the real
    // engine has no writer for yet.
    std::set<std::string> unwritableOutputTypes = RealEngineUnwritableTypes();
    static std::set<std::string> RealEngineUnwritableTypes();
    std::string lastTemplate;
    std::string lastReportFile;
    int32_t lastReportKind = -1;
    std::vector<QMedicalSpecialityInfo> specialities;
    // Adds a speciality to QGetMedicalSpecialities.
    void AddSpeciality(const std::string& abbreviation, const std::string& name, const std::string& group);
    std::vector<uint8_t> lastReportData;
    std::string specialtyText;
    std::string previewText;
    QUserInfo lastUser{};
    bool bPatientSet = false;
    std::vector<QComplaintInfo> complaints;
    std::set<QHSESSION> openSessions;
    // When set, the engine can undo the processing of the page before the
    // current one: that page is served again.
    bool bUndoable = false;

    void AddPage(const std::vector<FakeQuestion>& page);

private:
    bool Enter(const std::string& line, QHSESSION h, bool bNeedsSession, int32_t* pErc, QBOOL& result);
    static QBOOL Code(int32_t* pErc, int32_t erc);
    bool IsWritableOutputType(const std::string& type) const;

    std::map<std::string, int32_t> m_failAlways;
    std::map<std::string, std::deque<int32_t>> m_failNext;
    QHSESSION m_nextHandle = 7;
    uint16_t m_language = 1033;
    bool m_bPagePending = false;
    std::vector<int32_t> m_pageIds;
    std::vector<int32_t> m_currentIds;
    std::vector<std::vector<FakeQuestion>> m_served;
    std::vector<QAnswerItemInfo> m_answerItems;
    std::vector<QNLQItemInfo> m_lookupItems;
    std::string m_commandResult;
    std::string m_text;
};
