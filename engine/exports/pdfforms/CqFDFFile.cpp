/*
 * Builds the FDF text that fills a PDF form. Each CqFDFFormField renders its own value entry
 * through GetValueText: rich text, an appearance reference or a plain value. CqFDFFile::GetText
 * puts every field, with its escaped name, into one Fields array and then adds the target PDF
 * path. Serialize on both classes writes or reads only the class version, so loading leaves an
 * object's content as it was.
 */
#include "exports/pdfforms/CqFDFFile.h"

#include "common/TextEscape.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqFDFFormField, CObject, CqFDFFormField::kVersion)
IMPLEMENT_SERIAL(CqFDFFile, CObject, CqFDFFile::kVersion)

namespace {

// Stores the version; on load the number read is discarded unchecked, so archives of any version
// load alike.
void SerializeFDFVersion(CArchive& ar, uint32_t nVersion)
{
    if (ar.IsStoring()) {
        ar << nVersion;
    } else {
        uint32_t nRead = 0;
        ar >> nRead;
    }
}

// A value as a PDF text string, delimiters included: ASCII as a literal
// string, anything beyond ASCII as UTF-16BE after a byte-order mark (a
// reader takes other bytes as PDFDocEncoding and would show UTF-8 as other
// letters). The UTF-16 bytes are written as a hex string, so the document
// holds no NUL byte and reads whole as a C text.
std::string PdfTextString(const std::string& text)
{
    // Empty text counts as ASCII and becomes "()". On the hex path each UTF-16 unit gives four hex
    // digits, high nibble first, so U+00E9 gives "<FEFF00E9>".
    bool bAscii = true;
    for (char ch : text)
        bAscii = bAscii && static_cast<unsigned char>(ch) < 0x80;
    if (bAscii)
        return "(" + vexa::EscapePdfString(text) + ")";
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "<FEFF";
    for (char16_t unit : vexa::Utf8ToUtf16(text))
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(unit >> shift) & 0xF];
    return out + ">";
}

}  // namespace

const char* const CqFDFFormField::kRichTextPrefix =
    "<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\" "
    "xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\" xfa:contentType=\"text/html\" "
    "xfa:APIVersion=\"Acrobat:6.0.0\" xfa:spec=\"2.0.2\">";

CqFDFFormField& CqFDFFormField::operator=(const CqFDFFormField& other)
{
    if (this != &other) {
        m_strName = other.m_strName;
        m_strValue = other.m_strValue;
        m_bRichText = other.m_bRichText;
        m_bAppearance = other.m_bAppearance;
        m_strAppearanceName = other.m_strAppearanceName;
    }
    return *this;
}

void CqFDFFormField::SetAppearance(const std::string& name, const std::string& pdfFile,
                                   const std::string& appearanceName)
{
    m_strName = name;
    m_strValue = pdfFile;
    m_strAppearanceName = appearanceName;
    m_bAppearance = true;
}

// The checks run in this order, so a field marked rich text stays rich text even after
// SetAppearance, which leaves that flag as it was.
std::string CqFDFFormField::GetValueText(bool bAsFdf) const
{
    if (!bAsFdf)
        return m_strValue;
    if (m_bRichText)
        return "/RV " + PdfTextString(kRichTextPrefix + m_strValue + "</body>");
    if (m_bAppearance)
        return "/APRef << /N << /F (" + vexa::EscapePdfString(m_strValue) + ")/Name (" +
               vexa::EscapePdfString(m_strAppearanceName) + ") >> >>";
    return "/V " + PdfTextString(m_strValue);
}

void CqFDFFormField::Clear()
{
    m_strName.clear();
    m_strValue.clear();
    m_strAppearanceName.clear();
    m_bRichText = false;
    m_bAppearance = false;
}

void CqFDFFormField::Serialize(CArchive& ar)
{
    SerializeFDFVersion(ar, kVersion);
}

CqFDFFile& CqFDFFile::operator=(const CqFDFFile& other)
{
    if (this != &other) {
        m_arrFields = other.m_arrFields;
        m_strPDFFile = other.m_strPDFFile;
        m_nReportLines = other.m_nReportLines;
    }
    return *this;
}

void CqFDFFile::Clear()
{
    m_arrFields.clear();
    m_strPDFFile.clear();
    m_nReportLines = 0;
}

// Appends after the fields already present and keeps their order; fields with the same name stay
// separate entries.
void CqFDFFile::AddFields(const std::vector<CqFDFFormField>& fields)
{
    m_arrFields.insert(m_arrFields.end(), fields.begin(), fields.end());
}

// An empty field list still writes the Fields array, as "[" followed by "\n]". Every field entry
// ends with /ClrF 2 and /SetFf 1, the FDF keys that clear the widget's Hidden annotation flag and
// set the field's ReadOnly flag.
std::string CqFDFFile::GetText() const
{
    std::string text = "%FDF-1.2\n1 0 obj\n<<\n/FDF \n<< ";
    text += "\n/Fields \n[";
    for (const CqFDFFormField& field : m_arrFields) {
        text += "\n<< /T (";
        text += vexa::EscapePdfString(field.GetName());
        text += ")";
        text += field.GetValueText(true);
        text += "/ClrF 2 /SetFf 1>>";
    }
    text += "\n]";
    // The string escape doubles every backslash of a Windows-style path.
    text += "\n/F (" + vexa::EscapePdfString(m_strPDFFile) + ")/Target(reportframe)";
    text += "\n>>\n>>\nendobj\ntrailer\n<</Root 1 0 R>>\n%%EOF";
    return text;
}

void CqFDFFile::Serialize(CArchive& ar)
{
    SerializeFDFVersion(ar, kVersion);
}

std::string EscapeFDFText(std::string_view text)
{
    return vexa::EscapeHtml(text, true);
}
