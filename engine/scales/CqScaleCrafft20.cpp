/*
 * Keeps the names of the session variables the scale reads, refilled on construction and on each
 * reset, and in the final pass may force a band from them.
 */
#include "scales/CqScaleCrafft20.h"

#include "services/CqVariableName.h"

CqScaleCrafft20::CqScaleCrafft20() : CqItemScale("1.5.373.1", 1, 6)
{
    FillVariableNames();
}

void CqScaleCrafft20::FillVariableNames()
{
    m_arrVariableNames.RemoveAll();
    for (const char* name : {kDaysDrinking, kDaysMarijuana, kDaysSubstance, kImpairedDriving, kDaysPrescription})
        m_arrVariableNames.Add(name);
}

void CqScaleCrafft20::Reset()
{
    CqItemScale::Reset();
    FillVariableNames();
}

// The impaired-driving answer is asked for but does not move the band.
void CqScaleCrafft20::Finalize(const CqScalePtrArray&)
{
    // Any nonzero item sum keeps the band its score gives.
    if (GetScore() != 0)
        return;
    for (const char* name : {kDaysDrinking, kDaysMarijuana, kDaysSubstance, kDaysPrescription})
        if (CqVariableName::GetInt(GetVariables(), name, 0) > 0) {
            SetForcedBand(1);
            return;
        }
}
