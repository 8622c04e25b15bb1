#pragma once
// One line of a report narrative with its formatting, as the PDF form
// report lays its narrative out: the text, an indent level, a style type
// that selects the line's HTML style attribute, and a mark for the
// paginator.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CArchive;

class CqFormattedReportItem : public CObject {
    DECLARE_SERIAL(CqFormattedReportItem)
public:
    static constexpr uint32_t kVersion = 1;

    CqFormattedReportItem() = default;
    CqFormattedReportItem(const CqFormattedReportItem& other) = default;
    virtual CqFormattedReportItem& operator=(const CqFormattedReportItem& other);
    ~CqFormattedReportItem() override = default;

    void Reset();
    void SetText(const std::string& text) { m_strText = text; }
    std::string GetText() const { return m_strText; }
    void SetLevel(int32_t nLevel) { m_nLevel = nLevel; }
    int32_t GetLevel() const { return m_nLevel; }
    void SetType(int32_t nType) { m_nType = nType; }
    int32_t GetType() const { return m_nType; }
    void SetFlag(bool bFlag) { m_bFlag = bFlag; }
    bool GetFlag() const { return m_bFlag; }

    // The style attribute of the style type with its leading blank; empty
    // for the types without one and any number outside 1 to 28.
    std::string GetStyleAttribute() const;

    // Only the version: the line is never stored with its content.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strText;
    int32_t m_nLevel = 0;
    int32_t m_nType = 0;
    bool m_bFlag = false;
};
