#pragma once
// CRAFFT 2.0, substance use in adolescents: the sum of items 1 to 6. A
// score of 0 is moved to band 2 in the final pass when the session
// variables report days of drinking, cannabis, other substance or
// prescription medicine use in the last year.
#include "platform/CStringArray.h"
#include "scales/CqItemScale.h"

class CqScaleCrafft20 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleCrafft20, CqItemScale)
public:
    static constexpr const char* kDaysDrinking = "Scale.Crafft21.DaysDrinkingLastYear";
    static constexpr const char* kDaysMarijuana = "Scale.Crafft21.DaysUsingMarijuanaLastYear";
    static constexpr const char* kDaysSubstance = "Scale.Crafft21.DaysSubstanceAbuseLastYear";
    static constexpr const char* kImpairedDriving = "Scale.Crafft21.ImpairedDrivingOrDriver";
    static constexpr const char* kDaysPrescription = "Scale.Crafft21.DaysPrescriptionMedAbuseLastYear";

    CqScaleCrafft20();

    void Reset() override;
    const CStringArray* GetVariableNames() const override { return &m_arrVariableNames; }
    void Finalize(const CqScalePtrArray& arrScales) override;

private:
    void FillVariableNames();

    CStringArray m_arrVariableNames;
};
