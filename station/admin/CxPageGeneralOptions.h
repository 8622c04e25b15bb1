#pragma once
// The "General" page of the options sheet: what the patient may do during
// an interview, the wizard's idle restart, answer labels, date-of-birth
// order and the SSN fields. The values are the controls' values; Load fills
// them from the options, Validate checks them, Store writes them back.
#include <cstdint>
#include <string>

class CxOptions;

class CxPageGeneralOptions {
public:
    static constexpr char kIdleRangeText[] = "Please enter a number from 1 to 60.";

    std::string m_strScreeningCompleteMessage;
    bool m_bSkipQuestions = false;
    bool m_bQuitInterview = false;
    bool m_bAdditionalComplaints = false;
    bool m_bReviewAnswers = false;
    bool m_bEnterChiefComplaint = false;
    bool m_bLoginDialog = false;
    bool m_bIdleRestart = false;
    std::string m_strIdleMinutes = "5";
    bool m_bAutoRestart = false;
    bool m_bMaximizedOnly = false;
    int32_t m_nAnswerLabelType = 0;  // 0 centre, 1 left, 2 letter, 3 number
    int32_t m_nDOBEntryOrder = 0;    // 0 M/D/Y, 1 Y/M/D, 2 D/M/Y
    bool m_bSSNVisible = false;
    bool m_bSSNRequired = false;

    void Load(const CxOptions& options);
    // Empty when the values can be taken; else the message to show (the
    // minutes text must be 1 to 60 whether or not the restart is on).
    std::string Validate() const;
    void Store(CxOptions& options) const;

    // A whole number from 1 to 60 with nothing else; 0 otherwise.
    static int32_t ParseIdleMinutes(const std::string& text);

    // Enabling rule.
    bool IdleMinutesEnabled() const { return m_bIdleRestart; }
    bool SSNRequiredEnabled() const { return m_bSSNVisible; }
    bool LoginOptionsEnabled() const { return m_bLoginDialog; }
};
