#pragma once
// What the scale scorer asks of the interview session that runs it: whether
// a scale belongs to the interview, and the current values of named session
// variables.
#include <string>

#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"
#include "scales/CqScalePtrArray.h"

class CqScaleSession {
public:
    virtual ~CqScaleSession() = default;
    // False when the knowledge-base scales have no scale with that id, or
    // when none of its question sets (nor those of its parent scales) was
    // asked in this interview.
    virtual bool IsScaleInInterview(const std::string& strScaleId, const CqScalePtrArray::OidIndex& kbScales) = 0;
    // Empties the map, then fills it with the value of each named variable
    // that the interview's answers supply.
    virtual void GetVariableValues(const CStringArray& arrNames, CMapStringToString& mapValues) = 0;
};
