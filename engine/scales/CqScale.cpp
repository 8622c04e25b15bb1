/*
 * Holds a scale's definition (id, texts, score type, bands and the points each question/answer
 * pair earns) together with its running result for one screening. AddAnswer looks up an answer's
 * points and updates score, sum and counts according to the score type. The interpretation methods
 * map the score onto the bands, and the Api methods copy the definition and result into fixed-size
 * records. Copies share the points map through a shared pointer, and PointsForUpdate copies it
 * before a shared one is changed. Serialize writes kVersion and reads every version from
 * kOldestVersion up, loading into a temporary scale before copying the result in.
 */
#include "scales/CqScale.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/CArchive.h"
#include "model/CqQAPair.h"
#include "model/CqQSet.h"
#include "scales/CqScaleCategory.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

// The schema carries kVersion with the versionable flag; Serialize itself reads and checks the
// version it writes first.
IMPLEMENT_SERIAL(CqScale, CObject, CqScale::kVersion | VERSIONABLE_SCHEMA)

namespace {

// Scores are 32-bit; sums that leave that range wrap instead of overflowing.
int32_t Wrap32(int64_t value)
{
    // Keeps the low 32 bits, so 2147483647 + 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

std::string FormatScore(int32_t lScore)
{
    return vexa::Format("%d", lScore);
}

using PointEntries = std::vector<std::pair<CqQAIdPair, int32_t>>;

// Entered newest last, bucket by bucket, in the reverse of the order in
// which they are listed: the map then iterates in the listed order again,
// so a copy or a reloaded scale stores the same bytes. An entry listed
// twice keeps its later value.
void FillPointsInOrder(CqScale::PointsMap& map, const PointEntries& entries)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (map.PLookup(it->first) == nullptr)
            map.SetAt(it->first, it->second);
}

PointEntries ListPoints(const CqScale::PointsMap& map)
{
    PointEntries entries;
    map.ForEach([&entries](const CqQAIdPair& key, int32_t lPoints) { entries.emplace_back(key, lPoints); });
    return entries;
}

// The id of an object stored only for its id.
template <class T>
int32_t ReadIdOnlyObject(CArchive& ar, std::vector<std::unique_ptr<CObject>>& keep)
{
    // A null reference gives -1, the same id Clear sets for none. An object this read created is
    // placed in keep so that it is freed with keep; one read by back-reference is left alone.
    T* p = nullptr;
    ar >> p;
    if (p == nullptr)
        return -1;
    const int32_t id = p->GetId();
    if (!ar.LastReadWasBackReference())
        keep.emplace_back(p);
    return id;
}

}  // namespace

CqScale::CqScale()
{
    Clear();
}

CqScale::CqScale(const CqScale& other) : CObject()
{
    // Copy skips the activating question-set ids, so a copy starts with them empty.
    Clear();
    Copy(other);
}

