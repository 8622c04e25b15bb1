#pragma once
// One clinical self-assessment scale: its texts and bands, the table of
// points that answers contribute, the score of one scoring run and its
// interpretation. The knowledge base holds one per scale; each session
// scores copies. Computed scale classes derive from it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CMap.h"
#include "platform/CMapStringToString.h"
#include "platform/CObject.h"
#include "platform/CStringArray.h"
#include "model/CqGender.h"
#include "terminology/CqOID.h"
#include "model/CqQAIdPair.h"
#include "scales/CqScalePatient.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqQAPair;
class CqScalePtrArray;
class CqStatus;

class CqScale : public CObject {
    DECLARE_SERIAL(CqScale)
public:
    // Written always; 2 to 9 are read. The run-time class is versionable.
    static constexpr uint32_t kVersion = 9;
    static constexpr uint32_t kOldestVersion = 2;
    static constexpr int32_t kBandCount = 5;

    enum ScoreType : int32_t { scoreSum = 1, scoreMean = 2, scorePercentPositive = 3, scorePercentOfMaximum = 4 };
    enum ValueKind : int32_t { valueInteger = 1, valueFloat = 2 };

    struct Band {
        int32_t lUpper = 0;
        int32_t lLower = 0;
        std::string strText;
    };

    using PointsMap = CMap<CqQAIdPair, const CqQAIdPair&, int32_t, int32_t>;

    CqScale();
    CqScale(const CqScale& other);
    // Not virtual; computed classes add their own.
    CqScale& operator=(const CqScale& other);
    ~CqScale() override;

    void Serialize(CArchive& ar) override;
    // Hooks of the computed scale classes; the base has no variables and
    // does nothing.
    virtual const CStringArray* GetVariableNames() const;
    virtual void Reset();
    virtual void SetItemAnswer(const std::string& strItem, const std::string& strValue);
    virtual void Finalize(const CqScalePtrArray& arrScales);

    // Every member to its cleared value except the points, the patient and
    // the activating question-set ids.
    void Clear();
    // Everything but the activating question-set ids.
    void Copy(const CqScale& other);

    // Table-driven scoring of one answered question.
    void AddAnswer(const CqQAPair& qa);
    // Only scale 1.5.28.3 has an age and gender rule: men from 50 years,
    // everybody else from 60, in calendar years.
    bool IsApplicable(const CqScalePatient& patient) const;

    std::string GetInterpretation() const;
    // The scored scale's result in this scale's bands and texts.
    std::string GetInterpretationFor(const CqScale& scored) const;
    // The bands in use: texts, lower and upper bounds; band 1's upper bound
    // reads 100 for a percent-of-maximum scale.
    void GetScoringKey(CStringArray& arrTexts, std::vector<int32_t>& arrLower, std::vector<int32_t>& arrUpper) const;
    bool IsPercentOfMaximum() const { return m_nScoreType == scorePercentOfMaximum; }

    bool GetApiScale(QScaleScoreInfo* pInfo, CqStatus& status) const;
    bool GetApiScaleSummary(QScaleInfo* pInfo, CqStatus& status) const;

    // Results of a computed scale.
    void CopyResults(const CqScale* pComputed);
    void SetScore(int32_t lScore) { m_lScore = lScore; }
    void SetFloatScore(float fScore) { m_fScore = fScore; }
    void SetScoreText(const std::string& str) { m_strScoreText = str; }
    void SetValueKind(int32_t nKind) { m_nValueKind = nKind; }
    void SetInterpretationOverride(const std::string& str) { m_strInterpretationOverride = str; }
    void SetForcedBand(int32_t nBand) { m_nForcedBand = nBand; }
    void SetOID(const CqOID& oid) { m_oid = oid; }
    void SetUser(const CqScalePatient& patient) { m_user = patient; }
    void SetVariables(const CMapStringToString& mapVariables);

