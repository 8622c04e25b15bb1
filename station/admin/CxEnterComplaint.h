#pragma once
// The complaint entry of the template editor: the typed complaint or
// interview name is looked up through the editor's engine session, and the
// complaints found are appended to the editor's list, all or none.
#include <string>
#include <vector>

#include "station/app/CxVexaSession.h"

class CxEnterComplaint {
public:
    // True when complaints were appended; otherwise `message` holds the
    // text to show and the list is unchanged.
    static bool Accept(CxVexaSession& session, const std::string& typed, std::vector<CxComplaint>& complaints,
                       std::string& message);
};
