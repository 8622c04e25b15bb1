/*
 * Moves the integration's settings between m_options and the dialog fields. Open reads the
 * registration folder and the first two EMR output folders into the fields, creating each folder
 * it takes, and clears both password fields. Validate checks the fields in a fixed order and
 * reports only the first failure, with the field to focus. Ok runs Validate and writes the fields
 * back only when it passes. ApplyPreset rewrites a fixed set of station, naming and formatting
 * options on whatever options it is given.
 */
#include "station/admin/CxKelvaraSettings.h"

#include <vector>

#include "common/CxDir.h"
#include "platform/StringUtil.h"
#include "station/admin/CxPatientLoginOptions.h"
#include "station/app/CxPasswordRules.h"

void CxKelvaraSettings::Open()
{
    m_strRegistrationFolder = m_options.GetLoginAuthorizeHL7Folder();
    if (m_strRegistrationFolder.empty()) {
        // With no folder stored, the default folder is used and created; the option itself stays
        // empty until Ok writes the field back.
        m_strRegistrationFolder = CxPatientLoginOptions::DefaultFolder().string();
        CxDir(m_strRegistrationFolder).CreateAll();
    }
    std::vector<CxScreeningOutputFolder> folders;
    m_options.GetReportEMROutputFolders(folders);
    // Folder 0 feeds the HL-7 field and folder 1 the CDA field; with only one folder stored, the
    // CDA field keeps its previous value (empty on a fresh object), and Validate then refuses it.
    if (!folders.empty()) {
        m_strHL7Folder = folders[0].GetPath();
        CxDir(m_strHL7Folder).CreateAll();
    }
    if (folders.size() >= 2) {
        m_strCDAFolder = folders[1].GetPath();
        CxDir(m_strCDAFolder).CreateAll();
    }
    // Both fields start empty so the stored hash never shows; left empty, they keep the stored
    // password when Ok runs.
    m_strPassword.clear();
    m_strConfirmPassword.clear();
}

std::string CxKelvaraSettings::Validate(Field* pField) const
{
    // Sets the focus field only when the caller asked for one, and turns the fixed text into the
    // returned message.
    auto fail = [pField](Field field, const char* text) {
        if (pField != nullptr)
            *pField = field;
        return std::string(text);
    };
    // A mismatch is reported before the password rules, and both before any folder, so the user
    // fixes one field at a time.
    if (!PasswordsMatch())
        return fail(Field::Password, kMismatchText);
    // The prompt of the guarded commands must take the password later.
    if (std::string rule = CxPasswordRules::Check(CxPasswordKind::Application, m_strPassword); !rule.empty()) {
        if (pField != nullptr)
            *pField = Field::Password;
        return rule;
    }
    // Trim makes a folder of only spaces count as empty; Ok still stores the untrimmed value.
    if (vexa::Trim(m_strRegistrationFolder).empty())
        return fail(Field::Registration, kEmptyRegistrationText);
    if (vexa::Trim(m_strHL7Folder).empty())
        return fail(Field::HL7, kEmptyHL7Text);
    if (vexa::Trim(m_strCDAFolder).empty())
        return fail(Field::CDA, kEmptyCDAText);
    // A guard the preset (or the options) switched on needs a password.
    const bool bGuard = m_options.GetPasswordToChangeOptions() || m_options.GetPasswordToExit() ||
                        m_options.GetPasswordToExitScreeningWizard() || m_options.GetPasswordToViewOutput();
    // An empty password passes here only when one is already stored, because Ok then keeps the
    // stored one.
    if (bGuard && m_strPassword.empty() && !m_options.HasApplicationPassword())
        return fail(Field::Password, kNoPasswordText);
    // Clears the focus field on success so a caller never reuses a stale field from an earlier
    // failure.
    if (pField != nullptr)
        *pField = Field::None;
    return {};
}

