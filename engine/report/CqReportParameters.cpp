// The report's parameters and its output type's descriptor.
#include "report/CqReportParameters.h"

#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "report/CqReportTemplate.h"

const std::string& CqReportParameters::GetOutputType() const
{
    return m_template.GetValue(VEXA_PARAM_OUTPUT_FILE_TYPE);
}

std::string CqReportParameters::GetCustomData() const
{
    return m_template.GetValue(VEXA_PARAM_CUSTOM_DATA);
}

std::string CqReportParameters::GetEHREncounterId() const
{
    return m_template.GetValue(VEXA_PARAM_EHR_ENCOUNTER_ID);
}

std::string CqReportParameters::GetEnterpriseId() const
{
    return m_template.GetValue(VEXA_PARAM_ENTERPRISE_ID);
}

std::string CqReportParameters::GetPersonId() const
{
    return m_template.GetValue(VEXA_PARAM_PERSON_ID);
}

std::string CqReportParameters::GetPersonNumber() const
{
    return m_template.GetValue(VEXA_PARAM_PERSON_NUMBER);
}

std::string CqReportParameters::GetPracticeId() const
{
    return m_template.GetValue(VEXA_PARAM_PRACTICE_ID);
}

bool CqReportParameters::IsDebugOutputIDs() const
{
    // The name is found by substring search, case-sensitive, so settings such as
    // "OutputIDs,OutputProps" turn on both this and IsDebugOutputProps.
    return m_template.GetValue(VEXA_PARAM_DEBUG_SETTINGS).find("OutputIDs") != std::string::npos;
}

bool CqReportParameters::IsDebugOutputProps() const
{
    return m_template.GetValue(VEXA_PARAM_DEBUG_SETTINGS).find("OutputProps") != std::string::npos;
}

int CqReportParameters::GetDocCategoryVersion() const
{
    // Only "2", compared without case, gives version 2. Any other value, including an empty one,
    // gives 1.
    return vexa::EqualsNoCase(m_template.GetValue(VEXA_PARAM_DOC_CATEGORY_VERSION), "2") ? 2 : 1;
}

void CqReportParameters::Refresh()
{
    const std::string& name = m_template.GetValue(VEXA_PARAM_LANGUAGE);
    // Language names are compared without case. An unknown or empty name falls back to en-US.
    if (vexa::EqualsNoCase(name, "en-GB"))
        m_language = CxLanguage::MakeEnGB();
    else if (vexa::EqualsNoCase(name, "sv-SE"))
        m_language = CxLanguage::MakeSvSE();
    else if (vexa::EqualsNoCase(name, "nb-NO"))
        m_language = CxLanguage::MakeNbNO();
    else if (vexa::EqualsNoCase(name, "cs-CZ"))
        m_language = CxLanguage::MakeCsCZ();
    else
        m_language = CxLanguage::MakeEnUS();
    // The descriptor is cached together with the registry generation it was found under.
    // GetOutputTypeDescriptor compares that generation to decide whether the cache still holds.
    m_pType = FindOutputType(GetOutputType());
    m_nTypeGeneration = GetOutputTypesGeneration();
}

const CxLanguage& CqReportParameters::GetReportLanguage() const
{
    return m_language;
}

const CqOutputType* CqReportParameters::GetOutputTypeDescriptor() const
{
    // If types were registered after the last Refresh, the lookup is repeated on every call. The
    // cache is not updated here, because this method is const.
    if (m_nTypeGeneration != GetOutputTypesGeneration())
        return FindOutputType(GetOutputType());
    return m_pType;
}

bool CqReportParameters::HasTypeFlag(uint32_t flag) const
{
    const CqOutputType* pType = GetOutputTypeDescriptor();
    // An unregistered output type has no descriptor, so every flag reads as false for it.
    return pType != nullptr && pType->Has(flag);
}

bool CqReportParameters::IsHTMLCSS() const
{
    return HasTypeFlag(CqOutputType::kHtmlCss);
}

bool CqReportParameters::IsHtmlBootstrap() const
{
    return HasTypeFlag(CqOutputType::kHtmlBootstrap);
}

bool CqReportParameters::IsRTFColumn() const
{
    return HasTypeFlag(CqOutputType::kRtfColumn);
}

bool CqReportParameters::IsSwitchNotOff(std::string_view key) const
{
    // A missing or empty value counts as on. Only the exact text "0" turns the switch off, so " 0"
    // is still on.
    return m_template.GetValue(key) != "0";
}

bool CqReportParameters::IsSwitchOn(std::string_view key) const
{
    // Only the exact text "1" turns the switch on. "true", "01" and empty all read as off.
    return m_template.GetValue(key) == "1";
}
