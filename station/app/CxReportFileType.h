#pragma once
// A report file type kept in one section of the options file: the type
// number (which selects the display name, the default extension and the
// output type the engine is asked for) and the file extension.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"

namespace vexa {
class IniFile;
}

class CxReportFileType : public CObject {
    DECLARE_SERIAL(CxReportFileType)
public:
    CxReportFileType() = default;
    CxReportFileType(const CxReportFileType&) = default;
    CxReportFileType& operator=(const CxReportFileType&) = default;

    const std::string& GetFileExt() const { return m_strFileExt; }
    // One leading "." is dropped.
    void SetFileExt(const std::string& ext);
    int32_t GetFileType() const { return m_nFileType; }
    // -1..80 and 10000..10005 are kept; anything else gives 0.
    void SetFileType(int32_t n);
    void SetSection(const std::string& section) { m_strSection = section; }
    const std::string& GetSection() const { return m_strSection; }

    // Nothing happens while the section name is empty.
    void LoadFromIni(const vexa::IniFile& ini);
    void SaveToIni(vexa::IniFile& ini) const;
    void Serialize(CArchive& ar) override;

    // The display name of a type number, or with bExtension its default
    // extension; empty for numbers without an entry.
    static std::string GetFileTypeText(int32_t n, bool bExtension);
    // The value of the output-type report tag; "rtf" for numbers without an
    // output type of their own (composite types included).
    static std::string GetOutputType(int32_t n);
    static bool IsComposite(int32_t n);
    // True when the number has an output type of its own (not "rtf" for
    // want of one); composite types are made of such types.
    static bool HasOutputType(int32_t n);
    // Every type number the station offers, in the table's order.
    static std::vector<int32_t> GetFileTypes();

private:
    std::string m_strFileExt = "wri";
    int32_t m_nFileType = 0;
    std::string m_strSection;
};
