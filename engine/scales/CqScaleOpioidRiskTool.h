#pragma once
// ORT, opioid risk tool: items 1 to 10, each stored as the points of the
// patient's gender, and the sum. A man's points are the answer values the
// knowledge base gives; a woman's are fixed per item and count only for an
// answer that carries points; a patient of unknown gender gets neither.
// Item 7 (age) is set to 1 for a patient aged 16 to 45.
#include <cstdint>
#include <vector>

#include "platform/CStringArray.h"
#include "scales/CqItemScale.h"

class CqScaleOpioidRiskTool : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleOpioidRiskTool, CqItemScale)
public:
    CqScaleOpioidRiskTool() : CqItemScale("1.5.374.1", 1, 10) {}

    // Always empty: the tool takes no session variables.
    const CStringArray* GetVariableNames() const override { return &m_arrVariableNames; }

    // The whole item array, position 0 included.
    void GetItemAnswers(std::vector<uint32_t>& arrItems) const { arrItems = m_arrItemValues; }

protected:
    int32_t StoredValue(int32_t nItem, int32_t lValue) const override;
    // The age rule runs after every answer, whatever its item, then the sum.
    void ComputeScore() override;

private:
    CStringArray m_arrVariableNames;
};
