/*
 * RecordingScreens implements the station's screen interface by appending one line per request to
 * a log vector it borrows, and by answering from public fields the test sets beforehand:
 * bWizardFinishes, bShellWorks, bTimedOut and stopChoice. Full texts, opened paths and clipboard
 * contents go into their own vectors for later checks. The question screen's state, bScreen,
 * follows the outcome of the last attempt to fetch a page and is cleared by CloseQuestionScreen.
 * RecordingLauncher stores each path with its print flag and reports success every time.
 */
#pragma once
// Screens for the station controller that record what they were asked into
// a shared log (the scripted engine's call log, so one log shows the order
// of engine calls and screens) and answer as the test sets them up.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "station/app/CxVexaSession.h"
#include "station/interview/IxStationScreens.h"
#include "station/files/IxResultsLauncher.h"

class RecordingScreens : public IxStationScreens {
public:
    // Only a reference to the log is kept, so the vector must outlive these screens.
    explicit RecordingScreens(std::vector<std::string>& log) : m_log(log) {}

    bool RunScreeningWizard(CxVexaSession& session, const std::string& defaultComplaint,
                            std::map<std::string, std::string>& hl7) override
    {
        m_log.push_back("wizard " + defaultComplaint);
        // With bWizardFinishes false, the wizard leaves only its log line and sets nothing on the
        // session.
        if (!bWizardFinishes)
            return false;
        // Fills the session as a finished wizard would: a fixed patient first, then the complaints
        // parsed from "headache".
        CxCVLError err;
        CxPatient patient;
        patient.SetName("Ann", "", "Lee");
        session.SetPatient(patient, err);
        std::vector<CxComplaint> complaints;
        session.ComplaintsFromText("headache", complaints, err);
        session.AddComplaint(complaints, err);
        // The HL7 map passed in gains this one field.
        hl7["PV1.3"] = "Ward 3";
        return true;
    }
    bool RunAdditionalComplaintWizard(CxVexaSession&, const CxPatient&) override
    {
        m_log.push_back("additional wizard");
        return false;
    }
    bool OpenQuestionScreen(CxVexaSession& session, bool bResume, int32_t index, std::string* pNoQuestions) override
    {
        // Logs "question screen", or for example "question screen resume 3" when resuming at index
        // 3.
        m_log.push_back(std::string("question screen") + (bResume ? " resume " + std::to_string(index) : ""));
        std::vector<CxQuestion> page;
        CxCVLError err;
        // HasQuestionScreen reports this result, so the screen counts as open only when the
        // session yielded a page.
        bScreen = session.GetNextQuestions(page, err);
        // The reason is written only when no page came and the caller passed somewhere to put it.
        if (!bScreen && pNoQuestions != nullptr)
            *pNoQuestions = "nothing to ask";
        return bScreen;
    }
    bool HasQuestionScreen() const override { return bScreen; }
    void CloseQuestionScreen() override
    {
        m_log.push_back("close question screen");
        bScreen = false;
    }
    void ShowQuestionScreen(bool bShow) override { m_log.push_back(bShow ? "show questions" : "hide questions"); }
    int32_t QuestionScreenIndex() const override { return 2; }
    bool QuestionScreenTimedOut() const override { return bTimedOut; }
    void SkipRemainingQuestions() override { m_log.push_back("skip remaining"); }
    void RefreshQuestionScreenTexts() override { m_log.push_back("refresh question texts"); }
    void RunReview(CxVexaSession&) override { m_log.push_back("review"); }
    void ShowClosingPage(const std::string& message) override { m_log.push_back("closing page " + message); }
    int32_t RunStopDialog() override { return stopChoice; }
    void ShowMessage(const std::string& text) override
    {
        // The log keeps only the first 20 characters; messages keeps the whole text.
        m_log.push_back("message " + text.substr(0, 20));
        messages.push_back(text);
    }
    void PostStartScreening() override { m_log.push_back("post start"); }
    void CloseMainWindow() override { m_log.push_back("close main window"); }
    void PrintCurrentScreening() override { m_log.push_back("print"); }
    bool OpenReportFile(const std::string& path, bool bPrint) override
    {
        // Only the extension is logged, for example "shell print .pdf", so the line stays the same
        // whatever folder the file is in.
        m_log.push_back(std::string(bPrint ? "shell print " : "shell open ") +
                        std::filesystem::path(path).extension().string());
        openedPaths.push_back(path);
        return bShellWorks;
    }
    void SetClipboardTexts(const std::string& text, const std::string& rtf, const std::string& html) override
    {
        m_log.push_back("clipboard");
        // Each call replaces the stored texts, in the order text, rtf, html.
        clipboard = {text, rtf, html};
    }

    std::vector<std::string> messages;  // in full
    std::vector<std::string> openedPaths;
    std::vector<std::string> clipboard;
    bool bShellWorks = true;

    bool bWizardFinishes = true;
    bool bScreen = false;
    bool bTimedOut = false;
    int32_t stopChoice = stopResume;

private:
    std::vector<std::string>& m_log;
};

// The desktop's viewer and printing, recorded.
struct RecordingLauncher : IxResultsLauncher {
    std::vector<std::pair<std::string, bool>> launched;
    bool Launch(const std::string& path, bool bPrint) override
    {
        launched.emplace_back(path, bPrint);
        // Launching always succeeds here.
        return true;
    }
};
