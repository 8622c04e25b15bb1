#include "ServicesRegistration.h"

#include "CObject.h"
#include "CqGUID.h"
#include "CqLogFile.h"
#include "CqLogFileManager.h"
#include "CqPosition.h"
#include "CqStatus.h"
#include "CqUtility.h"
#include "CqVariableName.h"
#include "CqVersionInfo.h"
#include "CqVexaConfig.h"
#include "CxTrace.h"

void RegisterServicesClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CqStatus));
    CRuntimeClass::Register(RUNTIME_CLASS(CxTrace));
    CRuntimeClass::Register(RUNTIME_CLASS(CqUtility));
    CRuntimeClass::Register(RUNTIME_CLASS(CqVariableName));
    CRuntimeClass::Register(RUNTIME_CLASS(CqGUID));
    CRuntimeClass::Register(RUNTIME_CLASS(CqPosition));
    CRuntimeClass::Register(RUNTIME_CLASS(CqVersionInfo));
    CRuntimeClass::Register(RUNTIME_CLASS(CqVexaConfig));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFile));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileSessions));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileQuestions));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileNLQs));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileQSets));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileScales));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileInterviews));
    CRuntimeClass::Register(RUNTIME_CLASS(CqLogFileManager));
}
