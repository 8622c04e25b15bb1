#pragma once
// The station's error record: an engine error code or a file exception,
// turned into a text of the station's own string table, with an optional
// context sentence before it and a number after it. Operations fill it and
// return false; the caller shows it once.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/CObject.h"
#include "platform/Exceptions.h"

class CxCVLError : public CObject {
    DECLARE_DYNAMIC(CxCVLError)
public:
    enum Kind { kindNone = 0, kindEngine = 1, kindFile = 2 };

    CxCVLError() = default;
    CxCVLError(const CxCVLError&) = default;
    CxCVLError& operator=(const CxCVLError&) = default;

    void Reset();
    bool IsSet() const { return m_nKind != kindNone; }
    bool IsBadPath() const { return m_nKind == kindFile && m_fileException.m_cause == CFileException::badPath; }
    int GetKind() const { return m_nKind; }

    void SetEngineError(const int32_t* pErc);
    void SetEngineError(int32_t erc) { SetEngineError(&erc); }
    // The engine's code with a reason the station knows better.
    void SetEngineError(int32_t erc, const std::string& reason);
    void SetFileException(const CFileException& e);
    void SetContext(const std::string& context) { m_strContext = context; }
    void SetNumber(int32_t n);
    // After the engine refused to write a report file: when the file's
    // folder cannot be written, the error says where and why ("The report
    // file could not be written in <folder>: <reason>.") and the result is
    // true; otherwise the error stays as it is.
    bool SetReportFolderError(const std::string& filePath);

    int32_t GetEngineError() const { return m_lEngineError; }
    const CFileException& GetFileException() const { return m_fileException; }
    const std::string& GetMessage() const { return m_strMessage; }
    std::string GetFullText() const;
    // Of a file error: the folder of the file it names and the system's
    // reason ("Read-only file system"); of any other error no folder, and
    // its message as the reason.
    std::string GetFolder() const;
    std::string GetReason() const;

    // Shows the full text through the given message box when set.
    void ShowMessage(const std::function<void(const std::string&)>& messageBox) const;

    // The station's texts for an engine code and for a file cause.
    static std::string EngineErrorText(int32_t erc);
    static std::string FileCauseText(int cause);

private:
    int m_nKind = kindNone;
    int32_t m_lEngineError = 0;
    CFileException m_fileException{CFileException::none, 0};
    std::string m_strMessage;
    std::string m_strContext;
    int32_t m_lNumber = 0;
    std::string m_strNumber;
};
