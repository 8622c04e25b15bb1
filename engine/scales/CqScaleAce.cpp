#include "scales/CqScaleAce.h"

#include "scales/CqScalePtrArray.h"
#include "terminology/CqOID.h"

// Every category is looked at: a category that the run did not score is
// passed over, not the end of the count.
void CqScaleAce::Finalize(const CqScalePtrArray& arrScales)
{
    int32_t nReported = 0;
    for (int32_t nCategory = 1; nCategory <= kCategoryCount; ++nCategory) {
        CqOID category = GetOID();
        category.AppendComponent(static_cast<uint32_t>(nCategory));
        for (const CqScale* p : arrScales)
            if (p != nullptr && p->GetOID().IsEqual(category) && p->GetScore() > 0) {
                ++nReported;
                break;
            }
    }
    PublishScore(nReported);
}
