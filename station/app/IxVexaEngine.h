/*
 * Declares the engine interface that station code calls, built from a single X-macro list so each
 * engine call is written down only once. Each list entry names a call and gives its parameter list
 * and the matching argument list. The class below expands the entries into pure virtual functions
 * returning QBOOL, and two free functions fetch and replace the default engine. Because the
 * interface is generated, adding, removing or changing an entry changes every implementer at once:
 * each must override the call with exactly the listed parameter types, or it stays abstract and
 * cannot be instantiated.
 */
#pragma once
// The engine functions the station calls, as one interface: the station's
// session wrapper runs on the real library (CxVexaEngineLibrary) or on a
// scripted engine in tests. Every function has the C interface's signature
// and meaning (include/vexa/vexaapi.h).
#include "vexa/vexaapi.h"

// X(name, parameter list, argument list); the last parameter is always pErc.
#define VEXA_STATION_ENGINE_CALLS(X)                                                                                   \
    X(QGetVersionInfo, (QVersionInfo * pInfo, int32_t * pErc), (pInfo, pErc))                                          \
    X(QLogon, (QHSESSION * phQSessionRet, int32_t * pErc), (phQSessionRet, pErc))                                      \
    X(QLogoff, (QHSESSION hQSession, int32_t * pErc), (hQSession, pErc))                                               \
    X(QGetLanguages, (QLanguagesInfo * pInfo, int32_t * pErc), (pInfo, pErc))                                          \
    X(QSetLanguage, (QHSESSION hQSession, uint16_t wLangId, int32_t * pErc), (hQSession, wLangId, pErc))               \
    X(QSetSessionProperty, (QHSESSION hQSession, const char* pszKey, const char* pszValue, int32_t* pErc),             \
      (hQSession, pszKey, pszValue, pErc))                                                                             \
    X(QDoCommand,                                                                                                      \
      (QHSESSION hQSession, int32_t nCommand, int32_t lParam1, int32_t lParam2, int32_t lParam3,                       \
       const char** ppszResult, int32_t* pErc),                                                                        \
      (hQSession, nCommand, lParam1, lParam2, lParam3, ppszResult, pErc))                                              \
    X(QSetUserInfoUtf8, (QHSESSION hQSession, const QUserInfo* pInfo, int32_t* pErc), (hQSession, pInfo, pErc))        \
    X(QSetPatientSSN, (QHSESSION hQSession, const char* pszSSN, int32_t* pErc), (hQSession, pszSSN, pErc))             \
    X(QDeidentifyPatient, (QHSESSION hQSession, int32_t * pErc), (hQSession, pErc))                                    \
    X(QSetProviderInfo2, (QHSESSION hQSession, const QProviderInfo2* pInfo, int32_t* pErc), (hQSession, pInfo, pErc))  \
    X(QSetEncounterSettings, (QHSESSION hQSession, const QEncounterSettingsInfo* pInfo, int32_t* pErc),                \
      (hQSession, pInfo, pErc))                                                                                        \
    X(QAddComplaint, (QHSESSION hQSession, const QComplaintInfo* pComplaint, int32_t* pErc),                           \
      (hQSession, pComplaint, pErc))                                                                                   \
    X(QAddToDoQSetEx, (QHSESSION hQSession, int32_t idQSet, QBOOL bAskLast, int32_t * pErc),                           \
      (hQSession, idQSet, bAskLast, pErc))                                                                             \
    X(QNLQLookup, (QHSESSION hQSession, QNLQItemInfo * pItem, int32_t * pErc), (hQSession, pItem, pErc))               \
    X(QNLQLookupEx,                                                                                                    \
      (QHSESSION hQSession, const char* pszPhrase, int32_t* pcItemsRet, const QNLQItemInfo** ppItemsRet,               \
       int32_t* pErc),                                                                                                 \
      (hQSession, pszPhrase, pcItemsRet, ppItemsRet, pErc))                                                            \
    X(QGetMedicalSpecialities,                                                                                         \
      (QHSESSION hQSession, int32_t * pcItemsRet, const QMedicalSpecialityInfo** ppItemsRet, int32_t* pErc),           \
      (hQSession, pcItemsRet, ppItemsRet, pErc))                                                                       \
    X(QSetSpecialtyFilter, (QHSESSION hQSession, const char* pszFilter, int32_t* pErc), (hQSession, pszFilter, pErc))  \
    X(QGetSpecialtyInterviews,                                                                                         \
      (QHSESSION hQSession, const char* pszSpecialty, int32_t nGender, int32_t nYear, int32_t nMonth, int32_t nDay,    \
       const char** ppszText, int32_t* pErc),                                                                          \
      (hQSession, pszSpecialty, nGender, nYear, nMonth, nDay, ppszText, pErc))                                         \
    X(QGetNextQuestionIds,                                                                                             \
      (QHSESSION hQSession, const int32_t** ppidQuestionsRet, int32_t* pcQuestionIdsRet, int32_t* pErc),               \
      (hQSession, ppidQuestionsRet, pcQuestionIdsRet, pErc))                                                           \
    X(QGetCurrentQuestionIds,                                                                                          \
      (QHSESSION hQSession, const int32_t** ppidQuestionsRet, int32_t* pcQuestionIdsRet, int32_t* pErc),               \
      (hQSession, ppidQuestionsRet, pcQuestionIdsRet, pErc))                                                           \
    X(QGetCurrentQuestion, (QHSESSION hQSession, int32_t * pidQuestionRet, QQuestionInfo * pInfo, int32_t * pErc),     \
      (hQSession, pidQuestionRet, pInfo, pErc))                                                                        \
    X(QGetQuestionInfo, (QHSESSION hQSession, int32_t idQuestion, QQuestionInfo * pInfo, int32_t * pErc),              \
      (hQSession, idQuestion, pInfo, pErc))                                                                            \
    X(QGetAnswerInfo, (QHSESSION hQSession, int32_t idAnswer, QAnswerInfo * pInfo, int32_t * pErc),                    \
      (hQSession, idAnswer, pInfo, pErc))                                                                              \
    X(QGetPreviewQuestions, (QHSESSION hQSession, const char** ppszText, QBOOL bApplyDetailLevels, int32_t* pErc),     \
      (hQSession, ppszText, bApplyDetailLevels, pErc))                                                                 \
    X(QGetQuestionsDoneCount, (QHSESSION hQSession, int32_t * pcQuestionsRet, int32_t * pErc),                         \
      (hQSession, pcQuestionsRet, pErc))                                                                               \
    X(QGetQuestionDoneAt, (QHSESSION hQSession, int32_t iQuestion, int32_t * pidQuestionRet, int32_t * pErc),          \
      (hQSession, iQuestion, pidQuestionRet, pErc))                                                                    \
    X(QAnswerQuestion, (QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t * pErc),                    \
      (hQSession, idQuestion, idAnswer, pErc))                                                                         \
    X(QAnswerQuestionForm,                                                                                             \
      (QHSESSION hQSession, int32_t idQuestion, const char* pszJsonResponse, const char** ppszValidationRet,           \
       int32_t* pErc),                                                                                                 \
      (hQSession, idQuestion, pszJsonResponse, ppszValidationRet, pErc))                                               \
    X(QChangeAnswer, (QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t * pErc),                      \
      (hQSession, idQuestion, idAnswer, pErc))                                                                         \
    X(QProcessAnswers, (QHSESSION hQSession, int32_t * pErc), (hQSession, pErc))                                       \
    X(QCanUndoProcessAnswers, (QHSESSION hQSession, int32_t * pErc), (hQSession, pErc))                                \
    X(QUndoProcessAnswers, (QHSESSION hQSession, int32_t * pErc), (hQSession, pErc))                                   \
    X(QSetInterviewCursor, (QHSESSION hQSession, int32_t moveCommand, int32_t * pErc), (hQSession, moveCommand, pErc)) \
    X(QLookupAnswer, (QHSESSION hQSession, int32_t idQuestion, int32_t * pidAnswerRet, int32_t * pErc),                \
      (hQSession, idQuestion, pidAnswerRet, pErc))                                                                     \
    X(QLookupAnswerOriginal, (QHSESSION hQSession, int32_t idQuestion, int32_t * pidAnswerRet, int32_t * pErc),        \
      (hQSession, idQuestion, pidAnswerRet, pErc))                                                                     \
    X(QGetTOCItems,                                                                                                    \
      (QHSESSION hQSession, const char* pszTOCStartAt, int32_t eReaderType, int32_t* pcItemsRet,                       \
       const QTOCItemInfo** ppItemsRet, int32_t* pErc),                                                                \
      (hQSession, pszTOCStartAt, eReaderType, pcItemsRet, ppItemsRet, pErc))                                           \
    X(QGetQCategoryItems,                                                                                              \
      (QHSESSION hQSession, int32_t * pcItemsRet, const QCategoryInfo** ppItemsRet, int32_t* pErc),                    \
      (hQSession, pcItemsRet, ppItemsRet, pErc))                                                                       \
    X(QGetQCategoryInfo, (QHSESSION hQSession, int32_t idQCategory, QCategoryInfo * pInfo, int32_t * pErc),            \
      (hQSession, idQCategory, pInfo, pErc))                                                                           \
    X(QGetQSetQCategoryInfo, (QHSESSION hQSession, int32_t idQSet, QCategoryInfo * pInfo, int32_t * pErc),             \
      (hQSession, idQSet, pInfo, pErc))                                                                                \
    X(QGetQCategoryQuestionCounts,                                                                                     \
      (QHSESSION hQSession, int32_t idQCategory, int32_t cCounts, int32_t * prgCategoryCounts,                         \
       int32_t * prgSubcategoryCounts, int32_t * pErc),                                                                \
      (hQSession, idQCategory, cCounts, prgCategoryCounts, prgSubcategoryCounts, pErc))                                \
    X(QSetQCategoryDetailLevel, (QHSESSION hQSession, int32_t idQCategory, int32_t dwDetailLevelNew, int32_t * pErc),  \
      (hQSession, idQCategory, dwDetailLevelNew, pErc))                                                                \
    X(QGetQCategoryDetailLevelSettings, (QHSESSION hQSession, const char** ppszSettingsRet, int32_t* pErc),            \
      (hQSession, ppszSettingsRet, pErc))                                                                              \
    X(QSetQCategoryDetailLevelSettings, (QHSESSION hQSession, const char* pszSettings, int32_t* pErc),                 \
      (hQSession, pszSettings, pErc))                                                                                  \
    X(QGetScaleCategories,                                                                                             \
      (QHSESSION hQSession, const char* pszFilter, int32_t bIncludeHidden, int32_t* pcItemsRet,                        \
       const QScaleCategoryInfo** ppCategoriesRet, const QScaleInfo** ppScalesRet, int32_t* pErc),                     \
      (hQSession, pszFilter, bIncludeHidden, pcItemsRet, ppCategoriesRet, ppScalesRet, pErc))                          \
    X(QGetScalesForCategory,                                                                                           \
      (QHSESSION hQSession, const QScaleCategoryInfo* pCategory, int32_t* pcItemsRet, const QScaleInfo** ppItemsRet,   \
       int32_t* pErc),                                                                                                 \
      (hQSession, pCategory, pcItemsRet, ppItemsRet, pErc))                                                            \
    X(QSetScaleForCategory, (QHSESSION hQSession, int32_t idCategory, int32_t idScale, int32_t * pErc),                \
      (hQSession, idCategory, idScale, pErc))                                                                          \
    X(QGetScaleCategoryFilters, (QHSESSION hQSession, const char** ppszFiltersRet, int32_t* pErc),                     \
      (hQSession, ppszFiltersRet, pErc))                                                                               \
    X(QGetScaleCategorySettings, (QHSESSION hQSession, const char** ppszSettingsRet, int32_t* pErc),                   \
      (hQSession, ppszSettingsRet, pErc))                                                                              \
    X(QSetScaleCategorySettings, (QHSESSION hQSession, const char* pszSettings, int32_t* pErc),                        \
      (hQSession, pszSettings, pErc))                                                                                  \
    X(QGetScreeningData, (QHSESSION hQSession, QScreeningDataInfo * pInfo, int32_t * pErc), (hQSession, pInfo, pErc))  \
    X(QSetScreeningData, (QHSESSION hQSession, const QScreeningDataInfo* pInfo, int32_t* pErc),                        \
      (hQSession, pInfo, pErc))                                                                                        \
    X(QReadScreeningData, (QHSESSION hQSession, const char* pszFile, int32_t* pErc), (hQSession, pszFile, pErc))       \
    X(QGetScreeningState, (QHSESSION hQSession, int32_t * pcbStateRet, const uint8_t** ppStateRet, int32_t* pErc),     \
      (hQSession, pcbStateRet, ppStateRet, pErc))                                                                      \
    X(QSetScreeningState, (QHSESSION hQSession, int32_t cbState, const uint8_t* pState, int32_t* pErc),                \
      (hQSession, cbState, pState, pErc))                                                                              \
    X(QCreateReport,                                                                                                   \
      (QHSESSION hQSession, const QScreeningDataInfo* pData, const QReportTemplateInfo* pTemplate,                     \
       QReportInfo* pReport, int32_t* pErc),                                                                           \
      (hQSession, pData, pTemplate, pReport, pErc))

