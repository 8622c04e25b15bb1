#pragma once
// The complaint entry page's steps without its widgets: the text to look
// up from the typed and the picked parts, and the lookup that turns it into
// complaints or into the message the patient is shown.
#include <string>
#include <vector>

#include "station/app/CxComplaint.h"

class CxVexaSession;

struct CxComplaintEntryResult {
    bool bFound = false;
    std::vector<CxComplaint> complaints;
    std::string strMessage;  // when not found
};

// The typed part first, then the picked part, joined by " & "; a part
// whose check box is clear counts as empty.
std::string ComplaintEntryText(bool bType, const std::string& typed, bool bPick, const std::string& picked);

// Looks the text up under the specialty filter (empty for none). Phrases
// the engine did not find are listed with the reason a second, filtered
// lookup gives.
CxComplaintEntryResult LookUpEnteredComplaints(CxVexaSession& session, const std::string& text,
                                               const std::string& filter);

inline constexpr char kComplaintRetryAdvice[] =
    "Please re-enter the complaint and try again. Enter your symptoms as short, one word phrases or separate "
    "multiple symptoms with 'and'. If you are still having trouble, click Pick Complaint and choose your complaint "
    "from the list.";
