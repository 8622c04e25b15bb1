#pragma once
// STarT Back screening tool, total: the sum of items 1 to 9. In the final
// pass a total of 4 or more takes its risk band from the psychosocial
// subscale of the same run (1.5.375.1.1): high (band 3) above 3, else
// medium (band 2); otherwise the band stays as the score chooses it.
#include "scales/CqItemScale.h"

class CqScaleStartBackTool : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleStartBackTool, CqItemScale)
public:
    CqScaleStartBackTool() : CqItemScale("1.5.375.1", 1, 9) {}

    void Finalize(const CqScalePtrArray& arrScales) override;
};
