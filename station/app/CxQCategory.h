/*
 * Keeps one engine question category: its id, parent id, name, level, position, detail level and a
 * flag, plus two sets of question counts for detail levels 1 to 10. The counts are never archived,
 * so a loaded record keeps whatever counts it already held. Comparison uses only the id.
 */
#pragma once
// The station's copy of one engine question category, with the operator's
// detail level and the question counts per detail level.
#include <array>
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CxQCategory : public CObject {
    DECLARE_SERIAL(CxQCategory)
public:
    // The version Serialize writes. It also reads versions 1 to 3.
    static constexpr uint32_t kVersion = 4;
    using Counts = std::array<int32_t, 10>;

    CxQCategory() = default;
    CxQCategory(const CxQCategory&) = default;
    CxQCategory& operator=(const CxQCategory&) = default;

    void Set(int32_t id, int32_t idParent, const std::string& name, int32_t level, int32_t detailLevel, bool bFlag,
             int32_t position);
    int32_t GetID() const { return m_id; }
    int32_t GetParentID() const { return m_idParent; }
    const std::string& GetName() const { return m_strName; }
    int32_t GetLevel() const { return m_nLevel; }
    int32_t GetPosition() const { return m_nPosition; }
    int32_t GetDetailLevel() const { return m_nDetailLevel; }
    bool GetFlag() const { return m_bFlag; }
    void SetID(int32_t id) { m_id = id; }
    void SetName(const std::string& name) { m_strName = name; }
    void SetDetailLevel(int32_t level) { m_nDetailLevel = level; }
    void SetPosition(int32_t position) { m_nPosition = position; }
    void SetQuestionCounts1(const Counts& counts) { m_counts1 = counts; }
    void SetQuestionCounts2(const Counts& counts) { m_counts2 = counts; }
    // Count of a detail level 1..10; 0 outside that range.
    int32_t GetQuestionCount1(int32_t detailLevel) const;
    int32_t GetQuestionCount2(int32_t detailLevel) const;
    // Records are the same category when their ids agree.
    bool operator==(const CxQCategory& other) const { return m_id == other.m_id; }
    // A parent id of 0 marks a top-level category. The default of -1 means a new record is not top
    // level.
    bool IsTopLevel() const { return m_idParent == 0; }
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    int32_t m_idParent = -1;
    std::string m_strName;
    int32_t m_nLevel = 0;
    int32_t m_nPosition = 0;
    // Starts at 10, the highest detail level the count arrays hold.
    int32_t m_nDetailLevel = 10;
    bool m_bFlag = false;
    // Both arrays start all zero and change only through SetQuestionCounts1 and
    // SetQuestionCounts2.
    Counts m_counts1{};
    Counts m_counts2{};
};
