#pragma once
// A directory path that can create itself: CreateAll makes every missing
// directory along the path, from the first level down to the last. Failures
// (a level that exists, a file in the way) are not reported; callers find
// out when they use the folder.
#include <string>

#include "platform/CObject.h"

class CxDir : public CObject {
    DECLARE_SERIAL(CxDir)
public:
    CxDir() = default;
    explicit CxDir(std::string path) : m_strPath(std::move(path)) {}
    CxDir(const CxDir&) = default;
    CxDir& operator=(const CxDir&) = default;

    const std::string& GetPath() const { return m_strPath; }
    void CreateAll() const;
    // Version 1 and the path; another version leaves the path as it was.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strPath;
};
