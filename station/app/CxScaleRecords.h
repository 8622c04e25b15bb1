/*
 * Declares the scale and scale-category records as plain value types with defaulted copies, filled
 * through Set, read through getters, and each archived by its own version-stamped Serialize.
 */
#pragma once
// A scored scale with its bands, and a scale category paired with one of
// its scales.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"

class CxScale : public CObject {
    DECLARE_SERIAL(CxScale)
public:
    CxScale() = default;
    CxScale(const CxScale&) = default;
    CxScale& operator=(const CxScale&) = default;
    // bandTexts, lower and upper are parallel: index i describes one band whose inclusive bounds
    // are lower[i] and upper[i].
    void Set(int32_t id, int32_t score, const std::string& name, const std::string& reference,
             const std::string& description, const std::vector<std::string>& bandTexts,
             const std::vector<uint32_t>& lower, const std::vector<uint32_t>& upper);
    int32_t GetID() const { return m_id; }
    int32_t GetScore() const { return m_nScore; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetReference() const { return m_strReference; }
    const std::string& GetDescription() const { return m_strDescription; }
    // Copies all three arrays out, replacing whatever the caller's vectors held.
    void GetBands(std::vector<std::string>& texts, std::vector<uint32_t>& lower, std::vector<uint32_t>& upper) const;
    // The text of the last band holding the score (compared unsigned).
    std::string GetBandText() const;
    // Stores and loads the stamp, id, score, lower bounds, upper bounds, texts, then name,
    // reference and description, in that order.
    void Serialize(CArchive& ar) override;

private:
    // Stays -1 until Set or a load assigns an id.
    int32_t m_id = -1;
    int32_t m_nScore = 0;
    // Inclusive band bounds, matched by index with m_bandTexts.
    std::vector<uint32_t> m_lower;
    std::vector<uint32_t> m_upper;
    std::vector<std::string> m_bandTexts;
    std::string m_strName;
    std::string m_strReference;
    std::string m_strDescription;
};

class CxScaleCategory : public CObject {
    DECLARE_SERIAL(CxScaleCategory)
public:
    CxScaleCategory() = default;
    CxScaleCategory(const CxScaleCategory&) = default;
    CxScaleCategory& operator=(const CxScaleCategory&) = default;
    // Overwrites every field, the category number included.
    void Set(int32_t idCategory, const std::string& categoryName, int32_t categoryNumber, int32_t idScale,
             const std::string& scaleName, const std::string& reference, const std::string& description);
    int32_t GetCategoryID() const { return m_idCategory; }
    const std::string& GetCategoryName() const { return m_strCategoryName; }
    int32_t GetCategoryNumber() const { return m_nCategoryNumber; }
    int32_t GetScaleID() const { return m_idScale; }
    const std::string& GetScaleName() const { return m_strScaleName; }
    const std::string& GetScaleReference() const { return m_strReference; }
    const std::string& GetScaleDescription() const { return m_strDescription; }
    void Serialize(CArchive& ar) override;

private:
    // The three integer fields start at -1 until assigned.
    int32_t m_idCategory = -1;
    std::string m_strCategoryName;
    int32_t m_nCategoryNumber = -1;
    int32_t m_idScale = -1;
    std::string m_strScaleName;
    std::string m_strReference;
    std::string m_strDescription;
};
