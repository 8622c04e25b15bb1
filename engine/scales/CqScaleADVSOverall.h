#pragma once
// ADVS overall score; registered under the base's id after it, so that id creates this class.
#include "scales/CqScaleADVS.h"

class CqScaleADVSOverall : public CqScaleADVS {
    VEXA_DECLARE_SCALE_CLASS(CqScaleADVSOverall, CqScaleADVS)
public:
    CqScaleADVSOverall() : CqScaleADVS("1.5.281.1", OverallCodes()) {}

private:
    // 1b 1c 1d 1e 2b 2c 2e 2f, then Nb and Nc for N from 3 to 19.
    static std::vector<std::string> OverallCodes()
    {
        std::vector<std::string> codes = {"1b", "1c", "1d", "1e", "2b", "2c", "2e", "2f"};
        const std::vector<std::string> paired = PairedCodes(3, 19);
        codes.insert(codes.end(), paired.begin(), paired.end());
        return codes;
    }
};
