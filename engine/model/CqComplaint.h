#pragma once
// One reason for the visit within an interview: what the patient typed,
// what was chosen, the question set it starts, its report category and
// codes, and the title reports list it under.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMediNotesCode.h"
#include "model/CqQSetCategory.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqComplaint : public CObject {
    DECLARE_SERIAL(CqComplaint)
public:
    static constexpr uint32_t kVersion = 4;
    // The longest text taken from each field of the exported record.
    static constexpr size_t kMaxInfoText = sizeof(QComplaintInfo::szText) - 1;

    CqComplaint();
    CqComplaint(const CqComplaint& other);
    virtual CqComplaint& operator=(const CqComplaint& other);
    ~CqComplaint() override = default;

    void Clear();
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    CqQSetCategory GetQSetCategory() const { return m_category; }
    void SetQSetCategory(const CqQSetCategory& category) { m_category = category; }
    std::string GetText() const { return m_strText; }
    std::string GetName() const { return m_strName; }
    void SetName(const std::string& s) { m_strName = s; }
    std::string GetReportName() const { return m_strReportName; }
    void SetReportName(const std::string& s) { m_strReportName = s; }
    CqA4ComplaintCode GetA4ComplaintCode() const { return m_a4Code; }
    void SetA4ComplaintCode(const CqA4ComplaintCode& code) { m_a4Code = code; }
    CqMediNotesCode GetMediNotesCode() const { return m_mediNotesCode; }
    void SetMediNotesCode(const CqMediNotesCode& code) { m_mediNotesCode = code; }

    // Reads id, text and name; never writes into the caller's record.
    bool FromInfo(const QComplaintInfo* pInfo, CqStatus& status);

    // Writes schema 4; reads schemas 1 to 4, any other fails the read.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id;
    CqQSetCategory m_category;
    std::string m_strText;
    std::string m_strName;
    CqA4ComplaintCode m_a4Code;
    CqMediNotesCode m_mediNotesCode;
    std::string m_strReportName;
};
