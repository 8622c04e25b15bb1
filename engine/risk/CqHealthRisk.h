#pragma once
// Health risks with the risk factors that point to them, and the scoring
// key that turns a risk's score into a level. Names compare exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "scales/CqOwningPtrArray.h"

class CArchive;

class CqRiskFactor : public CObject {
    DECLARE_SERIAL(CqRiskFactor)
public:
    static constexpr uint32_t kVersion = 1;
    // Answer categories of the knowledge model; "not applicable" means not asked.
    static constexpr int32_t kStatePositive = 1;
    static constexpr int32_t kStateDenied = 2;
    static constexpr int32_t kStateNotAsked = 5;
    static constexpr int32_t kStateReportedNegative = 7;

    CqRiskFactor();
    CqRiskFactor(const CqRiskFactor& other);
    ~CqRiskFactor() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqRiskFactor& operator=(const CqRiskFactor& other);

    void Clear();
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& str) { m_strName = str; }
    bool IsModifiable() const { return m_bModifiable; }
    void SetModifiable(bool b) { m_bModifiable = b; }
    int32_t GetValue() const { return m_lValue; }
    void SetValue(int32_t l) { m_lValue = l; }
    int32_t GetState() const { return m_lState; }
    void SetState(int32_t l) { m_lState = l; }

    bool IsPositive() const { return m_lState == kStatePositive; }
    bool IsNegative() const { return m_lState == kStateDenied || m_lState == kStateReportedNegative; }
    bool IsNotAsked() const { return m_lState == kStateNotAsked; }
    bool IsAnswered() const { return m_lState != kStateNotAsked; }
    // "pos", "neg" or "na".
    std::string GetStateText() const;
    // "yes", "no" or "na".
    std::string GetAnswerText() const;
    // The value when positive, 0 when negative, -1 otherwise.
    int32_t GetPoints() const;
    bool operator==(const CqRiskFactor& other) const;

    std::string m_strName;
    bool m_bModifiable;
    int32_t m_lValue;
    int32_t m_lState;
};

// Owned form; reading appends (back-references as copies). No index.
class CqRiskFactorPtrArray : public CqOwningPtrArray<CqRiskFactor, false> {
    DECLARE_SERIAL(CqRiskFactorPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    // Index of the first factor with that name, or -1.
    int32_t FindIndex(const std::string& strName) const;
    // By name, comparing byte values; equal names keep their order.
    void SortByName();
    void DeleteAll() { RemoveAllAndDelete(); }

    void Serialize(CArchive& ar) override { SerializeOwnedCopying(ar); }
};

class CqHealthRiskScoringKey;

class CqHealthRisk : public CObject {
    DECLARE_SERIAL(CqHealthRisk)
public:
    static constexpr uint32_t kVersion = 1;
    // The level number of a level that the scoring key does not know.
    static constexpr int32_t kUnknownLevelNumber = 100;

    CqHealthRisk();
    CqHealthRisk(const CqHealthRisk& other);
    ~CqHealthRisk() override;
    void Serialize(CArchive& ar) override;
    virtual CqHealthRisk& operator=(const CqHealthRisk& other);

    void Clear();
    void Copy(const CqHealthRisk& other);

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& str) { m_strName = str; }
    int32_t GetScore() const { return m_lScore; }
    void SetScore(int32_t l) { m_lScore = l; }
    const std::string& GetRiskLevel() const { return m_strLevel; }
    void SetRiskLevel(const std::string& str) { m_strLevel = str; }
    int32_t GetLevelNumber() const { return m_lLevelNumber; }
    void SetLevelNumber(int32_t l) { m_lLevelNumber = l; }
    int32_t GetRiskFactorCount() const { return m_arrRiskFactors.GetSize(); }
    // Throws std::invalid_argument outside the factors.
    CqRiskFactor* GetRiskFactor(int32_t nIndex) const;
    const CqRiskFactorPtrArray& GetRiskFactors() const { return m_arrRiskFactors; }

    bool IsLowRisk() const { return m_strLevel == "low"; }
    bool IsAverageRisk() const { return m_strLevel == "average"; }
    bool IsHighRisk() const { return m_strLevel == "high"; }
    // The name up to and including its first "}", else the whole name.
    std::string GetNamePrefix() const;