CqScale& CqScale::operator=(const CqScale& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CqScale::~CqScale() = default;

void CqScale::Clear()
{
    // Clear resets the definition, results, texts and variables, but leaves the points map, the
    // patient, the activating question-set ids and the id-only objects as they are.
    m_lId = -1;
    m_strName.clear();
    m_strReference.clear();
    m_strDescription.clear();
    m_nScoreType = scoreSum;
    m_nBandCount = 0;
    for (Band& band : m_aBands)
        band = Band{};
    m_lScore = 0;
    m_lSum = 0;
    m_lCount = 0;
    m_lPositive = 0;
    m_strListingKey.clear();
    m_lCategoryId = -1;
    m_lQSetId = -1;
    m_oid.Clear();
    m_nValueKind = valueInteger;
    m_fScore = 0.0f;
    m_strAltScoreText.clear();
    m_strScoreText.clear();
    m_strInterpretationOverride.clear();
    m_nForcedBand = -1;
    m_mapVariables.RemoveAll();
}

void CqScale::CopyTexts(const CqScale& other)
{
    m_strName = other.m_strName;
    m_strReference = other.m_strReference;
    m_strDescription = other.m_strDescription;
    m_strListingKey = other.m_strListingKey;
}

void CqScale::Copy(const CqScale& other)
{
    if (this == &other)
        return;
    // Copy copies every member except the activating question-set ids.
    m_lId = other.m_lId;
    m_oid = other.m_oid;
    CopyTexts(other);
    m_lQSetId = other.m_lQSetId;
    m_lCategoryId = other.m_lCategoryId;
    m_nScoreType = other.m_nScoreType;
    m_nBandCount = other.m_nBandCount;
    m_aBands = other.m_aBands;
    // The other scale's points map is shared, not duplicated; PointsForUpdate splits it off before
    // any change.
    m_pPoints = other.m_pPoints;
    m_lScore = other.m_lScore;
    m_lSum = other.m_lSum;
    m_lCount = other.m_lCount;
    m_lPositive = other.m_lPositive;
    m_nValueKind = other.m_nValueKind;
    m_fScore = other.m_fScore;
    m_strAltScoreText = other.m_strAltScoreText;
    m_strScoreText = other.m_strScoreText;
    m_strInterpretationOverride = other.m_strInterpretationOverride;
    m_user = other.m_user;
    m_nForcedBand = other.m_nForcedBand;
    // The variables are rebuilt entry by entry in this scale's own map.
    m_mapVariables.RemoveAll();
    other.m_mapVariables.ForEach(
        [this](const std::string& key, const std::string& value) { m_mapVariables.SetAt(key, value); });
    // Id-only objects are taken only when the other scale holds some; otherwise this scale keeps
    // its own.
    if (other.m_pIdOnlyObjects)
        m_pIdOnlyObjects = other.m_pIdOnlyObjects;
}

const CStringArray* CqScale::GetVariableNames() const
{
    return nullptr;
}

// The base scale has no per-item state, so these hooks do nothing.
void CqScale::Reset() {}

void CqScale::SetItemAnswer(const std::string&, const std::string&) {}

void CqScale::Finalize(const CqScalePtrArray&) {}

void CqScale::AddAnswer(const CqQAPair& qa)
{
    const CqQAIdPair key(qa.GetQuestionId(), qa.GetAnswerId());
    int32_t lPoints = 0;
    // An answer whose pair has no points, or any answer while there is no points map, changes
    // nothing, not even the score text.
    if (!m_pPoints || !m_pPoints->Lookup(key, lPoints))
        return;
    switch (m_nScoreType) {
    case scoreSum:
        m_lScore = Wrap32(int64_t{m_lScore} + lPoints);
        break;
    case scoreMean:
        // Example: points 3 then 4 give sum 7, count 2 and score 3, since integer division
        // truncates.
        m_lSum = Wrap32(int64_t{m_lSum} + lPoints);
        m_lCount = Wrap32(int64_t{m_lCount} + 1);
        if (m_lCount != 0)
            m_lScore = Wrap32(int64_t{m_lSum} / m_lCount);
        break;
    case scorePercentPositive:
        // Every scored answer is counted, and the positive ones are tallied separately: one
        // positive out of three gives 100 / 3 = 33.
        m_lCount = Wrap32(int64_t{m_lCount} + 1);
        if (qa.IsPositive())
            m_lPositive = Wrap32(int64_t{m_lPositive} + 1);
        if (m_lCount != 0)
            m_lScore = Wrap32(int64_t{m_lPositive} * 100 / m_lCount);
        break;
    case scorePercentOfMaximum:
        // Example: a sum of 15 with band 1's upper bound at 20 gives 75.
        m_lSum = Wrap32(int64_t{m_lSum} + lPoints);
        // Band 1's upper bound is the maximum; without one there is no
        // percentage to give.
        if (m_aBands[0].lUpper == 0)
            WriteTrace(
                "CqScale::AddAnswer: scale %d is scored as a percent of its maximum but band 1 gives no "
                "maximum; the score stays %d\n",
                m_lId, m_lScore);
        else
            m_lScore = Wrap32(int64_t{m_lSum} * 100 / m_aBands[0].lUpper);
        break;
    default:
        break;
    }
    // The text is refreshed after every scored answer, whatever the score type.
    m_strScoreText = FormatScore(m_lScore);
}

bool CqScale::IsApplicable(const CqScalePatient& patient) const
{
    // Every other scale applies to everyone; this one applies to men from 50 years of age and to
    // others from 60.
    static const CqOID oidAgeRuled("1.5.28.3");
    if (!m_oid.IsEqual(oidAgeRuled))
        return true;
    if (patient.IsMale())
        return patient.GetAgeYears() >= 50;
    return patient.GetAgeYears() >= 60;
}

std::string CqScale::IntegerBandText(int32_t lScore, bool bPercentOfMaximum) const
{
    // All kBandCount bands are tried in order, whatever m_nBandCount says, and the first closed
    // range holding the score wins. For a percent-of-maximum scale, band 1's upper bound holds the
    // raw maximum, so it is read as 100 here to match the percentage score.
    for (int32_t i = 0; i < kBandCount; ++i) {
        const Band& band = m_aBands[static_cast<size_t>(i)];
        const int32_t lUpper = (i == 0 && bPercentOfMaximum) ? 100 : band.lUpper;
        if (band.lLower <= lScore && lScore <= lUpper)
            return band.strText;
    }
    return {};
}

std::string CqScale::FloatBandText(float fScore) const
{
    // Bounds are compared as floats, with no percent substitution.
    for (const Band& band : m_aBands)
        if (static_cast<float>(band.lLower) <= fScore && fScore <= static_cast<float>(band.lUpper))
            return band.strText;
    return {};
}

std::string CqScale::GetInterpretation() const
{
    if (!m_strInterpretationOverride.empty())
        return m_strInterpretationOverride;
    // Value kinds other than integer and float give no band text.
    if (m_nValueKind == valueInteger)
        return IntegerBandText(m_lScore, IsPercentOfMaximum());
    if (m_nValueKind == valueFloat)
        return FloatBandText(m_fScore);
    return {};
}

std::string CqScale::GetInterpretationFor(const CqScale& scored) const
{
    if (!m_strInterpretationOverride.empty())
        return m_strInterpretationOverride;
    // The bands come from this scale, while the score and forced band come from the scored one. A
    // forced band in range wins, -1 means none, and any other value gives no text.
    const int32_t nForced = scored.m_nForcedBand;
    if (nForced >= 0 && nForced < kBandCount)
        return m_aBands[static_cast<size_t>(nForced)].strText;
    if (nForced != -1)
        return {};
    // The value kind tested is this scale's, not the scored scale's.
    if (m_nValueKind == valueInteger)
        return IntegerBandText(scored.m_lScore, scored.IsPercentOfMaximum());
    if (m_nValueKind == valueFloat)
        return FloatBandText(scored.m_fScore);
    return {};
}

void CqScale::GetScoringKey(CStringArray& arrTexts, std::vector<int32_t>& arrLower,
                            std::vector<int32_t>& arrUpper) const
{
    arrTexts.RemoveAll();
    arrLower.clear();
    arrUpper.clear();
    // The count is clamped, so a negative count gives empty lists and one above kBandCount lists
    // every band.
    const int32_t n = std::clamp(m_nBandCount, 0, kBandCount);
    for (int32_t i = 0; i < n; ++i) {
        const Band& band = m_aBands[static_cast<size_t>(i)];
        arrTexts.Add(band.strText);
        arrLower.push_back(band.lLower);
        arrUpper.push_back(i == 0 && IsPercentOfMaximum() ? 100 : band.lUpper);
    }
}

bool CqScale::GetApiScale(QScaleScoreInfo* pInfo, CqStatus& status) const
{
    // When CheckRecord rejects the record, nothing is written and false is returned.
    if (!CheckRecord(pInfo, VEXA_ERC_SCALE_INFO_NULL, VEXA_ERC_SCALE_INFO_SIZE, status))
        return false;
    // Zeroing first leaves unused space in the text fields at zero before cbSize is set to this
    // record's size.
    std::memset(pInfo, 0, sizeof(QScaleScoreInfo));
    pInfo->cbSize = static_cast<int32_t>(sizeof(QScaleScoreInfo));
    pInfo->lScaleId = m_lId;
    pInfo->lScore = m_lScore;
    // The raw band count is reported, while every band slot is filled.
    pInfo->lBandCount = m_nBandCount;
    for (int32_t i = 0; i < kBandCount; ++i) {
        const Band& band = m_aBands[static_cast<size_t>(i)];
        pInfo->alLower[i] = band.lLower;
        pInfo->alUpper[i] = i == 0 && IsPercentOfMaximum() ? 100 : band.lUpper;
        vexa::CopyToField(pInfo->aszBandText[i], sizeof(pInfo->aszBandText[i]), band.strText);
    }
    vexa::CopyToField(pInfo->szName, sizeof(pInfo->szName), m_strName);
    vexa::CopyToField(pInfo->szReference, sizeof(pInfo->szReference), m_strReference);
    vexa::CopyToField(pInfo->szDescription, sizeof(pInfo->szDescription), m_strDescription);
    return true;
}

bool CqScale::GetApiScaleSummary(QScaleInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_SCALE_INFO_NULL, VEXA_ERC_SCALE_INFO_SIZE, status))
        return false;
    std::memset(pInfo, 0, sizeof(QScaleInfo));
    pInfo->cbSize = static_cast<int32_t>(sizeof(QScaleInfo));
    pInfo->lScaleId = m_lId;
    vexa::CopyToField(pInfo->szName, sizeof(pInfo->szName), m_strName);
    vexa::CopyToField(pInfo->szReference, sizeof(pInfo->szReference), m_strReference);
    vexa::CopyToField(pInfo->szDescription, sizeof(pInfo->szDescription), m_strDescription);
    return true;
}

