/*
 * Checks a typed complaint and appends what the session's lookup finds. Blank text and names
 * already in the list are refused before the engine is asked.
 */
#include "station/admin/CxEnterComplaint.h"

#include "platform/StringUtil.h"

bool CxEnterComplaint::Accept(CxVexaSession& session, const std::string& typed, std::vector<CxComplaint>& complaints,
                              std::string& message)
{
    message.clear();
    const std::string text = vexa::Trim(typed);
    if (text.empty()) {
        message = "Please enter a complaint/interview or select one from the list.";
        return false;
    }
    for (const CxComplaint& complaint : complaints) {
        // Names match regardless of case, so "Cough" is refused when "cough" is already listed.
        if (vexa::EqualsNoCase(complaint.GetName(), text)) {
            message =
                "The complaint you entered is already in the complaint list. You only need to put a complaint in "
                "the list once. Please change the complaint and click OK.";
            return false;
        }
    }
    std::vector<CxComplaint> found;
    std::vector<std::string> unmatched;
    CxCVLError err;
    const bool bFound = session.LookupComplaints(text, found, unmatched, err);
    if (!bFound || !unmatched.empty() || found.empty()) {
        // When a lookup fails or finds nothing without naming the unmatched parts, the whole typed
        // text is reported instead.
        if (unmatched.empty())
            unmatched.push_back(text);
        message = "One or more of the complaints are not valid. The following complaints were not found:\n" +
                  vexa::Join(unmatched, "\n");
        return false;
    }
    // Appending comes last, after every refusal has returned.
    complaints.insert(complaints.end(), found.begin(), found.end());
    return true;
}
