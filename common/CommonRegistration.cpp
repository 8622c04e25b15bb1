/*
 * Sets CxLanguage's process-wide archive form and stamps the matching schema on its runtime class.
 * Only then does it register CxLanguage and CxDir.
 */
#include "common/CommonRegistration.h"

#include "common/CxDir.h"

void RegisterCommonClasses(CxLanguage::Form form)
{
    CxLanguage::SetForm(form);
    // The archive's class tag carries the version that Serialize writes.
    RUNTIME_CLASS(CxLanguage)->m_wSchema = form == CxLanguage::Form::Station
                                               ? CxLanguage::kStationVersion
                                               : (CxLanguage::kEngineVersion | VERSIONABLE_SCHEMA);
    CRuntimeClass::Register(RUNTIME_CLASS(CxLanguage));
    CRuntimeClass::Register(RUNTIME_CLASS(CxDir));
}
