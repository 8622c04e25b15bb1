#pragma once
// An interview template: a named set of complaints with the detail-level
// settings text that goes with them. The template files keep it
// (CxInterviewTemplateManager); a file name beginning with "\" is a system
// template below the templates folder, any other a user template.
#include <string>
#include <vector>

#include "platform/OleDateTime.h"
#include "station/app/CxComplaint.h"

class CxInterviewTemplate {
public:
    std::string m_strName;
    std::vector<CxComplaint> m_complaints;
    std::string m_strDetailLevelSettings;
    std::string m_strDescription;
    std::string m_strComment;
    COleDateTime m_dtCreated = COleDateTime::GetCurrentTime();
    COleDateTime m_dtModified = m_dtCreated;
    bool m_bEnabled = true;
    std::string m_strFileName;
};
