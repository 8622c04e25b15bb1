#include "report/CqReportTemplate.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "services/CqRecordCheck.h"
#include "services/CqStatus.h"

IMPLEMENT_SERIAL(CqReportTemplate, CObject, CqReportTemplate::kVersion)

std::string FillCodePlaceholders(std::string_view code, std::string_view text, const int32_t* pNumber)
{
    std::string out(code);
    const size_t s = out.find("%s");
    if (s == std::string::npos)
        return out;
    out.replace(s, 2, text);
    if (pNumber != nullptr) {
        size_t from = s + text.size();
        for (std::string_view placeholder : {std::string_view("%ld"), std::string_view("%d")}) {
            const size_t d = out.find(placeholder, from);
            if (d != std::string::npos) {
                out.replace(d, placeholder.size(), vexa::FormatInt(*pNumber));
                break;
            }
        }
    }
    return out;
}

CqReportTemplate::CqReportTemplate()
{
    Init();
}

CqReportTemplate::CqReportTemplate(const CqReportTemplate& other) : CObject()
{
    Init();
    Copy(other);
}

CqReportTemplate::~CqReportTemplate() = default;

CqReportTemplate& CqReportTemplate::operator=(const CqReportTemplate& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqReportTemplate::Init()
{
    m_text.Clear();
    m_nKind = 0;
    SetDefaults();
    m_strCertification = kCertification;
}

void CqReportTemplate::Copy(const CqReportTemplate& other)
{
    m_text = other.m_text;
    m_nKind = other.m_nKind;
    m_values = other.m_values;
}

void CqReportTemplate::SetDefaults()
{
    m_values.ResetToDefaults();
}

bool CqReportTemplate::ReadParam(std::string_view key)
{
    std::string value;
    if (!m_text.TakeTag(key, value))
        return false;
    m_values.Set(key, value);
    return true;
}

void CqReportTemplate::ParseParams()
{
    ApplyOutputFileType();
    // Only keys that have a tag in the text can be read; the keys of the
    // tags are gathered first so that a short template does not cost one
    // search per key of the map.
    const std::unordered_set<std::string> tagged = m_text.TagKeys();
    std::vector<std::string> keys;
    m_values.Map().ForEach([&](const std::string& key, const std::string&) {
        if (tagged.count(key) != 0)
            keys.push_back(key);
    });
    for (const std::string& key : keys)
        ReadParam(key);
}

void CqReportTemplate::ApplyOutputFileType()
{
    ReadParam(VEXA_PARAM_OUTPUT_FILE_TYPE);
    const std::string type = GetValue(VEXA_PARAM_OUTPUT_FILE_TYPE);
    // The type's own format, else the default one (the plain text codes),
    // as for an unknown name.
    const CRuntimeClass* pClass = FindOutputFormatClass(type);
    if (pClass != nullptr && !pClass->IsDerivedFrom(RUNTIME_CLASS(CqReportTemplate)))
        pClass = GetDefaultOutputFormat();
    m_values.SetEscaping(Escaping::None);
    if (pClass == nullptr)
        return;
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pFormat = dynamic_cast<CqReportTemplate*>(pObject.get());
    if (pFormat == nullptr)
        return;
    pFormat->FillFormatCodes(m_values.MutableMap());
    m_values.SetEscaping(pFormat->GetDataEscaping());
}

std::string CqReportTemplate::GetOutputFileTypeFromText() const
{
    return m_text.PeekTag(VEXA_PARAM_OUTPUT_FILE_TYPE);
}

void CqReportTemplate::NormalizeCodeSeparator()
{
    std::string separator = GetValue(VEXA_FMT_MEDICAL_CODE_SEPARATOR);
    for (char ch : {'|', '/', '\\'})
        if (separator.find(ch) != std::string::npos)
            separator = ", ";
    m_values.Set(VEXA_FMT_MEDICAL_CODE_SEPARATOR, separator);
}

void CqReportTemplate::CopyParams(const CqReportTemplate& source)
{
    for (const report_keys::ParamKey& p : report_keys::kParams)
        m_values.Set(p.key, source.GetValue(p.key));
}

bool CqReportTemplate::ValidateApiRecord(const QReportTemplateInfo* pInfo, CqStatus& status)
{
    return CheckRecord(pInfo, VEXA_ERC_REPORT_TEMPLATE_NULL, VEXA_ERC_REPORT_TEMPLATE_SIZE, status);
}

bool CqReportTemplate::SetFromApi(const QReportTemplateInfo* pInfo, CqStatus& status)
{
    status.Reset();
    if (!ValidateApiRecord(pInfo, status))
        return false;
    CqReportTemplate defaults;
    CqReport::CreateReportTemplate(pInfo->lKind, defaults);
    *this = defaults;
    if (pInfo->pszTemplate != nullptr)
        m_text.SetCallerText(pInfo->pszTemplate);
    m_nKind = pInfo->lKind;
    return true;
}

std::string CqReportTemplate::GetHeadingBegin(int level) const
{
    return m_values.GetLevel("HEADING", level, true);
}

std::string CqReportTemplate::GetHeadingEnd(int level) const
{
    return m_values.GetLevel("HEADING", level, false);
}

std::string CqReportTemplate::GetParagraphBegin(int level, bool bPositive) const
{
    return m_values.GetLevel(bPositive ? "POS_PARAGRAPH" : "NEG_PARAGRAPH", level, true);
}

std::string CqReportTemplate::GetParagraphEnd(int level, bool bPositive) const
{
    return m_values.GetLevel(bPositive ? "POS_PARAGRAPH" : "NEG_PARAGRAPH", level, false);
}

std::string CqReportTemplate::GetPrefixBegin(int level, bool bPositive, const std::string& name) const
{
    return FillCodePlaceholders(m_values.GetLevel(bPositive ? "POS_PREFIX" : "NEG_PREFIX", level, true), name);
}

std::string CqReportTemplate::GetPrefixEnd(int level, bool bPositive) const
{
    return m_values.GetLevel(bPositive ? "POS_PREFIX" : "NEG_PREFIX", level, false);
}

std::string CqReportTemplate::GetFindingsBegin(int level, bool bPositive) const
{
    return m_values.GetLevel(bPositive ? "POS_FINDINGS" : "NEG_FINDINGS", level, true);
}

std::string CqReportTemplate::GetFindingsEnd(int level, bool bPositive) const
{
    return m_values.GetLevel(bPositive ? "POS_FINDINGS" : "NEG_FINDINGS", level, false);
}

std::string CqReportTemplate::GetCodeNarrBegin(int level, bool bPositive, const std::string& name, int32_t number) const
{
    return FillCodePlaceholders(m_values.GetLevel(bPositive ? "POS_CODE_NARR" : "NEG_CODE_NARR", level, true), name,
                                &number);
}

std::string CqReportTemplate::GetCodeNarrEnd(int level, bool bPositive) const
{
    return m_values.GetLevel(bPositive ? "POS_CODE_NARR" : "NEG_CODE_NARR", level, false);
}

void CqReportTemplate::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_text.Get();
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion == kVersion) {
        std::string text;
        ar >> text;
        m_text.Set(text);
    }
}
