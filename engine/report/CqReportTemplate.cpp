#include "report/CqReportTemplate.h"

#include <memory>
#include <unordered_set>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "services/CqRecordCheck.h"
#include "services/CqStatus.h"

IMPLEMENT_SERIAL(CqReportTemplate, CObject, CqReportTemplate::kVersion)

namespace {

constexpr std::string_view kTagOpen = "<%{";
constexpr std::string_view kTagClose = "%>";

std::string OpeningOfTag(std::string_view key)
{
    std::string opening(kTagOpen);
    opening.append(key);
    opening += "}=";
    return opening;
}

}  // namespace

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
    m_strText.clear();
    m_strCallerText.clear();
    m_nKind = 0;
    SetDefaults();
    m_strCertification = kCertification;
}

void CqReportTemplate::Copy(const CqReportTemplate& other)
{
    m_strText = other.m_strText;
    m_strCallerText = other.m_strCallerText;
    m_nKind = other.m_nKind;
    m_eEscaping = other.m_eEscaping;
    m_pValues = other.m_pValues;
}

CMapStringToString& CqReportTemplate::MutableValues()
{
    // A map no other template holds is written in place; sharing templates
    // only ever read it.
    if (m_pValues.use_count() > 1) {
        auto pOwn = std::make_shared<CMapStringToString>(10);
        m_pValues->ForEach([&pOwn](const std::string& key, const std::string& value) { pOwn->SetAt(key, value); });
        m_pValues = std::move(pOwn);
    }
    return *m_pValues;
}

void CqReportTemplate::SetDefaults()
{
    // Built once; every template shares it until it writes.
    static const std::shared_ptr<CMapStringToString> pDefaults = [] {
        auto p = std::make_shared<CMapStringToString>(10);
        for (const report_keys::ParamKey& param : report_keys::kParams)
            p->SetAt(std::string(param.key), std::string(param.value));
        for (std::string_view key : report_keys::kFormats)
            if (!report_keys::IsFormatWithoutDefault(key))
                p->SetAt(std::string(key), key == VEXA_FMT_MEDICAL_CODE_SEPARATOR ? " | " : "");
        return p;
    }();
    m_pValues = pDefaults;
}

namespace {

// The key as the map's key type, in a buffer of the thread's own: looking
// a code up allocates nothing.
const std::string& TemplateKey(std::string_view key)
{
    thread_local std::string buffer;
    buffer.assign(key);
    return buffer;
}

}  // namespace

const std::string& CqReportTemplate::GetLevelValue(std::string_view family, int level, bool bBegin) const
{
    // Built in the thread's buffer: paragraphs and headings ask for these
    // for every section.
    thread_local std::string key;
    key.clear();
    report_keys::AppendLevelKey(key, family, level, bBegin);
    static const std::string kNone;
    const CMapStringToString::CPair* p = m_pValues->PLookup(key);
    return p == nullptr ? kNone : p->value;
}

const std::string& CqReportTemplate::GetValue(std::string_view key) const
{
    static const std::string kNone;
    const CMapStringToString::CPair* p = m_pValues->PLookup(TemplateKey(key));
    return p == nullptr ? kNone : p->value;
}

void CqReportTemplate::SetValue(std::string_view key, const std::string& value)
{
    MutableValues().SetAt(std::string(key), value);
}

bool CqReportTemplate::HasKey(std::string_view key) const
{
    return m_pValues->PLookup(TemplateKey(key)) != nullptr;
}

bool CqReportTemplate::ReadParam(std::string_view key)
{
    const std::string opening = OpeningOfTag(key);
    const size_t start = m_strText.find(opening);
    if (start == std::string::npos)
        return false;
    const size_t valueStart = start + opening.size();
    const size_t close = m_strText.find(kTagClose, valueStart);
    if (close == std::string::npos)
        return false;
    MutableValues().SetAt(std::string(key), m_strText.substr(valueStart, close - valueStart));
    m_strText.erase(start, close + kTagClose.size() - start);
    if (start < m_strText.size() && m_strText[start] == '\n')
        m_strText.erase(start, 1);
    return true;
}

