#pragma once
// The "Pick Complaint" lists as HTML files written by the engine from its
// built-in complaint-list templates, on a session of their own.
#include <string>

class CxCVLError;
class IxVexaEngine;

struct CxComplaintListFile {
    enum List { listProvider = 0, listPatient = 1 };
    // The file of a list, in the program's folder.
    static std::string PathFor(int nList);
    // Logs on, has the engine write the list, logs off. False (nothing
    // written) when the logon or the report fails, with the reason in err.
    static bool Create(IxVexaEngine& engine, int nList, std::string& path, CxCVLError& err);
};
