#pragma once
// Reads and writes the interview template files: the folder "Templates"
// beside the program with "My Templates" below it, whose index.txt lists the
// templates in order with their enabled flags. Keeps nothing between calls.
//
// File names are stored as the index has always held them: a user template
// by its bare file name, a system template by a path below the templates
// folder written with backslashes ("\Cardiology\Chest pain.txt"). They turn
// into paths only here, one checked component at a time, and every
// component is matched without regard to case.
#include <filesystem>
#include <string>
#include <vector>

#include "station/app/CxInterviewTemplate.h"

class CxSpecialtyInterview;
class CxVexaSession;

class CxInterviewTemplateManager {
public:
    using List = std::vector<CxInterviewTemplate>;

    // Empty: the folder of the program file.
    explicit CxInterviewTemplateManager(std::filesystem::path programFolder = {});

    static constexpr const char* kDateFormat = "%m/%d/%Y %H:%M:%S";
    static std::string FormatDate(const COleDateTime& dt);
    // Exactly the form FormatDate writes; false for anything else.
    static bool ParseDate(const std::string& text, COleDateTime& dt);

    void ReadTemplates(List& list) const;
    void ReadIndex(List& list) const;
    void AddUnlistedFiles(List& list) const;
    void LoadTemplates(List& list) const;
    bool ReadTemplate(CxInterviewTemplate& t) const;
    // Gives the template a file name when it has none and stamps it; false
    // when the file could not be written (an existing file is left whole).
    bool WriteTemplate(CxInterviewTemplate& t) const;
    bool WriteIndex(const List& list) const;

    // A new user template. False with the text to show when refused or when
    // nothing could be written; on false nothing on disk has changed.
    bool AddTemplate(CxInterviewTemplate& t, std::string& error) const;
    // Saves an edited template over the one it was read as: the new file is
    // written first, then the index, and only then the old file goes. On
    // false (text to show) the old template is still there as it was.
    bool ReplaceTemplate(const CxInterviewTemplate& old, CxInterviewTemplate& t, std::string& error) const;
    // A system template saved in place under its (possibly new) name, in
    // the folder of the one it was read as; same order and checks.
    bool SaveSystemTemplate(const CxInterviewTemplate& old, CxInterviewTemplate& t, std::string& error) const;
    // Removes the index entry; a user template's file goes too.
    bool DeleteTemplate(const CxInterviewTemplate& t, std::string& error) const;
    void DeleteTemplateFile(const CxInterviewTemplate& t) const;
    bool HasUserTemplateNamed(const std::string& name, CxInterviewTemplate* pFound = nullptr) const;
    // The built-in template's name made free among the user templates:
    // "Back pain", else "Back pain(1)", "Back pain(2)", ...
    std::string FreeUserTemplateName(const std::string& name) const;

    static int FindByName(const List& list, const std::string& name);
    static int FindByFileName(const List& list, const std::string& fileName);
    static bool IsUserTemplate(const CxInterviewTemplate& t);
    static bool IsSystemTemplate(const CxInterviewTemplate& t) { return !IsUserTemplate(t); }
    // "\My Templates" for a user template, else the folder part of the name.
    static std::string GetTemplateLocation(const CxInterviewTemplate& t);
    static std::string MakeFileName(const std::string& name);
    // Empty when the name may be a template's name; else the text to show.
    static std::string CheckName(const std::string& name);

    std::filesystem::path GetTemplatesFolder() const;
    std::filesystem::path GetUserFolder() const;
    std::filesystem::path GetIndexPath() const;
    // Empty when the file name would leave the templates tree.
    std::filesystem::path GetTemplatePath(const CxInterviewTemplate& t) const;

    static CxInterviewTemplate FromSpecialtyInterview(const CxSpecialtyInterview& interview);
    // The speciality's interviews as templates (failures leave it short).
    static void GetBuiltInTemplates(CxVexaSession& session, const std::string& specialty, List& list);

private:
    // Writes `t` under the file name as the successor of pOld (or as a new
    // template) after the name checks: file, then index, then the old file
    // when bRemoveOldFile.
    bool WriteNew(const CxInterviewTemplate* pOld, bool bRemoveOldFile, const std::string& fileName,
                  CxInterviewTemplate& t, std::string& error) const;

    std::filesystem::path m_programFolder;
};
