#include "report/CqReportTemplateValues.h"

#include "report/CqReportKeys.h"
#include "vexa/vexaapi.h"

namespace {

// The key as the map's key type, in a buffer of the thread's own: looking
// a code up allocates nothing.
const std::string& MapKey(std::string_view key)
{
    thread_local std::string buffer;
    buffer.assign(key);
    return buffer;
}

}  // namespace

void CqReportTemplateValues::ResetToDefaults()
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
    m_pMap = pDefaults;
}

const std::string& CqReportTemplateValues::Get(std::string_view key) const
{
    static const std::string kNone;
    const CMapStringToString::CPair* p = m_pMap->PLookup(MapKey(key));
    return p == nullptr ? kNone : p->value;
}

const std::string& CqReportTemplateValues::GetLevel(std::string_view family, int level, bool bBegin) const
{
    // Built in the thread's buffer: paragraphs and headings ask for these
    // for every section.
    thread_local std::string key;
    key.clear();
    report_keys::AppendLevelKey(key, family, level, bBegin);
    static const std::string kNone;
    const CMapStringToString::CPair* p = m_pMap->PLookup(key);
    return p == nullptr ? kNone : p->value;
}

bool CqReportTemplateValues::Has(std::string_view key) const
{
    return m_pMap->PLookup(MapKey(key)) != nullptr;
}

void CqReportTemplateValues::Set(std::string_view key, const std::string& value)
{
    MutableMap().SetAt(std::string(key), value);
}

CMapStringToString& CqReportTemplateValues::MutableMap()
{
    // A map no other template holds is written in place; sharing templates
    // only ever read it.
    if (m_pMap.use_count() > 1) {
        auto pOwn = std::make_shared<CMapStringToString>(10);
        m_pMap->ForEach([&pOwn](const std::string& key, const std::string& value) { pOwn->SetAt(key, value); });
        m_pMap = std::move(pOwn);
    }
    return *m_pMap;
}
