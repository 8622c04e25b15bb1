#pragma once
// What the screening wizard collects, and the steps its pages take with it:
// patient, provider and location (sent to the engine at once), the
// patient's own words, typed complaints and favorites (the screening list),
// interview templates, the registration fields of an HL7 login, and the
// hand-over to the engine session when the wizard finishes. No widgets
// here: the wizard frame shows pages and forwards to this object.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "station/app/CxFavorite.h"
#include "station/app/CxInterviewTemplate.h"
#include "station/app/CxPatient.h"
#include "station/app/CxProviderEntry.h"
#include "station/interview/CxScreeningList.h"
#include "station/interview/CxWizardNavigator.h"

class CxOptions;
class CxVexaSession;
class CxTOCItem;

class CxComplaintSheetData : public IxWizardSheet {
public:
    // pSession may be null (the sheet then sends nothing).
    CxComplaintSheetData(CxVexaSession* pSession, const CxOptions& options, bool bChiefComplaint);

    // Hooks the frame supplies: messages, and the command line's patient.
    std::function<void(const std::string&)> showError;
    std::function<bool(CxPatient&)> commandLinePatient;
    // The command line's complaint text for the entry page ("xlcomplaint").
    std::string xlComplaint;

    // IxWizardSheet (what the next-page rule asks).
    bool GetCommandLinePatient(CxPatient& patient) override;
    void SetPatient(const CxPatient& patient) override;  // stores and sends
    void SetProvider(const CxProviderEntry& provider) override;
    void SetLocation(const std::string& location) override;
    std::string GetHL7ChiefComplaint() override;
    std::string GetDefaultComplaint() override { return m_strDefaultComplaint; }
    bool LookUpComplaints(const std::string& text, std::vector<CxComplaint>& complaints) override;
    // An accepted registration reason becomes the chief complaint, from a
    // trusted source.
    void SetHL7Accepted(bool bAccepted) override;
    void SetTypedComplaints(const std::vector<CxComplaint>& complaints) override;
    bool HasTemplates() override { return !m_templates.empty(); }
    size_t GetScreeningEntryCount() override;
    bool IsChiefComplaint() override { return m_bChiefComplaint; }
    void ShowError(const std::string& text) override;

    CxWizardNavigator& Navigator() { return m_navigator; }
    CxVexaSession* Session() const { return m_pSession; }
    const CxOptions& Options() const { return m_options; }

    void StorePatient(const CxPatient& patient);
    // Sends the patient to the engine; a failure is shown and the wizard
    // goes on.
    void SendPatient(const CxPatient& patient);
    const CxPatient& GetPatient() const { return m_patient; }
    bool GetPatientChanged() const { return m_bPatientChanged; }
    void SetPatientChanged(bool b) { m_bPatientChanged = b; }
    // Whether a newly accepted patient differs from the last one in what the
    // pages depend on (name, gender, date of birth).
    static bool PatientDiffers(const CxPatient& before, const CxPatient& after);

    void SetDefaultComplaint(const std::string& text) { m_strDefaultComplaint = text; }
    const CxProviderEntry& GetProvider() const { return m_provider; }
    const std::string& GetLocation() const { return m_strLocation; }

    // The patient's own words: stored and set as the session property
    // "Patient-ChiefComplaint". A "!!!LOD" prefix carries detail-level
    // settings only from a trusted source (default complaint, registration,
    // command line); typed by the patient it is an ordinary text.
    void SetChiefComplaint(const std::string& text, bool bTrusted);
    const std::string& GetChiefComplaint() const { return m_strChiefComplaint; }

    // The registration fields of an HL7 login ("PV2.12", "PV1.3", ...).
    void SetHL7Message(const std::map<std::string, std::string>& fields) { m_hl7 = fields; }
    const std::map<std::string, std::string>& GetHL7Message() const { return m_hl7; }
    bool GetHL7Accepted() const { return m_bHL7Accepted; }

    CxScreeningList& List() { return m_list; }
    const std::vector<CxComplaint>& GetTypedComplaints() const { return m_typed; }
    void SetPatientFavorites(const std::vector<CxFavorite>& favorites);
    void SetNurseFavorites(const std::vector<CxFavorite>& favorites);
    const std::vector<CxFavorite>& GetPatientFavorites() const { return m_patientFavorites; }
    const std::vector<CxFavorite>& GetNurseFavorites() const { return m_nurseFavorites; }
    void SetTemplates(const std::vector<CxInterviewTemplate>& templates) { m_templates = templates; }
    const std::vector<CxInterviewTemplate>& GetTemplates() const { return m_templates; }
    bool GetStartScreening() const { return m_bStartScreening; }
    void SetStartScreening(bool b) { m_bStartScreening = b; }

    // The settings page's text: patient, chief complaint, screenings and the
    // always-ask favorites.
    std::string BuildSummary();

    // Finish of the settings page: nothing to ask, or a trial run on a
    // separate session finds no question, refuses (message in *pMessage);
    // otherwise the favorites, templates or complaints go to the session in
    // order (each failure shown, the next step still runs) and the
    // start-screening flag is set.
    bool Finish(std::string* pMessage);
    bool CheckQuestionsAvailable();

private:
    struct FinishInput {
        std::vector<CxComplaint> complaints;
        std::vector<int32_t> beginIds, endIds;
    };
    FinishInput GatherFinishInput();
    void AddToSession(CxVexaSession& session, const FinishInput& in, bool bShowErrors);

    CxVexaSession* m_pSession;
    const CxOptions& m_options;
    bool m_bChiefComplaint;
    CxWizardNavigator m_navigator;
    CxScreeningList m_list;
    CxPatient m_patient;
    bool m_bPatientChanged = true;
    std::string m_strDefaultComplaint;
    CxProviderEntry m_provider;
    std::string m_strLocation;
    std::string m_strChiefComplaint;
    std::map<std::string, std::string> m_hl7;
    bool m_bHL7Accepted = false;
    std::vector<CxComplaint> m_typed;
    std::vector<CxFavorite> m_patientFavorites;
    std::vector<CxFavorite> m_nurseFavorites;
    std::vector<CxInterviewTemplate> m_templates;
    bool m_bStartScreening = false;
};

inline constexpr char kNothingEnteredText[] =
    "You have not entered any complaints. Click Back and enter the reason for your visit.";
inline constexpr char kNoQuestionsWizardText[] =
    "There are no questions to ask. This can be caused if the gender or age you entered excludes all of the "
    "questions from the chief complaints you selected. The software's screening level of detail settings can also "
    "cause this to occur. Click Back and try another complaint or verify your gender and date of birth are correct.";