void CqScale::CopyResults(const CqScale* pComputed)
{
    // A null pointer changes nothing. Otherwise the result and band bounds are taken, while this
    // scale's id, texts, band texts and points stay.
    if (pComputed == nullptr)
        return;
    m_nValueKind = pComputed->m_nValueKind;
    m_lScore = pComputed->m_lScore;
    m_fScore = pComputed->m_fScore;
    m_strScoreText = pComputed->m_strScoreText;
    m_strAltScoreText = pComputed->m_strAltScoreText;
    m_strInterpretationOverride = pComputed->m_strInterpretationOverride;
    m_nForcedBand = pComputed->m_nForcedBand;
    for (size_t i = 0; i < m_aBands.size(); ++i) {
        m_aBands[i].lLower = pComputed->m_aBands[i].lLower;
        m_aBands[i].lUpper = pComputed->m_aBands[i].lUpper;
    }
}

void CqScale::SetVariables(const CMapStringToString& mapVariables)
{
    // Passing the scale's own map is a no-op; without this check RemoveAll would empty the source
    // before it is read.
    if (&mapVariables == &m_mapVariables)
        return;
    m_mapVariables.RemoveAll();
    mapVariables.ForEach(
        [this](const std::string& key, const std::string& value) { m_mapVariables.SetAt(key, value); });
}

