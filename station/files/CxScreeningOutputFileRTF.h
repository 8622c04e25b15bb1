#pragma once
// The station's own narrative RTF report of a screening from the data the
// older screening files carry: date and practice, historian, a chief
// complaint paragraph in sentences, one heading per question category with
// what the patient reported or denied, scales, skipped questions and
// ICD-9-CM codes. It needs no engine session.
#include <cstdint>
#include <string>
#include <vector>

#include "station/app/CxScreeningOutputFileText.h"

class CxScreeningOutputFileRTF : public CxScreeningOutputFileText {
    DECLARE_SERIAL(CxScreeningOutputFileRTF)
public:
    static constexpr int32_t kChiefComplaintCategory = 65;
    static constexpr int32_t kWhenCategory = 8;

    struct CategoryRow {
        std::string strTitle;
        uint32_t nLevel = 0;
        std::string strPositive, strDenied, strReported;
    };

    CxScreeningOutputFileRTF() = default;
    bool Write(CxCVLError& err) override;
    void Serialize(CArchive& ar) override;

    std::string BuildDocument() const;
    void BuildCategorySentences(std::vector<CategoryRow>& rows, std::vector<std::string>& skipped,
                                std::vector<std::string>& icd) const;
    // The "Historian" property's value (bValue) or its third text.
    std::string GetHistorian(bool bValue) const;
    std::string GetSubjectText(bool bPossessive, bool bCapitalised) const;
    // "23 month old", "45 year old"; empty when a date is missing or the
    // screening comes before the birth.
    static std::string GetAgeText(const COleDateTime& dateOfBirth, const COleDateTime& screening);
    static void RemoveDuplicateLines(std::vector<std::string>& lines);
};
