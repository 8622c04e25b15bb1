#pragma once
// IIEF-15 orgasmic function domain: the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScaleIIEF15OrgasmicFunction : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIIEF15OrgasmicFunction, CqItemScale)
public:
    CqScaleIIEF15OrgasmicFunction() : CqItemScale("1.5.270.1.2", 1, 2) {}
};