void CqScale::SetTexts(const std::string& strName, const std::string& strReference, const std::string& strDescription)
{
    m_strName = strName;
    m_strReference = strReference;
    m_strDescription = strDescription;
}

void CqScale::SetBand(int32_t nBand, int32_t lLower, int32_t lUpper, const std::string& strText)
{
    // Band numbers out of range are ignored.
    if (nBand < 0 || nBand >= kBandCount)
        return;
    // Band lists its upper bound first, the order Serialize uses, so the bounds appear swapped
    // against the parameters.
    m_aBands[static_cast<size_t>(nBand)] = Band{lUpper, lLower, strText};
}

void CqScale::SetBandBounds(int32_t nBand, int32_t lLower, int32_t lUpper)
{
    if (nBand < 0 || nBand >= kBandCount)
        return;
    m_aBands[static_cast<size_t>(nBand)].lLower = lLower;
    m_aBands[static_cast<size_t>(nBand)].lUpper = lUpper;
}

CqScale::Band CqScale::GetBand(int32_t nBand) const
{
    // A band number out of range reads as an empty Band.
    if (nBand < 0 || nBand >= kBandCount)
        return Band{};
    return m_aBands[static_cast<size_t>(nBand)];
}

void CqScale::SetPoints(int32_t idQuestion, int32_t idAnswer, int32_t lPoints)
{
    // Goes through PointsForUpdate, so a map shared with copies is split off before it changes.
    PointsForUpdate().SetAt(CqQAIdPair(idQuestion, idAnswer), lPoints);
}

