#pragma once
// One output location: the folder under which the station keeps its
// screening folder tree (or, for EMR reports, the folder they go into). It
// names, places, tests and lists screening files through the answers of the
// file kinds (extension and subfolder).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "platform/OleDateTime.h"

class CxCVLError;
class CxPatient;
class CxScreeningOutputFile;

class CxScreeningOutputFolder : public CObject {
    DECLARE_SERIAL(CxScreeningOutputFolder)
public:
    enum ListKind : int32_t {
        listOriginal = 0,
        listReviewed = 1,
        listPrinted = 2,
        listLocation = 3,
        listInProgress = 4,
        listDeidentified = 5,
        listLogged = 6
    };

    CxScreeningOutputFolder() { SetDefaults(); }
    CxScreeningOutputFolder(const CxScreeningOutputFolder&) = default;
    CxScreeningOutputFolder& operator=(const CxScreeningOutputFolder&) = default;

    void SetDefaults();
    void SetEMRFolder();
    const std::string& GetPath() const { return m_strPath; }
    // One trailing separator is dropped from a path longer than one character.
    void SetPath(const std::string& path);
    const std::string& GetSubfolder() const { return m_strSubfolder; }
    const std::string& GetQuote() const { return m_strQuote; }
    void SetQuote(const std::string& quote) { m_strQuote = quote; }
    void Serialize(CArchive& ar) override;

    // Names the file and proves it can be created here (creating the folder
    // chain when allowed); writes no content and never truncates a file of
    // that name. False with the file error in the record.
    bool SaveFile(CxScreeningOutputFile& file, bool bCreateFolders, CxCVLError& err) const;
    bool AssignFilename(CxScreeningOutputFile& file) const;
    std::string BuildFilePath(const CxScreeningOutputFile& file, const std::string& name) const;
    std::string GetFileFolder(const CxScreeningOutputFile& file) const;
    // q name q, blank, q birth date q, blank, q start time q; the name is cut
    // (on a character boundary) where the whole name with the file's
    // extension would be longer than the folder's file system takes.
    std::string DefaultFileName(const CxScreeningOutputFile& file) const;
    // A name made from patient text, safe in every naming scheme: without
    // separators, control characters and "..".
    static std::string MakeSafeNamePart(const std::string& name);
    // The same, also without the characters other file systems refuse.
    static std::string MakeSafeFileName(const std::string& name);
    // New file objects, owned by the caller, for the files of one kind.
    void ListFiles(int32_t kind, std::vector<std::unique_ptr<CxScreeningOutputFile>>& files) const;
    bool ParseFileName(const std::string& name, COleDateTime& time, CxPatient& patient, bool bParseRequired) const;
    bool TestAccess(CxCVLError& err) const;

private:
    // name + tail, the name cut so that it fits with the file's extension.
    std::string FitFileName(const CxScreeningOutputFile& file, const std::string& name, const std::string& tail) const;

    std::string m_strPath;
    std::string m_strSubfolder;
    std::string m_strQuote;
};
