/*
 * Adds the run-time class record of each serialisable services class to the registry. These cover
 * status, trace and utilities, the bit array, version and configuration, the log file of each area
 * and their manager, the JSON value kinds with the parser and token, and one resource file per
 * locale. The common classes are registered through RegisterCommonClasses.
 */
#include "services/ServicesRegistration.h"

#include "platform/CObject.h"
#include "common/CommonRegistration.h"
#include "services/CqGUID.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonValue.h"
#include "services/CqLanguagePtrArray.h"
#include "services/CqLogFile.h"
#include "services/CqLogFileManager.h"
#include "services/CqPosition.h"
#include "services/CqResourceFile.h"
#include "services/CqResourceManager.h"
#include "services/CqStatus.h"
#include "services/CqUtility.h"
#include "services/CqVariableName.h"
#include "services/CqVersionInfo.h"
#include "services/CqVexaConfig.h"
#include "services/CxBitArray.h"
#include "services/CxTrace.h"

void RegisterServicesClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CqStatus));
    CRuntimeClass::Register(RUNTIME_CLASS(CxTrace));
    CRuntimeClass::Register(RUNTIME_CLASS(CqUtility));
    CRuntimeClass::Register(RUNTIME_CLASS(CqVariableName));
    CRuntimeClass::Register(RUNTIME_CLASS(CqGUID));
    CRuntimeClass::Register(RUNTIME_CLASS(CqPosition));
    CRuntimeClass::Register(RUNTIME_CLASS(CxBitArray));
    CRuntimeClass::Register(RUNTIME_CLASS(CqVersionInfo));
    CRuntimeClass::Register(RUNTIME_CLASS(CqVexaConfig));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFile));
    // Each log-file subclass is registered in its own right, not through its base class.
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileSessions));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileQuestions));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileNLQs));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileQSets));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileScales));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileInterviews));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileManager));
    // Languages (the engine's form), JSON values, resource texts.
    RegisterCommonClasses(CxLanguage::Form::Engine);
    CRuntimeClass::Register(RUNTIME_CLASS(CqLanguagePtrArray));
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonValue));
    // The JSON value kinds are listed one by one, each concrete class beside the base.
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonNull));
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonBool));
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonNumber));
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonString));
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonArray));
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonObject));
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonDocument));
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonParser));
    CRuntimeClass::Register(RUNTIME_CLASS(CqJsonToken));
    CRuntimeClass::Register(RUNTIME_CLASS(CqResourceFile));
    // A resource file for a new locale needs its own line here.
    CRuntimeClass::Register(RUNTIME_CLASS(CqResourceFile_en_US));
    CRuntimeClass::Register(RUNTIME_CLASS(CqResourceFile_en_GB));
    CRuntimeClass::Register(RUNTIME_CLASS(CqResourceFile_sv_SE));
    CRuntimeClass::Register(RUNTIME_CLASS(CqResourceFile_nb_NO));
    CRuntimeClass::Register(RUNTIME_CLASS(CqResourceFile_cs_CZ));
    CRuntimeClass::Register(RUNTIME_CLASS(CqResourceManager));
}
