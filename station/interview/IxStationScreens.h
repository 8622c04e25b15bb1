#pragma once
// What the station's controller asks of its screens: the wizards, the
// question screen, the review and closing pages, the stop dialog, message
// boxes and the posted start of the next screening. The Qt program shows
// them; tests record the calls.
#include <cstdint>
#include <map>
#include <string>

class CxVexaSession;
class CxPatient;

class IxStationScreens {
public:
    enum StopChoice : int32_t { stopSave = 0, stopPause = 1, stopResume = 2 };

    virtual ~IxStationScreens() = default;

    // The screening wizard; true when it ended with Finish. hl7 receives
    // the registration fields of a patient who logged in from a file.
    virtual bool RunScreeningWizard(CxVexaSession& session, const std::string& defaultComplaint,
                                    std::map<std::string, std::string>& hl7) = 0;
    // The additional-complaint wizard; true when it ended with Finish and
    // the patient chose to start the new complaints.
    virtual bool RunAdditionalComplaintWizard(CxVexaSession& session, const CxPatient& patient) = 0;

    // The question screen over the main window; true when it found a page
    // to show. Without a page, *pNoQuestions holds its message.
    virtual bool OpenQuestionScreen(CxVexaSession& session, bool bResume, int32_t currentIndex,
                                    std::string* pNoQuestions) = 0;
    virtual bool HasQuestionScreen() const = 0;
    virtual void CloseQuestionScreen() = 0;
    virtual void ShowQuestionScreen(bool bShow) = 0;
    virtual int32_t QuestionScreenIndex() const = 0;
    virtual bool QuestionScreenTimedOut() const = 0;
    // Answers every question left on the page with the skip answer and has
    // the engine process the page.
    virtual void SkipRemainingQuestions() = 0;
    // Fetches the page's questions again, after the interview language
    // changed, and shows the current one in the new language.
    virtual void RefreshQuestionScreenTexts() = 0;

    virtual void RunReview(CxVexaSession& session) = 0;
    virtual void ShowClosingPage(const std::string& message) = 0;
    virtual int32_t RunStopDialog() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // Queues the Start command: it runs after the current command returns.
    virtual void PostStartScreening() = 0;
    virtual void CloseMainWindow() = 0;
    virtual void PrintCurrentScreening() = 0;
    // The shell: shows a written report with its viewer, or prints it;
    // false when it could not.
    virtual bool OpenReportFile(const std::string& path, bool bPrint) = 0;
    // Puts plain text, RTF and HTML on the clipboard together.
    virtual void SetClipboardTexts(const std::string& text, const std::string& rtf, const std::string& html) = 0;
};