// Holds no data and no behaviour of its own. A real or scripted engine derives from it and
// overrides every listed call, and callers reach the engine only through these virtual calls, so
// swapping implementations needs no change in the callers. Each call reports success through its
// QBOOL result and its error code through pErc, so a caller reads both as the C interface defines
// them.
class IxVexaEngine {
public:
    // Virtual and defaulted so an engine held through an IxVexaEngine pointer can be deleted
    // through it and still run the derived class's destructor. Without this, deleting a scripted
    // engine through the base would be undefined behaviour.
    virtual ~IxVexaEngine() = default;
// Turns one list entry into a pure virtual declaration by pasting the parenthesised parameter list
// straight after the name. For example, the QLogoff entry becomes virtual QBOOL QLogoff(QHSESSION
// hQSession, int32_t * pErc) = 0;. The third macro argument, the argument list, is ignored here.
// It lets another expansion of the same list forward a call using the same parameter names.
#define VEXA_STATION_ENGINE_DECLARE(name, params, args) virtual QBOOL name params = 0;
    // Expands the whole list in its written order, giving one declaration per entry, so the order
    // of the virtual functions follows the list. The helper macro is undefined right afterwards so
    // its name cannot clash with another expansion that reuses it.
    VEXA_STATION_ENGINE_CALLS(VEXA_STATION_ENGINE_DECLARE)
#undef VEXA_STATION_ENGINE_DECLARE
};

// The engine the station uses when none is given: the real library unless
// a test installed another. The pointer is not owned.
IxVexaEngine& GetStationEngine();
// Because the engine is not owned, whoever installs one must keep it alive for as long as station
// code can still reach it through GetStationEngine. A scripted engine must be installed before the
// code it should serve calls into the engine.
IxVexaEngine* SetStationEngine(IxVexaEngine* pEngine);
