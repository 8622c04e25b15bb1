#pragma once
// ADVS, activities of daily vision scale. Its items are named by codes
// ("2b"); each scale keeps the answers in a map by code and scores the mean
// of the answered codes of its own list rescaled to 0 to 100,
// (mean - 1) x 25 truncated. This base scores nothing itself; the overall
// score and the subscales derive from it with their code lists.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scales/CqItemScale.h"

class CqScaleADVS : public CqScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleADVS, CqScale)
public:
    static constexpr uint32_t kClassVersion = 1;

    CqScaleADVS() : CqScaleADVS("1.5.281.1", {}, false) {}
    CqScaleADVS(const CqScaleADVS& other);
    // The item answers only.
    CqScaleADVS& operator=(const CqScaleADVS& other);
    ~CqScaleADVS() override;

    // The base writes its version after the CqScale fields; a subscale adds
    // its own, so its data ends in two words.
    void Serialize(CArchive& ar) override;
    void Reset() override;
    // A subscale stores the value (read as atoi does) under the code exactly
    // as given, scored by it or not, then rescores; the base ignores answers.
    void SetItemAnswer(const std::string& strItem, const std::string& strValue) override;

    // The score over a list of codes: a code without an answer, or with a
    // negative one, is not answered; no answered code or a sum of 0 gives 0.
    int32_t ScoreItems(const std::vector<std::string>& arrCodes);

    const std::vector<std::string>& GetItemCodes() const { return m_arrCodes; }
    const std::map<std::string, int32_t>& GetItemValues() const { return m_mapItemValues; }

    // Nb and Nc for every N from nFirst to nLast.
    static std::vector<std::string> PairedCodes(int32_t nFirst, int32_t nLast);

protected:
    CqScaleADVS(const char* pszId, std::vector<std::string> arrCodes, bool bSubscale = true);

private:
    void InitADVS();

    const char* m_pszId;
    std::vector<std::string> m_arrCodes;
    bool m_bSubscale;
    std::map<std::string, int32_t> m_mapItemValues;
};