    // Takes ownership; a factor of the same name is replaced (the new one
    // goes to the end unless the factors are then sorted).
    void AddRiskFactor(CqRiskFactor* pFactor, bool bSort);
    // Records an answer category on the named factor; its value counts once,
    // at its first positive answer.
    void ScoreRiskFactor(const std::string& strFactor, int32_t nCategory);
    void ApplyScoringKey(const CqHealthRiskScoringKey& key);
    // "risk^factor^modifiable^value", or empty without that factor.
    std::string GetRiskFactorEntry(const std::string& strFactor) const;
    // By level number, then name: negative, 0 or positive.
    int CompareByLevel(const CqHealthRisk& other) const;
    bool operator==(const CqHealthRisk& other) const;

private:
    std::string m_strName;
    CqRiskFactorPtrArray m_arrRiskFactors;
    int32_t m_lScore;
    std::string m_strLevel;
    int32_t m_lLevelNumber;
};

// Owned form; reading appends (back-references as copies). No index.
class CqHealthRiskPtrArray : public CqOwningPtrArray<CqHealthRisk, false> {
    DECLARE_SERIAL(CqHealthRiskPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    CqHealthRisk* Find(const std::string& strName) const;
    // Stable: risks that compare equal keep their order.
    void SortByLevel();
    // The first two "^"-separated tokens, trimmed.
    static void SplitRiskFactorKey(const std::string& strKey, std::string& strRisk, std::string& strFactor);
    // The entries of the keys whose risk and factor exist, joined by " | ".
    std::string FormatRiskFactors(const std::vector<std::string>& arrKeys) const;
    void DeleteAll() { RemoveAllAndDelete(); }

    void Serialize(CArchive& ar) override { SerializeOwnedCopying(ar); }
};

class CqHealthRiskScoringKey : public CObject {
    DECLARE_SERIAL(CqHealthRiskScoringKey)
public:
    static constexpr uint32_t kVersion = 1;

    CqHealthRiskScoringKey() = default;
    CqHealthRiskScoringKey(const CqHealthRiskScoringKey& other);
    ~CqHealthRiskScoringKey() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqHealthRiskScoringKey& operator=(const CqHealthRiskScoringKey& other);

    void Clear();
    void Copy(const CqHealthRiskScoringKey& other);
    void AddLevel(const std::string& strLevel, int32_t lLower, int32_t lUpper, int32_t lLevelNumber);
    int32_t GetLevelCount() const { return static_cast<int32_t>(m_arrLevels.size()); }
    // The first band holding the score (bounds included); "undefined" when
    // none does or its text is empty.
    std::string GetLevelText(int32_t lScore) const;
    // The number of the first band with that text; 100 when none has it.
    int32_t GetLevelNumber(const std::string& strLevel) const;
    bool operator==(const CqHealthRiskScoringKey& other) const;

    // Parallel, one band per index.
    std::vector<int32_t> m_arrLower;
    std::vector<int32_t> m_arrUpper;
    std::vector<std::string> m_arrLevels;
    std::vector<int32_t> m_arrLevelNumbers;
};

// A group of a customer's health risks, found by name under the prefix
// "{ZENTA}". Built in code, never stored with content.
class CqZENTAHealthRiskCategory : public CObject {
    DECLARE_SERIAL(CqZENTAHealthRiskCategory)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kPrefix = "{ZENTA}";

    CqZENTAHealthRiskCategory();
    CqZENTAHealthRiskCategory(const CqZENTAHealthRiskCategory& other);
    ~CqZENTAHealthRiskCategory() override = default;
    // The version only.
    void Serialize(CArchive& ar) override;
    virtual CqZENTAHealthRiskCategory& operator=(const CqZENTAHealthRiskCategory& other);

    void Clear();
    void Copy(const CqZENTAHealthRiskCategory& other);
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& str) { m_strName = str; }
    void AddRiskName(const std::string& str) { m_arrRiskNames.push_back(str); }
    // Appends the risk (not owned) when its name is the prefix and one of
    // the risk names.
    void AddIfMember(CqHealthRisk* pRisk);
    const CqHealthRiskPtrArray& GetHealthRisks() const { return m_arrMembers; }
    // The rounded mean of the members' levels: "low", "average", "high" or
    // "undefined".
    std::string GetLevel() const;

private:
    std::string m_strName;
    std::vector<std::string> m_arrRiskNames;
    CqHealthRiskPtrArray m_arrMembers;
};
