#pragma once
// One complaint of a screening: the question set it runs, that set's
// category, its name as the engine words it and the text the patient typed.
#include <string>

#include "platform/CObject.h"
#include "station/app/CxInterviewRecords.h"
#include "station/app/CxQCategory.h"

struct QComplaintInfo;

class CxComplaint : public CObject {
    DECLARE_SERIAL(CxComplaint)
public:
    static constexpr uint32_t kVersion = 2;
    CxComplaint() = default;
    CxComplaint(const CxComplaint&) = default;
    CxComplaint& operator=(const CxComplaint&) = default;
    void Set(const CxQSet& qset, const CxQCategory& category, const std::string& name, const std::string& text);
    CxQSet GetQSet() const { return m_qset; }
    const CxQCategory& GetQCategory() const { return m_qcategory; }
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    const std::string& GetText() const { return m_strText; }
    bool HasQCategory(const CxQCategory& category) const { return m_qcategory.GetID() == category.GetID(); }
    void ClearTexts();
    // The text goes to the engine; the name only when there is no text.
    void FillComplaintInfo(QComplaintInfo* pInfo) const;
    void Serialize(CArchive& ar) override;

private:
    CxQSet m_qset;
    CxQCategory m_qcategory;
    std::string m_strName;
    std::string m_strText;
};