const CqScale::PointsMap& CqScale::EmptyPoints()
{
    // One empty map, shared by reference and never changed.
    static const PointsMap s_empty;
    return s_empty;
}

CqScale::PointsMap& CqScale::PointsForUpdate()
{
    // With no map yet, a new empty one is made. A shared map is replaced by a copy built in the
    // same iteration order, so it stores the same bytes, while the other holders keep the old map.
    if (!m_pPoints) {
        m_pPoints = std::make_shared<PointsMap>();
    } else if (m_pPoints.use_count() > 1) {
        auto pOwn = std::make_shared<PointsMap>();
        FillPointsInOrder(*pOwn, ListPoints(*m_pPoints));
        m_pPoints = std::move(pOwn);
    }
    return *m_pPoints;
}

void CqScale::AddActivatingQSetId(int32_t idQSet)
{
    // Duplicate ids are dropped, and ids keep the order in which they were first added.
    if (std::find(m_arrActivatingQSetIds.begin(), m_arrActivatingQSetIds.end(), idQSet) == m_arrActivatingQSetIds.end())
        m_arrActivatingQSetIds.push_back(idQSet);
}

void CqScale::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_lId << m_strName << m_strReference << m_strDescription
           << static_cast<uint32_t>(m_nScoreType) << static_cast<uint32_t>(m_nBandCount);
        for (const Band& band : m_aBands)
            ar << band.lUpper << band.lLower << band.strText;
        // The count comes first so that loading knows how many key-and-points entries follow.
        ar << static_cast<uint32_t>(GetPoints().GetCount());
        GetPoints().ForEach([&ar](const CqQAIdPair& key, int32_t lPoints) {
            // The key's Serialize is non-const, but storing only reads from it.
            const_cast<CqQAIdPair&>(key).Serialize(ar);
            ar << lPoints;
        });
        ar << m_lScore << m_lSum << m_lCount << m_lPositive << m_strListingKey << m_lQSetId << m_lCategoryId;
        m_oid.Serialize(ar);
        ar << static_cast<uint32_t>(m_nValueKind) << m_fScore << m_strAltScoreText << m_strScoreText
           << m_strInterpretationOverride << m_nForcedBand << static_cast<uint32_t>(m_arrActivatingQSetIds.size());
        for (int32_t id : m_arrActivatingQSetIds)
            ar << id;
        return;
    }

    uint32_t nVersion = 0;
    ar >> nVersion;
    // Versions outside kOldestVersion to kVersion are refused with badSchema before anything else
    // is read.
    if (nVersion < kOldestVersion || nVersion > kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);

    // Read into a fresh scale so that a failed read leaves this one as it was.
    CqScale read;
    ar >> read.m_lId >> read.m_strName >> read.m_strReference >> read.m_strDescription >> read.m_nScoreType >>
        read.m_nBandCount;
    for (Band& band : read.m_aBands)
        ar >> band.lUpper >> band.lLower >> band.strText;
    uint32_t nPoints = 0;
    ar >> nPoints;
    // A key and its points take 16 bytes.
    ar.EnsureAvailable(uint64_t{nPoints} * 16);
    PointEntries stored;
    stored.reserve(nPoints);
    for (uint32_t i = 0; i < nPoints; ++i) {
        CqQAIdPair key;
        key.Serialize(ar);
        int32_t lPoints = 0;
        ar >> lPoints;
        stored.emplace_back(key, lPoints);
    }
    ar >> read.m_lScore >> read.m_lSum >> read.m_lCount >> read.m_lPositive;
    // Versions before 3 have no listing key and leave the question-set and category ids at -1.
    if (nVersion >= 3)
        ar >> read.m_strListingKey;
    // Version 3 stored the question set and category as whole objects. Only their ids are kept,
    // and any objects this read created stay alive through the shared keep list.
    if (nVersion == 3) {
        auto pKeep = std::make_shared<std::vector<std::unique_ptr<CObject>>>();
        read.m_lQSetId = ReadIdOnlyObject<CqQSet>(ar, *pKeep);
        read.m_lCategoryId = ReadIdOnlyObject<CqScaleCategory>(ar, *pKeep);
        if (!pKeep->empty())
            read.m_pIdOnlyObjects = std::move(pKeep);
    } else if (nVersion >= 4) {
        ar >> read.m_lQSetId >> read.m_lCategoryId;
    }
    // The OID is read from version 5, and the value kind and texts from version 6. Older archives
    // derive both texts from the integer score, so 12 gives "12".
    if (nVersion >= 5)
        read.m_oid.Serialize(ar);
    if (nVersion >= 6) {
        ar >> read.m_nValueKind >> read.m_fScore >> read.m_strAltScoreText >> read.m_strScoreText;
    } else {
        read.m_strScoreText = FormatScore(read.m_lScore);
        read.m_strAltScoreText = read.m_strScoreText;
    }
    // The override is read from version 7 and the forced band from version 8; older archives keep
    // the cleared values from read.
    if (nVersion >= 7)
        ar >> read.m_strInterpretationOverride;
    if (nVersion >= 8)
        ar >> read.m_nForcedBand;
    std::vector<int32_t> arrActivating;
    // Activating ids exist from version 9; the count is checked against the remaining bytes before
    // the array grows.
    if (nVersion >= 9) {
        uint32_t nIds = 0;
        ar >> nIds;
        ar.EnsureAvailable(uint64_t{nIds} * 4);
        arrActivating.resize(nIds);
        for (int32_t& id : arrActivating)
            ar >> id;
    }

    // Stored points add to the map; the patient is not part of the stored form.
    PointEntries points = ListPoints(GetPoints());
    for (const auto& entry : stored) {
        auto it =
            std::find_if(points.begin(), points.end(), [&entry](const auto& e) { return e.first == entry.first; });
        if (it != points.end())
            points.erase(it);
    }
    points.insert(points.end(), stored.begin(), stored.end());
    // Copy would take read's default patient, so the current patient is saved here and restored
    // afterwards.
    const CqScalePatient user = m_user;
    // Nothing above changed this scale, so a throw before this point leaves it as it was.
    Copy(read);
    auto pPoints = std::make_shared<PointsMap>();
    FillPointsInOrder(*pPoints, points);
    m_pPoints = std::move(pPoints);
    m_user = user;
    // Variables are not stored, so a loaded scale starts with none.
    m_mapVariables.RemoveAll();
    // Archives before version 9 leave the current activating ids untouched, since Copy does not
    // copy them.
    if (nVersion >= 9) {
        m_arrActivatingQSetIds.clear();
        for (int32_t id : arrActivating)
            AddActivatingQSetId(id);
    }
}
