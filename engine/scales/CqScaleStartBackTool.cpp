/*
 * Final pass of the STarT Back total, where the psychosocial subscale of the same run sets the
 * band.
 */
#include "scales/CqScaleStartBackTool.h"

#include "scales/CqScalePtrArray.h"
#include "terminology/CqOID.h"

void CqScaleStartBackTool::Finalize(const CqScalePtrArray& arrScales)
{
    if (GetScore() < 4)
        return;
    static const CqOID oidPsychosocial("1.5.375.1.1");
    // No subscale in the run leaves the band as the score chooses it.
    if (const CqScale* pPsychosocial = arrScales.FindByOID(oidPsychosocial))
        SetForcedBand(pPsychosocial->GetScore() > 3 ? 2 : 1);
}
