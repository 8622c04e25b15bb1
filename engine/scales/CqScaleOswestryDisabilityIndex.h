#pragma once
// ODI, Oswestry disability index: sections 1 to 10 scored 0 to 5; the
// score is the percentage of the answered sections' maximum, truncated. A
// section not answered (or answered below 0) does not count.
#include "platform/CStringArray.h"
#include "scales/CqItemScale.h"

class CqScaleOswestryDisabilityIndex : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleOswestryDisabilityIndex, CqItemScale)
public:
    static constexpr int32_t kSections = 10;

    CqScaleOswestryDisabilityIndex() : CqItemScale("1.5.244.2", 1, kSections) { MarkUnanswered(); }

    void Reset() override
    {
        CqItemScale::Reset();
        MarkUnanswered();
    }
    // Always empty: the index takes no session variables.
    const CStringArray* GetVariableNames() const override { return &m_arrVariableNames; }

protected:
    void ComputeScore() override;

private:
    // Positions 0 to 10 hold -1 until a section is answered.
    void MarkUnanswered() { m_arrItemValues.assign(kSections + 1, static_cast<uint32_t>(-1)); }

    CStringArray m_arrVariableNames;
};
