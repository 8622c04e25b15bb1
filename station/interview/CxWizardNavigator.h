#pragma once
// The screening wizard's next-page rule and its Back history. Pages ask it
// with their own id when Next is pressed; it pushes that id once and names
// the page to show (-1 stay, 0 the next page in the sheet's order), passing
// over pages that have nothing to ask. What the rule does on the way
// (sending the command-line patient, the only provider or location, looking
// up a ready complaint) goes through the sheet port.
#include <cstdint>
#include <string>
#include <vector>

#include "station/app/CxPatient.h"
#include "station/app/CxProviderEntry.h"
#include "station/app/CxComplaint.h"

class CxOptions;

enum CxWizardPage : int32_t {
    pageStay = -1,
    pageNextInOrder = 0,
    pageWelcome = 141,
    pagePatientInfo = 142,
    pageTableOfContents = 143,
    pageOrderComplaints = 144,
    pageConfirmComplaint = 145,
    pageAdditionalStart = 146,
    pageEnterComplaint = 152,
    pageConfirmSettings = 153,
    pageChooseProvider = 162,
    pageChooseLocation = 163,
    pageComplaintsEntered = 180,  // no page: the complaints are entered
    pageEnterComplaint2 = 184,
    pageChooseInterview = 201,
    pageLoginPassword = 203,
    pageLoginHL7 = 204,
    pageChiefComplaint = 207
};

class IxWizardSheet {
public:
    virtual ~IxWizardSheet() = default;
    virtual bool GetCommandLinePatient(CxPatient& patient) = 0;
    // Stores the patient on the sheet and sends it to the engine.
    virtual void SetPatient(const CxPatient& patient) = 0;
    virtual void SetProvider(const CxProviderEntry& provider) = 0;
    virtual void SetLocation(const std::string& location) = 0;
    virtual std::string GetHL7ChiefComplaint() = 0;  // "PV2.12" of a registration message
    virtual std::string GetDefaultComplaint() = 0;
    virtual bool LookUpComplaints(const std::string& text, std::vector<CxComplaint>& complaints) = 0;
    virtual void SetHL7Accepted(bool bAccepted) = 0;
    virtual void SetTypedComplaints(const std::vector<CxComplaint>& complaints) = 0;
    virtual bool HasTemplates() = 0;
    // Typed complaints, patient favorites and nurse favorites together.
    virtual size_t GetScreeningEntryCount() = 0;
    virtual bool IsChiefComplaint() = 0;
    virtual void ShowError(const std::string& text) = 0;
};

class CxWizardNavigator {
public:
    CxWizardNavigator(const CxOptions& options, IxWizardSheet& sheet) : m_options(options), m_sheet(sheet) {}
    int32_t GetNextPage(int32_t id, bool bPushHistory = true);
    int32_t GetPreviousPage();
    const std::vector<int32_t>& History() const { return m_history; }

private:
    const CxOptions& m_options;
    IxWizardSheet& m_sheet;
    std::vector<int32_t> m_history;
};

inline constexpr char kDefaultComplaintMissingText[] =
    "The software has encountered an error and is unable to continue. Please contact the software administrator "
    "and have them correct the problem. The software is configured to use a default complaint that does not exist.";