    // Knowledge-base content, for builders and tests.
    void SetId(int32_t id) { m_lId = id; }
    void SetTexts(const std::string& strName, const std::string& strReference, const std::string& strDescription);
    void SetListingKey(const std::string& str) { m_strListingKey = str; }
    void SetCategoryId(int32_t id) { m_lCategoryId = id; }
    void SetQSetId(int32_t id) { m_lQSetId = id; }
    void SetScoreType(int32_t nType) { m_nScoreType = nType; }
    void SetBandCount(int32_t n) { m_nBandCount = n; }
    // nBand 0 to 4; others are ignored.
    void SetBand(int32_t nBand, int32_t lLower, int32_t lUpper, const std::string& strText);
    // The bounds alone; the text stays.
    void SetBandBounds(int32_t nBand, int32_t lLower, int32_t lUpper);
    void SetPoints(int32_t idQuestion, int32_t idAnswer, int32_t lPoints);

    // Each id once.
    void AddActivatingQSetId(int32_t idQSet);
    void GetActivatingQSetIds(std::vector<int32_t>& arrIds) const { arrIds = m_arrActivatingQSetIds; }

    static int32_t GetUniversalScaleId() { return 201; }

    int32_t GetId() const { return m_lId; }
    std::string GetName() const { return m_strName; }
    std::string GetReference() const { return m_strReference; }
    std::string GetDescription() const { return m_strDescription; }
    std::string GetListingKey() const { return m_strListingKey; }
    const CqOID& GetOID() const { return m_oid; }
    int32_t GetScore() const { return m_lScore; }
    std::string GetScoreText() const { return m_strScoreText; }
    std::string GetAltScoreText() const { return m_strAltScoreText; }
    std::string GetInterpretationOverride() const { return m_strInterpretationOverride; }
    int32_t GetQSetId() const { return m_lQSetId; }
    int32_t GetCategoryId() const { return m_lCategoryId; }
    int32_t GetForcedBand() const { return m_nForcedBand; }
    int32_t GetScoreType() const { return m_nScoreType; }
    int32_t GetBandCount() const { return m_nBandCount; }
    // nBand 0 to 4; a cleared band otherwise.
    Band GetBand(int32_t nBand) const;
    int32_t GetValueKind() const { return m_nValueKind; }
    float GetFloatScore() const { return m_fScore; }
    int32_t GetSum() const { return m_lSum; }
    int32_t GetCount() const { return m_lCount; }
    int32_t GetPositiveCount() const { return m_lPositive; }
    const PointsMap& GetPoints() const { return m_pPoints ? *m_pPoints : EmptyPoints(); }
    const CMapStringToString& GetVariables() const { return m_mapVariables; }
    // The patient copied in by SetUser.
    const CqScalePatient& GetUser() const { return m_user; }

private:
    // The band text that an integer score falls into, testing bands 1 to 5
    // in order. A percent-of-maximum score is a percentage, so band 1 then
    // reaches up to 100 (its stored upper bound is the raw maximum).
    std::string IntegerBandText(int32_t lScore, bool bPercentOfMaximum) const;
    std::string FloatBandText(float fScore) const;
    void CopyTexts(const CqScale& other);
    static const PointsMap& EmptyPoints();
    // The table to change: a private one when copies share it.
    PointsMap& PointsForUpdate();

    int32_t m_lId;
    std::string m_strName;
    std::string m_strReference;
    std::string m_strDescription;
    int32_t m_nScoreType;
    int32_t m_nBandCount;
    std::array<Band, kBandCount> m_aBands;
    // The knowledge base's table; the copies a session scores only read it,
    // so they share it instead of entering every entry again.
    std::shared_ptr<PointsMap> m_pPoints;
    int32_t m_lScore;
    int32_t m_lSum;
    int32_t m_lCount;
    int32_t m_lPositive;
    std::string m_strListingKey;
    int32_t m_lCategoryId;
    int32_t m_lQSetId;
    CqOID m_oid;
    int32_t m_nValueKind;
    float m_fScore;
    std::string m_strAltScoreText;
    std::string m_strScoreText;
    std::string m_strInterpretationOverride;
    // The patient: what the scales read of the session's patient record.
    CqScalePatient m_user;
    int32_t m_nForcedBand;
    std::vector<int32_t> m_arrActivatingQSetIds;
    CMapStringToString m_mapVariables;
    // Objects that an old stored version carried only for their ids. They
    // stay alive while a scale read from that archive does, because a later
    // object of the same archive may refer back to them; copies share them.
    std::shared_ptr<std::vector<std::unique_ptr<CObject>>> m_pIdOnlyObjects;
};
