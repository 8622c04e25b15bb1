#pragma once
// An interview template: a named set of complaints with the detail-level
// settings text that goes with them.
#include <string>
#include <vector>

#include "station/app/CxComplaint.h"

class CxInterviewTemplate {
public:
    std::string m_strName;
    std::vector<CxComplaint> m_complaints;
    std::string m_strDetailLevelSettings;
};
