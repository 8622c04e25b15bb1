#pragma once
// The forms settings FORMS.INI in the forms folder (CqFormsFolder.h):
// which form templates a speciality uses, which forms and brands a medical
// condition asks for, the default form and each brand's ad file. Read
// afresh at every call, never written; a missing file, section or key
// reads as empty.
//
//   [General]                DefaultForm
//   [Form-<name>]            Filename (relative to the forms folder)
//   [Speciality-<name>]      UsesForm1, UsesForm2, ... (to the first empty)
//   [Condition-<name>]       OutputToForm1..., BrandName1..., RestartRotation=day
//   [BrandName-<brand>]      AdFile (relative to the forms folder)
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CObject.h"

class CArchive;

class CqFormSettings : public CObject {
    DECLARE_SERIAL(CqFormSettings)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kFileName = "FORMS.INI";

    CqFormSettings() { InitPath(); }
    // For tests and hosts that keep their forms elsewhere.
    explicit CqFormSettings(const std::filesystem::path& folder);
    CqFormSettings(const CqFormSettings& other) : CObject(), m_path(other.m_path) {}
    virtual CqFormSettings& operator=(const CqFormSettings& other);

    const std::filesystem::path& GetPath() const { return m_path; }
    std::filesystem::path GetFolder() const { return m_path.parent_path(); }

    std::string GetDefaultForm() const;
    // The forms folder joined with [Form-<name>] Filename; the folder alone
    // (with its separator) when the value is empty.
    void GetFormFilename(const std::string& form, std::string& path) const;
    void GetFormsForSpeciality(const std::string& speciality, std::vector<std::string>& forms) const;
    void GetOutputFormsForCondition(const std::string& condition, std::vector<std::string>& forms) const;
    // An empty condition leaves the list as it was.
    void GetBrandsForCondition(const std::string& condition, std::vector<std::string>& brands) const;
    // The text of the brand's ad file; empty when the brand, the key or the
    // file is missing.
    void GetAdFile(const std::string& brand, std::string& text) const;
    bool IsDailyRotation(const std::string& condition) const;
    // The speciality's forms, in its order, that one of the conditions asks
    // for (OutputToForm); with bEachOnce a form named twice for the
    // speciality is taken once.
    void ChooseForms(const std::string& speciality, const std::vector<std::string>& conditions, bool bEachOnce,
                     std::vector<std::string>& forms) const;

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    void InitPath();
    std::string ReadValue(const std::string& section, const std::string& key, size_t maxBytes) const;
    void ReadNumberedList(const std::string& section, const char* keyFormat, std::vector<std::string>& out) const;
    std::string ResolveRelative(const std::string& value) const;

    std::filesystem::path m_path;
};
