/*
 * Implements the computed-scale base. Each answer given to SetItemAnswer is stored by item number
 * in a growable array of 32-bit patterns. The score is then recomputed from the whole array after
 * every answer, by default as the wrapping sum, published both as an integer and as its text. The
 * free helpers provide the wrapping, rounding and dividing arithmetic that score rules can use.
 */
#include "scales/CqItemScale.h"

#include <cmath>
#include <limits>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "terminology/CqOID.h"

IMPLEMENT_DYNAMIC(CqItemScale, CqScale)

int32_t ScaleWrap32(int64_t lValue)
{
    // Keeps only the low 32 bits, so 2147483648 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(lValue)));
}

int32_t ScaleDivide(int32_t lNumerator, int32_t lDivisor)
{
    if (lDivisor == 0)
        return 0;
    // Dividing in 64 bits turns INT32_MIN / -1 into 2147483648, which then wraps back to
    // INT32_MIN.
    return ScaleWrap32(int64_t{lNumerator} / lDivisor);
}

int32_t ScaleRoundHalfUp(double dValue)
{
    // Halves round upward: 2.5 gives 3, and -2.5 gives -2.
    const double dRounded = std::floor(dValue + 0.5);
    // The comparison is negated so that a NaN also falls to the minimum.
    if (!(dRounded > static_cast<double>(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (dRounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(dRounded);
}

CqItemScale::CqItemScale(const char* pszId, int32_t nFirstItem, int32_t nLastItem, int32_t nValueKind)
    : m_pszId(pszId), m_nFirstItem(nFirstItem), m_nLastItem(nLastItem), m_nValueKind(nValueKind)
{
    InitItemScale();
}

CqItemScale::CqItemScale(const CqItemScale& other)
    : CqScale(),
      m_pszId(other.m_pszId),
      m_nFirstItem(other.m_nFirstItem),
      m_nLastItem(other.m_nLastItem),
      m_nValueKind(other.m_nValueKind)
{
    // The base is default-constructed and cleared rather than copied, so only the item array is
    // taken from the other scale.
    InitItemScale();
    m_arrItemValues = other.m_arrItemValues;
}

CqItemScale& CqItemScale::operator=(const CqItemScale& other)
{
    if (this != &other)
        m_arrItemValues = other.m_arrItemValues;
    return *this;
}

CqItemScale::~CqItemScale() = default;

void CqItemScale::InitItemScale()
{
    m_arrItemValues.clear();
    SetOID(CqOID(m_pszId));
    SetValueKind(m_nValueKind);
}

void CqItemScale::Reset()
{
    InitItemScale();
}

void CqItemScale::Serialize(CArchive& ar)
{
    CqScale::Serialize(ar);
    // Only the version is written, never the item answers, so loading discards the version it
    // reads and empties the answers.
    if (ar.IsStoring()) {
        ar << kClassVersion;
    } else {
        uint32_t nVersion = 0;
        ar >> nVersion;
        m_arrItemValues.clear();
    }
}

int32_t CqItemScale::StoredValue(int32_t, int32_t lValue) const
{
    return lValue;
}

void CqItemScale::SetItemAnswer(const std::string& strItem, const std::string& strValue)
{
    const int32_t nItem = vexa::ToInt32(strItem);
    const int32_t lValue = vexa::ToInt32(strValue);
    // An item outside the range is dropped, but the score is still republished.
    if (nItem >= m_nFirstItem && nItem <= m_nLastItem)
        StoreItem(nItem, StoredValue(nItem, lValue));
    ComputeScore();
}

void CqItemScale::StoreItem(int32_t nItem, int32_t lValue)
{
    // Negative item numbers are ignored. Growth pads with zeros, so storing item 3 into an empty
    // array gives four positions, with positions 0 to 2 holding 0.
    if (nItem < 0)
        return;
    const auto n = static_cast<size_t>(nItem);
    if (m_arrItemValues.size() <= n)
        m_arrItemValues.resize(n + 1, 0u);
    m_arrItemValues[n] = static_cast<uint32_t>(lValue);
}

bool CqItemScale::Reaches(int32_t nItem) const
{
    return nItem >= 0 && static_cast<size_t>(nItem) < m_arrItemValues.size();
}

int32_t CqItemScale::ItemAt(int32_t nItem) const
{
    return Reaches(nItem) ? static_cast<int32_t>(m_arrItemValues[static_cast<size_t>(nItem)]) : 0;
}

int32_t CqItemScale::Sum() const
{
    return SumOf(1, GetHighestPosition());
}

int32_t CqItemScale::SumOf(int32_t nFirst, int32_t nLast) const
{
    // The total is kept unsigned so that overflow wraps; the cast back yields the signed 32-bit
    // result.
    uint32_t sum = 0;
    for (int32_t n = nFirst < 1 ? 1 : nFirst; n <= nLast && Reaches(n); ++n)
        sum += m_arrItemValues[static_cast<size_t>(n)];
    return static_cast<int32_t>(sum);
}

int32_t CqItemScale::GetHighestPosition() const
{
    return m_arrItemValues.empty() ? 0 : static_cast<int32_t>(m_arrItemValues.size() - 1);
}

void CqItemScale::ComputeScore()
{
    PublishScore(Sum());
}

void CqItemScale::PublishScore(int32_t lScore)
{
    SetScore(lScore);
    SetScoreText(vexa::Format("%d", lScore));
}

void CqItemScale::PublishFloatScore(float fScore)
{
    SetFloatScore(fScore);
    SetScoreText(vexa::Format("%0.2f", static_cast<double>(fScore)));
}
