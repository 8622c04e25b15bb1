#pragma once
// PDUQ-p, prescription drug use questionnaire, patient version: the sum of items 1 to 31.
#include "scales/CqItemScale.h"

class CqScalePDUQp : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePDUQp, CqItemScale)
public:
    CqScalePDUQp() : CqItemScale("1.5.282.1", 1, 31) {}
};
