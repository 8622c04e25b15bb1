/*
 * Turns a typed or picked complaint into entry text, and looks entered complaints up through the
 * session's natural-language lookup. The lookup returns either the matched complaints or a message
 * explaining what was not found.
 */
#include "station/interview/CxComplaintEntry.h"

#include "station/app/CxVexaSession.h"

// Only the enabled parts are used. When both are present they are joined, so "cough" and "fever"
// give "cough & fever"; when one is empty the other is returned, and when both are empty the
// result is empty.
std::string ComplaintEntryText(bool bType, const std::string& typed, bool bPick, const std::string& picked)
{
    const std::string a = bType ? typed : std::string();
    const std::string b = bPick ? picked : std::string();
    if (!a.empty() && !b.empty())
        return a + " & " + b;
    return a.empty() ? b : a;
}

CxComplaintEntryResult LookUpEnteredComplaints(CxVexaSession& session, const std::string& text,
                                               const std::string& filter)
{
    CxComplaintEntryResult result;
    std::vector<CxNLQItem> items;
    CxCVLError err;
    // On a successful lookup, each item becomes a complaint. Items whose category info cannot be
    // fetched are skipped without a message.
    if (session.NLQLookupEx(text, filter, items, err)) {
        for (const CxNLQItem& item : items) {
            CxQSet qset(item.GetID());
            CxQCategory category;
            CxCVLError local;
            if (!session.GetQSetQCategoryInfo(qset, category, local))
                continue;
            CxComplaint complaint;
            complaint.Set(qset, category, item.GetCorrectedPhrase(), item.GetPhrase());
            result.complaints.push_back(complaint);
        }
        // If every item was skipped, or none came back, the message is the engine's no-match error
        // with number 101.
        result.bFound = !result.complaints.empty();
        if (!result.bFound) {
            CxCVLError none;
            none.SetEngineError(VEXA_ERC_NO_MATCH);
            none.SetNumber(101);
            result.strMessage = none.GetFullText();
        }
        return result;
    }
    // On a failed lookup, only items with ID -1 are listed. Each is looked up again with the
    // filter so that the reason it was not found can be added, and bFound stays false.
    std::string list;
    for (const CxNLQItem& item : items) {
        if (item.GetID() != -1)
            continue;
        std::vector<CxNLQItem> again;
        CxCVLError why;
        session.NLQLookupFiltered(item.GetPhrase(), filter, again, why);
        list += item.GetPhrase();
        if (why.GetEngineError() == VEXA_ERC_NO_MATCH)
            list += " (not found)";
        else if (why.GetEngineError() == VEXA_ERC_COMPLAINT_SPECIALITY)
            list += " (not available for current specialty)";
        list += "\n";
    }
    // Drops the final newline from the list of items.
    if (!list.empty())
        list.pop_back();
    result.strMessage =
        "One or more of the complaints you entered was not found. The following are the items that were not "
        "found:\n\n" +
        list + "\n\n" + kComplaintRetryAdvice;
    return result;
}
