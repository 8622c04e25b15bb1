#pragma once
// The values of the three report settings dialogs ("Report File Type",
// "Filename Options", "Formatting") and how they map to and from the
// records they edit. The dialogs in station/qt show these forms.
#include <cstdint>
#include <string>
#include <vector>

#include "station/app/CxReportFileType.h"
#include "station/app/CxReportFilenameOptions.h"
#include "station/app/CxReportFormattingOptions.h"

class CxReportFileTypeForm {
public:
    struct Entry {
        std::string name;
        int32_t type;
    };
    static constexpr char kEmptyExtensionText[] = "Please enter a file extension.";
    static constexpr int32_t kMaxExtensionLength = 64;

    // bEMR: the general file types offered for a custom EMR type; else
    // the report types (with the partner form type while its forms exist).
    CxReportFileTypeForm(bool bEMR, bool bPartnerForms = false);
    const std::vector<Entry>& Entries() const { return m_entries; }

    // An EMR type that the list lacks gets an entry of its own, chosen,
    // after the listed ones; on the report list it leaves nothing chosen.
    void Load(const CxReportFileType& record);
    // Choosing an entry resets the extension to that type's default.
    void Choose(int32_t index);
    // Empty when the values can be stored.
    std::string Validate() const;
    // An unselected list keeps the record's type; the extension is stored.
    void Store(CxReportFileType& record) const;

    int32_t m_nSelected = -1;
    std::string m_strExtension;

private:
    bool m_bEMR;
    std::vector<Entry> m_entries;
    size_t m_nListed = 0;  // entries before the one Load may add
};

class CxReportFilenameForm {
public:
    // Naming choice: 0 standard name, 1 name and date of birth, 2 patient ID.
    int32_t m_nNaming = 0;
    // 0 require an ID, 1 use name and date of birth without one.
    int32_t m_nIDRequired = 0;
    // 0 make a unique name, 1 overwrite.
    int32_t m_nExists = 0;
    bool m_bDOS83 = false;

    void Load(const CxReportFilenameOptions& record);
    void Store(CxReportFilenameOptions& record) const;
    // The patient-ID controls unless the standard name is chosen.
    bool PatientIDControlsEnabled() const { return m_nNaming != 0; }
};

class CxReportFormattingForm {
public:
    using Getter = int32_t (CxReportFormattingOptions::*)() const;
    using Setter = void (CxReportFormattingOptions::*)(int32_t);
    struct Check {
        const char* name;   // object name of the check box
        const char* group;  // the group box it sits in
        const char* text;
        Getter get;
        Setter set;
    };
    enum CheckIndex {
        chkHPINegatives,
        chkHCFA,
        chkHPIPerComplaint,
        chkPastHistory,
        chkROS,
        chkRiskFactors,
        chkHealthRisk,
        chkHealthRiskFactors,
        chkNegativeRiskFactors,
        chkNotAskedRiskFactors,
        chkCarePlan,
        chkSkipped,
        chkQuestionsAnswers,
        chkICD9,
        chkDoubleSpace,
        chkUppercase,
        chkSignature,
        chkCompletedBy,
        kCheckCount
    };
    static const Check kChecks[kCheckCount];
    static constexpr char kNoRiskLevelText[] = "Please check at least one risk level to output.";
    static constexpr uint16_t kLanguages[2] = {1033, 2057};

    bool m_checks[kCheckCount] = {};
    int32_t m_nTerminology = 0;  // 0 doctor, 1 patient, 2 abbreviated doctor text
    bool m_bScalePositive = false;
    bool m_bScaleNegative = false;
    int32_t m_nScaleChart = 1;  // 0..4
    bool m_bRiskHigh = false, m_bRiskAverage = false, m_bRiskLow = false;
    std::string m_strSeparator;
    int32_t m_nVersion = 1;    // 1 or 2
    int32_t m_nLanguage = -1;  // index into kLanguages, -1 none
    std::string m_strDebug;

    void Load(const CxReportFormattingOptions& record);
    std::string Validate() const;
    void Store(CxReportFormattingOptions& record) const;
    // The risk factor boxes follow "Include health risk assessments".
    bool RiskControlsEnabled() const { return m_checks[chkHealthRisk]; }
    bool RiskFactorDetailEnabled() const { return m_checks[chkHealthRisk] && m_checks[chkHealthRiskFactors]; }
    int32_t RiskLevelCode() const;
};