bool CxKelvaraSettings::Ok(std::string* pMessage, Field* pField)
{
    const std::string message = Validate(pField);
    if (pMessage != nullptr)
        *pMessage = message;
    if (!message.empty())
        return false;
    // Saving sets the login option to 1 whatever the options held before.
    m_options.SetLoginAuthorizeOption(1);
    m_options.SetLoginAuthorizeHL7Folder(m_strRegistrationFolder);
    std::vector<CxScreeningOutputFolder> folders;
    m_options.GetReportEMROutputFolders(folders);
    // resize keeps the other settings of the first two stored folders, adds default ones when
    // fewer exist and drops any after the second.
    folders.resize(2);
    folders[0].SetPath(m_strHL7Folder);
    folders[1].SetPath(m_strCDAFolder);
    m_options.SetReportEMROutputFolders(folders);
    // Empty means keep the stored password; Validate has already checked that both fields match.
    if (!m_strPassword.empty())
        m_options.SetApplicationPassword(m_strPassword);
    return true;
}

std::string CxKelvaraSettings::CreateFolder(const std::string& folder)
{
    // CreateAll's own result is not used; the folder test alone decides the text the caller sees.
    CxDir(folder).CreateAll();
    return CxPatientLoginOptions::TestFolder(folder);
}

void CxKelvaraSettings::ApplyPreset(CxOptions& o)
{
    o.SetAllowAdditionalComplaints(false);
    o.SetAllowReviewAnswers(false);
    o.SetAnswerButtonLabelType(0);
    o.SetAutoCreateReportPreviewFile(false);
    o.SetAutoPrintScreening(false);
    o.SetAutoRestartScreening(true);
    o.SetDefaultComplaint(std::string());
    o.SetDOBEntryOrder(0);
    o.SetEMROutputOn(true);
    o.SetInitialComplaintOption(0);
    o.SetLoginAuthorizeOption(1);
    o.SetLoginAuthorizePassword(std::string());
    o.SetPasswordToChangeOptions(true);
    o.SetPasswordToExit(true);
    o.SetPasswordToExitScreeningWizard(true);
    o.SetPasswordToViewOutput(true);

    // Naming and file type are read, changed and set back whole, so their other fields keep their
    // values.
    CxReportFilenameOptions naming = o.GetReportEMRFilenameOptions();
    naming.SetDOS83Filename(false);
    naming.SetFilenameExists(0);
    naming.SetPatientIDRequired(0);
    naming.SetFilenameType(0);
    o.SetReportEMRFilenameOptions(naming);
    CxReportFileType type = o.GetReportEMRFileType();
    type.SetFileExt("hl7");
    type.SetFileType(43);
    o.SetReportEMRFileType(type);

    // Takes the formatting by value and returns the changed copy; the EMR and preview formatting
    // get the same values except the scale chart, 1 for EMR and 0 for preview.
    auto format = [](CxReportFormattingOptions f, int32_t nScaleChart) {
        f.SetCarePlanItemsOutputOption(0);
        f.SetDoubleSpaceHeadingsOutputOption(1);
        f.SetHCFAHPISymptomElementOutputOption(1);
        f.SetHealthRiskOutputOption(0);
        f.SetHPIOutputOption(1);
        f.SetHPISectionPerComplaintOutputOption(1);
        f.SetICD9CMOutputOption(0);
        f.SetNegativeRiskFactorOutputOption(1);
        f.SetNotAskedRiskFactorOutputOption(1);
        f.SetPastHistoryOutputOption(1);
        f.SetPatientSignatureOutputOption(0);
        f.SetHealthRiskFactorsOutputOption(1);
        f.SetRiskFactorsOutputOption(1);
        f.SetRiskLevelOutputOption(6);
        f.SetROSOutputOption(1);
        f.SetScaleChart(nScaleChart);
        f.SetScaleQuestions(3);
        f.SetSkippedQuestionsOutputOption(1);
        f.SetTerminologyOutputOption(0);
        f.SetUppercaseHeadingsOutputOption(0);
        return f;
    };
    o.SetReportEMRFormatting(format(o.GetReportEMRFormatting(), 1));
    o.SetReportPreviewFormatting(format(o.GetReportPreviewFormatting(), 0));

    o.SetRunMaximizedOnly(true);
    o.SetScreeningCompleteMessage("Please have a seat and we will be with you shortly.");
    o.SetScreeningIdleTimeout(5);
    o.SetSkipQuestions(1);
    o.SetSSNRequired(0);
    o.SetSSNVisible(0);
}
