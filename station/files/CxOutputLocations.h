#pragma once
// The checks behind the output-location dialogs: Create makes the folder
// tree and proves that files can be written there, Test proves it without
// creating anything. Preview locations are probed for a screening and a
// reviewed report, EMR folders for an EMR report in the folder itself.
#include <string>

#include "station/app/CxCVLError.h"

namespace CxOutputLocations {

bool CreateLocation(bool bEMR, const std::string& path, CxCVLError& err);
bool TestLocation(bool bEMR, const std::string& path, CxCVLError& err);
// The context text of a failed Create or Test.
std::string FailureText(bool bTest, const CxCVLError& err);
// The status texts of a location.
inline const char* StatusText(int status)
{
    return status == 0 ? "Available" : status == 1 ? "Unknown" : "Unavailable";
}

}  // namespace CxOutputLocations
