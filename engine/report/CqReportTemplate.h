#pragma once
// Everything that decides how one report is written, apart from the
// interview data: the template text with its tags (CqReportTemplateText)
// and one map from key to value holding the report parameters
// (VEXA_PARAM_) and the format codes (VEXA_FMT_) of the chosen output type
// (CqReportTemplateValues). The template reads the tags of its text into
// its map and answers the lookups by key and by level; the two parts own
// their state.
//
// The output-format classes derive from this class; each knows the codes of
// its output type. The template takes the class from the output type's
// descriptor (report/CqReportRouting.h), which the layer above registers,
// so this layer needs no knowledge of the format layer.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/CMapStringToString.h"
#include "platform/CObject.h"
#include "report/CqReportTemplateText.h"
#include "report/CqReportTemplateValues.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqReportTemplate : public CObject {
    DECLARE_SERIAL(CqReportTemplate)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kCertification = "I certify this to be the results of my interview.";

    using Escaping = CqReportTemplateValues::Escaping;

    CqReportTemplate();
    CqReportTemplate(const CqReportTemplate& other);
    ~CqReportTemplate() override;

    virtual CqReportTemplate& operator=(const CqReportTemplate& other);
    // Output formats that keep their own table in their own map.
    virtual void LoadFormatCodes() {}
    // Writes the output type's VEXA_FMT_ codes into the map.
    virtual void FillFormatCodes(CMapStringToString&) {}
    // The 64 parameter defaults and the 285 format codes that have one.
    virtual void SetDefaults();
    // The escaping of the output format class; none for the base.
    virtual Escaping GetDataEscaping() const { return Escaping::None; }

    void Init();
    void Copy(const CqReportTemplate& other);

    void SetText(const std::string& text) { m_text.Set(text); }
    const std::string& GetText() const { return m_text.Get(); }
    const std::string& GetCallerText() const { return m_text.CallerText(); }
    // The report kind; only the caller's record sets it (SetFromApi).
    int32_t GetKind() const { return m_nKind; }
    const std::string& GetCertification() const { return m_strCertification; }
    // The parameters and format codes by key, and the data escaping.
    const CqReportTemplateValues& Values() const { return m_values; }
    CqReportTemplateValues& Values() { return m_values; }

    // The key's value; empty when the map has no such key. Valid until the
    // template changes.
    const std::string& GetValue(std::string_view key) const { return m_values.Get(key); }

    // Reads the first tag of the key out of the text into the map (a line
    // feed right after the tag goes with it). False for no tag or an
    // unclosed one; nothing changes then.
    bool ReadParam(std::string_view key);
    // Output type first, then every key the map holds at that point.
    void ParseParams();
    void ApplyOutputFileType();
    // The value of the first output-type tag of the text, not removed.
    std::string GetOutputFileTypeFromText() const;
    bool IsKind9Or10() const { return m_nKind == 9 || m_nKind == 10; }
    bool IsKind10() const { return m_nKind == 10; }
    // A separator holding "|", "/" or "\" becomes ", ".
    void NormalizeCodeSeparator();
    void CopyParams(const CqReportTemplate& source);

    // 198 null, 199 size, 200 not accessible (never raised here).
    [[nodiscard]] static bool ValidateApiRecord(const QReportTemplateInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool SetFromApi(const QReportTemplateInfo* pInfo, CqStatus& status);

    // Level lookups. The prefix and code-narrative begin codes take the
    // name (and number) in place of their "%s" (and "%d") as plain text:
    // a code is never a printf format, every other "%" stays as it is.
    std::string GetHeadingBegin(int level) const;
    std::string GetHeadingEnd(int level) const;
    std::string GetParagraphBegin(int level, bool bPositive) const;
    std::string GetParagraphEnd(int level, bool bPositive) const;
    std::string GetPrefixBegin(int level, bool bPositive, const std::string& name) const;
    std::string GetPrefixEnd(int level, bool bPositive) const;
    std::string GetFindingsBegin(int level, bool bPositive) const;
    std::string GetFindingsEnd(int level, bool bPositive) const;
    std::string GetCodeNarrBegin(int level, bool bPositive, const std::string& name, int32_t number) const;
    std::string GetCodeNarrEnd(int level, bool bPositive) const;

    // Version 1 and the text; another stored version reads nothing more.
    void Serialize(CArchive& ar) override;

private:
    CqReportTemplateText m_text;
    CqReportTemplateValues m_values;
    int32_t m_nKind = 0;
    std::string m_strCertification;
};

// Replaces the first "%s" of a code by the text and, when given, the first
// "%d" after it by the number; every other character is kept.
std::string FillCodePlaceholders(std::string_view code, std::string_view text, const int32_t* pNumber = nullptr);
