/*
 * Implements the ADVS base. Each instance keeps an id, a code list and a subscale flag fixed at
 * construction, plus a map of item answers by code. InitADVS runs from the constructors and from
 * Reset: it empties that map and sets the OID and the integer value kind again. A subscale
 * rescores on every SetItemAnswer through ScoreItems and sets the score both as a number and as
 * text, while the base instance ignores answers. Serialize writes one or two version words after
 * the CqScale data; loading reads them and throws them away.
 */
#include "scales/CqScaleADVS.h"

#include <limits>
#include <utility>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "terminology/CqOID.h"

CqScaleADVS::CqScaleADVS(const char* pszId, std::vector<std::string> arrCodes, bool bSubscale)
    : m_pszId(pszId), m_arrCodes(std::move(arrCodes)), m_bSubscale(bSubscale)
{
    InitADVS();
}

CqScaleADVS::CqScaleADVS(const CqScaleADVS& other)
    : CqScale(), m_pszId(other.m_pszId), m_arrCodes(other.m_arrCodes), m_bSubscale(other.m_bSubscale)
{
    InitADVS();
    m_mapItemValues = other.m_mapItemValues;
}

CqScaleADVS& CqScaleADVS::operator=(const CqScaleADVS& other)
{
    if (this != &other)
        m_mapItemValues = other.m_mapItemValues;
    return *this;
}

CqScaleADVS::~CqScaleADVS() = default;

void CqScaleADVS::InitADVS()
{
    m_mapItemValues.clear();
    SetOID(CqOID(m_pszId));
    SetValueKind(valueInteger);
}

void CqScaleADVS::Reset()
{
    InitADVS();
}

void CqScaleADVS::Serialize(CArchive& ar)
{
    CqScale::Serialize(ar);
    const int nWords = m_bSubscale ? 2 : 1;
    for (int i = 0; i < nWords; ++i) {
        if (ar.IsStoring()) {
            ar << kClassVersion;
        } else {
            uint32_t nVersion = 0;
            ar >> nVersion;
        }
    }
    if (ar.IsLoading())
        m_mapItemValues.clear();
}

void CqScaleADVS::SetItemAnswer(const std::string& strItem, const std::string& strValue)
{
    if (!m_bSubscale)
        return;
    m_mapItemValues[strItem] = vexa::ToInt32(strValue);
    const int32_t lScore = ScoreItems(m_arrCodes);
    SetScore(lScore);
    SetScoreText(vexa::Format("%d", lScore));
}

int32_t CqScaleADVS::ScoreItems(const std::vector<std::string>& arrCodes)
{
    int64_t sum = 0;
    int64_t nAnswered = 0;
    for (const std::string& code : arrCodes) {
        auto it = m_mapItemValues.find(code);
        if (it == m_mapItemValues.end() || it->second < 0)
            continue;
        sum += it->second;
        ++nAnswered;
    }
    // Without this return, all-zero answers would give a mean of 0 and a score of (0 - 1) x 25 =
    // -25.
    if (nAnswered == 0 || sum == 0)
        return 0;
    // Example: answers 4 and 5 give sum 9 over 2 answered codes, so the mean is 4.5 and (4.5 - 1)
    // x 25 = 87.5, which the cast below truncates to 87.
    const double dScore = (static_cast<double>(sum) / static_cast<double>(nAnswered) - 1.0) * 25.0;
    // Values far outside the answer range cannot push the score out of 32 bits.
    if (dScore >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(dScore);
}

std::vector<std::string> CqScaleADVS::PairedCodes(int32_t nFirst, int32_t nLast)
{
    std::vector<std::string> codes;
    for (int32_t n = nFirst; n <= nLast; ++n) {
        codes.push_back(std::to_string(n) + "b");
        codes.push_back(std::to_string(n) + "c");
    }
    return codes;
}
