#pragma once
// STOP-BANG sleep-apnoea screen: the sum of items 1 to 7, plus one point
// each for a man, an age over 50 (calendar years) and a body-mass index
// over 35 (none without weight or height).
#include "scales/CqItemScale.h"

class CqScaleStopBang : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleStopBang, CqItemScale)
public:
    CqScaleStopBang() : CqItemScale("1.5.320.1", 1, 7) {}

protected:
    void ComputeScore() override
    {
        const CqScalePatient& patient = GetUser();
        const int32_t lPoints =
            (patient.IsMale() ? 1 : 0) + (patient.GetAgeYears() > 50 ? 1 : 0) + (patient.GetBMI() > 35.0 ? 1 : 0);
        PublishScore(ScaleWrap32(int64_t{Sum()} + lPoints));
    }
};
