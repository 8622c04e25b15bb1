#pragma once
// Keele STarT MSK tool, musculoskeletal risk: the sum of items 1 to 10.
#include "scales/CqItemScale.h"

class CqScaleKeeleStartMskTool : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleKeeleStartMskTool, CqItemScale)
public:
    CqScaleKeeleStartMskTool() : CqItemScale("1.5.382.1", 1, 10) {}
};
