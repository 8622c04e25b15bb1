#pragma once
// The form data (FDF 1.2) that fills a PDF form: one field per form field,
// in the order added, and the PDF form the data belongs to. Every text that
// lands in a PDF literal string (names, values, paths, appearance names) is
// escaped here, so no value can close its string and add keys of its own;
// values beyond ASCII are written as UTF-16BE text strings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CObject.h"

class CArchive;

class CqFDFFormField : public CObject {
    DECLARE_SERIAL(CqFDFFormField)
public:
    static constexpr uint32_t kVersion = 1;

    CqFDFFormField() = default;
    CqFDFFormField(std::string name, std::string value, bool bRichText = false)
        : m_strName(std::move(name)), m_strValue(std::move(value)), m_bRichText(bRichText)
    {
    }
    CqFDFFormField(const CqFDFFormField& other) = default;
    virtual CqFDFFormField& operator=(const CqFDFFormField& other);
    ~CqFDFFormField() override = default;

    // The field shows the named appearance (page template) of another PDF.
    void SetAppearance(const std::string& name, const std::string& pdfFile, const std::string& appearanceName);
    const std::string& GetName() const { return m_strName; }
    bool IsRichText() const { return m_bRichText; }
    // The value as stored, or (bAsFdf) the value entry of the field's FDF
    // dictionary: /RV for rich text (the stored value is the body's
    // content, already XML-escaped), /APRef for an appearance, else /V.
    std::string GetValueText(bool bAsFdf) const;
    void Clear();
    // Only the version: a field is never stored with its content.
    void Serialize(CArchive& ar) override;

    // The opening of every rich-text value: XML declaration and the body
    // start tag with its namespaces.
    static const char* const kRichTextPrefix;

private:
    std::string m_strName;
    std::string m_strValue;
    bool m_bRichText = false;
    bool m_bAppearance = false;
    std::string m_strAppearanceName;
};

class CqFDFFile : public CObject {
    DECLARE_SERIAL(CqFDFFile)
public:
    static constexpr uint32_t kVersion = 1;

    CqFDFFile() = default;
    CqFDFFile(const CqFDFFile& other) = default;
    virtual CqFDFFile& operator=(const CqFDFFile& other);
    ~CqFDFFile() override = default;

    void Clear();
    void AddField(const CqFDFFormField& field) { m_arrFields.push_back(field); }
    void AddFields(const std::vector<CqFDFFormField>& fields);
    const std::vector<CqFDFFormField>& GetFields() const { return m_arrFields; }
    void SetPDFFile(const std::string& path) { m_strPDFFile = path; }
    const std::string& GetPDFFile() const { return m_strPDFFile; }
    // The narrative lines the form writer put in; not part of the text.
    void SetReportLineCount(int32_t n) { m_nReportLines = n; }
    int32_t GetReportLineCount() const { return m_nReportLines; }
    // The whole FDF text, lines ended by LF alone.
    std::string GetText() const;
    // Only the version.
    void Serialize(CArchive& ar) override;

private:
    std::vector<CqFDFFormField> m_arrFields;
    std::string m_strPDFFile;
    int32_t m_nReportLines = 0;
};

// Narrative text made safe for a rich-text body: the XML entities for "&",
// "<", ">", "'" and '"'. The PDF string escape follows when the field is
// written.
std::string EscapeFDFText(std::string_view text);
