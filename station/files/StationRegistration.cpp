/*
 * Registers every serialisable class the station uses, so that archives can create them by name.
 * The shared classes are registered first, with the station's language form. Then each class in
 * the station's own list is passed to CRuntimeClass::Register. Nothing here reads or returns
 * state, and the calls are made in list order.
 */
#include "station/files/StationRegistration.h"

#include "common/CommonRegistration.h"
#include "station/app/CxAppLog.h"
#include "station/app/CxInterviewRecords.h"
#include "station/app/CxLocaleInfo.h"
#include "station/app/CxMedicalCodes.h"
#include "station/app/CxOptions.h"
#include "station/app/CxPatient.h"
#include "station/app/CxResultItem.h"
#include "station/app/CxResultNodes.h"
#include "station/app/CxResultsFile.h"
#include "station/app/CxScaleRecords.h"
#include "station/app/CxScreeningData.h"
#include "station/app/CxSpecialtyRecords.h"
#include "station/app/CxTree.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/app/CxScreeningOutputFileLog.h"
#include "station/files/CxScreeningOutputFileMedcin.h"
#include "station/files/CxScreeningOutputFileRTF.h"
#include "station/files/CxScreeningOutputFileVexaReport.h"
#include "station/app/CxComplaint.h"
#include "station/app/CxPreviewQuestion.h"

// To be registered here, a serialisable class the station must create from an archive has to be
// added to this list. Having a DECLARE_SERIAL or IMPLEMENT_SERIAL pair is not enough on its own.
void RegisterStationClasses()
{
    // The shared classes are registered before the station's own. The Station form argument
    // selects how the shared language record is archived for this program.
    RegisterCommonClasses(CxLanguage::Form::Station);
    // Base classes such as CxScreeningOutputFile, CxMedicalCode and CxScreeningOutputFileText are
    // listed next to their derived classes. Each class has its own entry, because the loop
    // registers exactly the pointers in this list and nothing more. When a new output file or
    // record class is added to the station, its RUNTIME_CLASS entry belongs here, and its header
    // must be included above.
    for (CRuntimeClass* p : {RUNTIME_CLASS(CxAppLog),
                             RUNTIME_CLASS(CxQSet),
                             RUNTIME_CLASS(CxAnswer),
                             RUNTIME_CLASS(CxQuestion),
                             RUNTIME_CLASS(CxQuestionDone),
                             RUNTIME_CLASS(CxQQAProps),
                             RUNTIME_CLASS(CxTOCItem),
                             RUNTIME_CLASS(CxNLQItem),
                             RUNTIME_CLASS(CxScreeningProperty),
                             RUNTIME_CLASS(CxLocaleInfo),
                             RUNTIME_CLASS(CxMedicalCode),
                             RUNTIME_CLASS(CxMedcinCode),
                             RUNTIME_CLASS(CxICD9CMCode),
                             RUNTIME_CLASS(CxHVDoctorCode),
                             RUNTIME_CLASS(CxHVPatientCode),
                             RUNTIME_CLASS(CxWhen),
                             RUNTIME_CLASS(CxWho),
                             RUNTIME_CLASS(CxOptions),
                             RUNTIME_CLASS(CxPatient),
                             RUNTIME_CLASS(CxQCategory),
                             RUNTIME_CLASS(CxResultItem),
                             RUNTIME_CLASS(CxHistoryResultNode),
                             RUNTIME_CLASS(CxOrganSystemResultNode),
                             RUNTIME_CLASS(CxOtherResultNode),
                             RUNTIME_CLASS(CxResultsFile),
                             RUNTIME_CLASS(CxScale),
                             RUNTIME_CLASS(CxScaleCategory),
                             RUNTIME_CLASS(CxScreeningData),
                             RUNTIME_CLASS(CxMedicalSpecialty),
                             RUNTIME_CLASS(CxSpecialtyInterview),
                             RUNTIME_CLASS(CxTree),
                             RUNTIME_CLASS(CxTreeNode),
                             RUNTIME_CLASS(CxScreeningOutputFile),
                             RUNTIME_CLASS(CxScreeningOutputFileBinary),
                             RUNTIME_CLASS(CxScreeningOutputFileDeidentifiedBinary),
                             RUNTIME_CLASS(CxScreeningOutputFileEngineBinary),
                             RUNTIME_CLASS(CxScreeningFileInProgress),
                             RUNTIME_CLASS(CxScreeningOutputFileText),
                             RUNTIME_CLASS(CxScreeningOutputFileRTF),
                             RUNTIME_CLASS(CxScreeningOutputFileMedcin),
                             RUNTIME_CLASS(CxScreeningOutputFileLog),
                             RUNTIME_CLASS(CxScreeningOutputFileVexaReport),
                             RUNTIME_CLASS(CxScreeningOutputFolder),
                             RUNTIME_CLASS(CxReportFileType),
                             RUNTIME_CLASS(CxReportFilenameOptions),
                             RUNTIME_CLASS(CxReportFormattingOptions),
                             RUNTIME_CLASS(CxComplaint),
                             RUNTIME_CLASS(CxPreviewQuestion),
                             RUNTIME_CLASS(CxProviderEntry)})
        CRuntimeClass::Register(p);
}
