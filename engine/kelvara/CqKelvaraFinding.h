#pragma once
// Vendor findings of the Kelvara export: one table, column and value of the
// vendor database with its formatting flags, and the knowledge base's list
// of them.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;

class CqKelvaraFinding : public CObject {
    DECLARE_SERIAL(CqKelvaraFinding)
public:
    static constexpr uint32_t kVersion = 2;

    enum Flags : int32_t {
        flagCombined = 1,       // rows of one table and column join into one value
        flagAllowsRepeats = 2,  // every answer mapping to the finding writes it
        flagNoDashes = 4,       // "-" removed from values
        flagDigitsOnly = 8,     // "-", "(", ")", "." and " " removed, then cut to the maximum length
    };

    CqKelvaraFinding() = default;
    CqKelvaraFinding(const CqKelvaraFinding& other);
    ~CqKelvaraFinding() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqKelvaraFinding& operator=(const CqKelvaraFinding& other);

    void Clear();
    // Every member, the DHPI texts included.
    void CopyFrom(const CqKelvaraFinding& other);
    // The stored members; the DHPI texts are emptied.
    void Set(int32_t id, const std::string& table, const std::string& column, const std::string& value, int32_t nFlags,
             int32_t nMaxLength, const std::string& overflowText, const std::string& extraText);

    int32_t GetId() const { return m_lId; }
    const std::string& GetTableName() const { return m_strTableName; }
    const std::string& GetColumnName() const { return m_strColumnName; }
    const std::string& GetValue() const { return m_strValue; }
    int32_t GetFlags() const { return m_nFlags; }
    int32_t GetMaxLength() const { return m_nMaxLength; }
    const std::string& GetOverflowText() const { return m_strOverflowText; }
    const std::string& GetExtraText() const { return m_strExtraText; }
    const std::string& GetDhpiReason() const { return m_strDhpiReason; }
    const std::string& GetDhpiChiefComplaint() const { return m_strDhpiChiefComplaint; }
    void SetDhpiReason(const std::string& s) { m_strDhpiReason = s; }
    void SetDhpiChiefComplaint(const std::string& s) { m_strDhpiChiefComplaint = s; }

    // Table name, "|", column name.
    std::string GetKey() const { return m_strTableName + "|" + m_strColumnName; }
    bool IsCombined() const { return (m_nFlags & flagCombined) != 0; }
    bool AllowsRepeats() const { return (m_nFlags & flagAllowsRepeats) != 0; }
    bool WritesNoRow() const { return m_lId == 1; }
    bool HasCommands() const;
    // Both names equal, case ignored.
    bool Matches(const std::string& table, const std::string& column) const;

    // Stores the value through the flag and date-column formatting.
    void SetValue(const std::string& text);
    // soFar + ", " + value; when longer than the maximum length, the
    // overflow text or else the combination cut to that length. A maximum
    // of 0 or less (version-1 records) sets no limit.
    std::string CombineValue(const std::string& soFar) const;

private:
    int32_t m_lId = -1;
    std::string m_strTableName;
    std::string m_strColumnName;
    std::string m_strValue;
    int32_t m_nFlags = 0;
    int32_t m_nMaxLength = 0;
    std::string m_strOverflowText;
    std::string m_strExtraText;
    std::string m_strDhpiReason;          // never stored
    std::string m_strDhpiChiefComplaint;  // never stored
};

// Reading appends.
class CqKelvaraFindingPtrArray : public CqTermPtrArray<CqKelvaraFinding> {
    DECLARE_SERIAL(CqKelvaraFindingPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    // Copies nothing.
    virtual CqKelvaraFindingPtrArray& operator=(const CqKelvaraFindingPtrArray&) { return *this; }

    int32_t Add(CqKelvaraFinding* p) { return AddElement(p); }
    void RemoveAt(int32_t i) { RemoveElement(i); }
    // Deletes every element this array may own and empties it.
    void RemoveAll() { DeleteElements(); }

    // -1 when either name is empty or nothing matches.
    int32_t FindByTableAndColumn(const std::string& table, const std::string& column) const;

    void Serialize(CArchive& ar) override;
};