void CqReportTemplate::ParseParams()
{
    ApplyOutputFileType();
    // Only keys that have a tag in the text can be read; the names of the
    // tags are gathered first so that a short template does not cost one
    // search per key of the map.
    std::unordered_set<std::string> tagged;
    for (size_t pos = m_strText.find(kTagOpen); pos != std::string::npos; pos = m_strText.find(kTagOpen, pos + 1)) {
        const size_t nameStart = pos + kTagOpen.size();
        const size_t nameEnd = m_strText.find("}=", nameStart);
        if (nameEnd != std::string::npos)
            tagged.insert(m_strText.substr(nameStart, nameEnd - nameStart));
    }
    std::vector<std::string> keys;
    m_pValues->ForEach([&](const std::string& key, const std::string&) {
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
    m_eEscaping = Escaping::None;
    if (pClass == nullptr)
        return;
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pFormat = dynamic_cast<CqReportTemplate*>(pObject.get());
    if (pFormat == nullptr)
        return;
    pFormat->FillFormatCodes(MutableValues());
    m_eEscaping = pFormat->GetDataEscaping();
}

std::string CqReportTemplate::GetOutputFileTypeFromText() const
{
    const std::string opening = OpeningOfTag(VEXA_PARAM_OUTPUT_FILE_TYPE);
    const size_t start = m_strText.find(opening);
    if (start == std::string::npos)
        return {};
    const size_t valueStart = start + opening.size();
    const size_t close = m_strText.find(kTagClose, valueStart);
    if (close == std::string::npos)
        return {};
    return m_strText.substr(valueStart, close - valueStart);
}

void CqReportTemplate::NormalizeCodeSeparator()
{
    std::string separator = GetValue(VEXA_FMT_MEDICAL_CODE_SEPARATOR);
    for (char ch : {'|', '/', '\\'})
        if (separator.find(ch) != std::string::npos)
            separator = ", ";
    SetValue(VEXA_FMT_MEDICAL_CODE_SEPARATOR, separator);
}

void CqReportTemplate::CopyParams(const CqReportTemplate& source)
{
    for (const report_keys::ParamKey& p : report_keys::kParams)
        SetValue(p.key, source.GetValue(p.key));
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
    if (pInfo->pszTemplate != nullptr) {
        m_strText = pInfo->pszTemplate;
        m_strCallerText = m_strText;
    }
    m_nKind = pInfo->lKind;
    return true;
}

std::string CqReportTemplate::GetHeadingBegin(int level) const
{
    return GetLevelValue("HEADING", level, true);
}

std::string CqReportTemplate::GetHeadingEnd(int level) const
{
    return GetLevelValue("HEADING", level, false);
}

std::string CqReportTemplate::GetParagraphBegin(int level, bool bPositive) const
{
    return GetLevelValue(bPositive ? "POS_PARAGRAPH" : "NEG_PARAGRAPH", level, true);
}

std::string CqReportTemplate::GetParagraphEnd(int level, bool bPositive) const
{
    return GetLevelValue(bPositive ? "POS_PARAGRAPH" : "NEG_PARAGRAPH", level, false);
}

std::string CqReportTemplate::GetPrefixBegin(int level, bool bPositive, const std::string& name) const
{
    return FillCodePlaceholders(GetLevelValue(bPositive ? "POS_PREFIX" : "NEG_PREFIX", level, true), name);
}

std::string CqReportTemplate::GetPrefixEnd(int level, bool bPositive) const
{
    return GetLevelValue(bPositive ? "POS_PREFIX" : "NEG_PREFIX", level, false);
}

std::string CqReportTemplate::GetFindingsBegin(int level, bool bPositive) const
{
    return GetLevelValue(bPositive ? "POS_FINDINGS" : "NEG_FINDINGS", level, true);
}

std::string CqReportTemplate::GetFindingsEnd(int level, bool bPositive) const
{
    return GetLevelValue(bPositive ? "POS_FINDINGS" : "NEG_FINDINGS", level, false);
}

std::string CqReportTemplate::GetCodeNarrBegin(int level, bool bPositive, const std::string& name, int32_t number) const
{
    return FillCodePlaceholders(GetLevelValue(bPositive ? "POS_CODE_NARR" : "NEG_CODE_NARR", level, true), name,
                                &number);
}

std::string CqReportTemplate::GetCodeNarrEnd(int level, bool bPositive) const
{
    return GetLevelValue(bPositive ? "POS_CODE_NARR" : "NEG_CODE_NARR", level, false);
}

void CqReportTemplate::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_strText;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion == kVersion)
        ar >> m_strText;
}
