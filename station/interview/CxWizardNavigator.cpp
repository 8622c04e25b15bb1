/*
 * Decides which wizard page follows the page the user leaves with Next, and keeps the stack of
 * pages that Back returns to. GetNextPage records the asking page, then maps its id to a page id,
 * pageStay (-1) or pageNextInOrder (0). To pass over a page it calls itself on that page's id
 * without recording it, and on the way it hands the sheet port a command-line patient, a lone
 * provider or location, or complaints looked up from ready text. GetPreviousPage pops that stack.
 */
#include "station/interview/CxWizardNavigator.h"

#include "station/app/CxOptions.h"

// Recursive calls pass false, so only the page the user actually left is pushed and Back never
// lands on a page that was passed over.
int32_t CxWizardNavigator::GetNextPage(int32_t id, bool bPushHistory)
{
    if (bPushHistory)
        m_history.push_back(id);
    switch (id) {
    case pageWelcome:
    case pageLoginPassword: {
        // Option 2 leads to the password login and option 1 to the HL7 folder login. Any other
        // value, or arriving from the password page itself, goes on toward the patient page.
        if (id == pageWelcome && m_options.GetLoginAuthorizeOption() == 2)
            return pageLoginPassword;
        if (id == pageWelcome && m_options.GetLoginAuthorizeOption() == 1)
            return pageLoginHL7;
        CxPatient patient;
        // With a patient from the command line, the patient page is passed over by asking what
        // follows it.
        if (m_sheet.GetCommandLinePatient(patient)) {
            m_sheet.SetPatient(patient);
            return GetNextPage(pagePatientInfo, false);
        }
        return pagePatientInfo;
    }
    case pageLoginHL7:
        // After the HL7 login the patient page is never shown; the rule continues as if it had
        // been left.
        return GetNextPage(pagePatientInfo, false);
    case pagePatientInfo: {
        std::vector<CxProviderEntry> providers;
        m_options.GetProviders(providers);
        // Two or more providers need a choice. Exactly one is set without asking, and none sets
        // nothing; both pass over the provider page. Example: a single provider is set, then the
        // location rule runs at once.
        if (providers.size() >= 2)
            return pageChooseProvider;
        if (providers.size() == 1)
            m_sheet.SetProvider(providers.front());
        return GetNextPage(pageChooseProvider, false);
    }
    case pageChooseProvider: {
        // Same rule as for providers: two or more locations show the page, and zero or one pass
        // over it.
        const std::vector<std::string>& locations = m_options.GetLocations();
        if (locations.size() >= 2)
            return pageChooseLocation;
        if (locations.size() == 1)
            m_sheet.SetLocation(locations.front());
        return GetNextPage(pageChooseLocation, false);
    }
    case pageChooseLocation:
        // Only option 0 shows the chief complaint page; any other value passes over it.
        if (m_options.GetPatientEnterChiefComplaintOption() == 0)
            return pageChiefComplaint;
        return GetNextPage(pageChiefComplaint, false);
    case pageChiefComplaint: {
        // A reason from the registration wins over the configured default. Example: the HL7 text
        // is empty and the default is "cough", so "cough" is looked up; on a match the complaints
        // are stored, the HL7 flag is left alone, and the result is the confirm page.
        const std::string hl7 = m_sheet.GetHL7ChiefComplaint();
        const std::string text = hl7.empty() ? m_sheet.GetDefaultComplaint() : hl7;
        // With no text at all, template option 2 sends the patient to type a complaint; other
        // values offer the interview list.
        if (text.empty())
            return m_options.GetSWInterviewTemplateOption() == 2 ? pageEnterComplaint2 : pageChooseInterview;
        std::vector<CxComplaint> complaints;
        // The lookup must both succeed and return at least one complaint.
        if (m_sheet.LookUpComplaints(text, complaints) && !complaints.empty()) {
            if (!hl7.empty())
                m_sheet.SetHL7Accepted(true);
            m_sheet.SetTypedComplaints(complaints);
            return pageConfirmSettings;
        }
        // A registration reason that matched nothing is marked not accepted, and the patient types
        // the complaint instead.
        if (!hl7.empty()) {
            m_sheet.SetHL7Accepted(false);
            return pageEnterComplaint2;
        }
        // Only a default complaint that fails its lookup reaches this point; the wizard shows the
        // error and stays put.
        m_sheet.ShowError(kDefaultComplaintMissingText);
        return pageStay;
    }
    case pageChooseInterview:
        // With option 0 the interview page always goes to the confirm page. Otherwise it does so
        // only when templates exist, and without them the patient types a complaint.
        if (m_options.GetSWInterviewTemplateOption() == 0)
            return pageConfirmSettings;
        return m_sheet.HasTemplates() ? pageConfirmSettings : pageEnterComplaint2;
    case pageEnterComplaint:
    case pageEnterComplaint2:
        // pageComplaintsEntered has no page; both entry pages share its rule.
        return GetNextPage(pageComplaintsEntered, false);
    case pageComplaintsEntered:
        // The ordering page appears only for a chief complaint screening with at least two
        // entries. Example: one typed complaint plus one favorite counts 2, so the order page is
        // shown; one entry goes straight to the confirm page.
        return m_sheet.GetScreeningEntryCount() >= 2 && m_sheet.IsChiefComplaint() ? pageOrderComplaints
                                                                                   : pageConfirmSettings;
    default:
        // Any other id, pageWelcome's neighbours such as pageTableOfContents included, means the
        // next page in the sheet's own order.
        return pageNextInOrder;
    }
}

int32_t CxWizardNavigator::GetPreviousPage()
{
    // With nothing recorded, Back leaves the current page showing.
    if (m_history.empty())
        return pageStay;
    const int32_t id = m_history.back();
    m_history.pop_back();
    return id;
}
