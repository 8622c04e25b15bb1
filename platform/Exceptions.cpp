#include "Exceptions.h"
CException::~CException() = default;
const char* CException::what() const noexcept { return m_strWhat.c_str(); }
CArchiveException::CArchiveException(int cause, std::string fileName) : m_cause(cause), m_strFileName(std::move(fileName)) {}
const char* CArchiveException::CauseName(int) { return "unknown"; }
CFileException::CFileException(int cause, int32_t lOsError, std::string fileName) : m_cause(cause), m_lOsError(lOsError), m_strFileName(std::move(fileName)) {}
const char* CFileException::CauseName(int) { return "unknown"; }
int CFileException::OsErrorToException(int) { return genericException; }
void CFileException::ThrowOsError(int e, const std::string& f) { throw CFileException(OsErrorToException(e), e, f); }
