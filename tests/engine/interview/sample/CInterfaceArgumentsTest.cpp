// Every export with a NULL out pointer or record and with numbers out of
// their range: each call answers the code its comment in vexaapi.h names,
// and a refused call leaves the session usable. Optional cells that the
// header documents as "may be NULL" are taken without a code.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::PatientInfo;
using interview_test::Record;

using Call = std::function<QBOOL(QHSESSION, int32_t*)>;

// Builds a QGetSpecialtyInterviews call with "GETALL", 2 and the given date, so the date rows
// differ in only one field. Those rows accept 0/0/0 and 1980-02-30. They refuse -1, INT32_MIN and
// INT32_MAX in any one field with that field's own code, so each field is checked for range on its
// own and not as a calendar date.
Call SpecialtyInterviews(int32_t nYear, int32_t nMonth, int32_t nDay)
{
    // [=] copies the three numbers into the lambda. A reference capture would dangle once
    // SpecialtyInterviews returns, because the table keeps the call.
    return [=](QHSESSION h, int32_t* e) {
        const char* p = nullptr;
        return QGetSpecialtyInterviews(h, "GETALL", 2, nYear, nMonth, nDay, &p, e);
    };
}

// One row of the table: the call receives the session handle and an error cell. ercExpected serves
// twice: as the code wanted and, through VEXA_ERC_OK, as whether the call must return true.
struct Case {
    const char* name;
    Call call;
    int32_t ercExpected;  // 0: the call succeeds
};

// Rows run in this order on a single session, so a row may rely on what earlier rows left. The
// second test runs every row again with a handle no logon returned, so each row's other arguments
// stay as they are here.
const Case cases[] = {
    // Engine and sessions.
    {"QGetVersionInfo NULL", [](QHSESSION, int32_t* e) { return QGetVersionInfo(nullptr, e); },
     VEXA_ERC_VERSION_INFO_NULL},
    {"QGetLanguages NULL", [](QHSESSION, int32_t* e) { return QGetLanguages(nullptr, e); }, VEXA_ERC_LANGUAGES_NULL},
    {"QLogon NULL", [](QHSESSION, int32_t* e) { return QLogon(nullptr, e); }, VEXA_ERC_MISSING},
    {"QLogonEx NULL", [](QHSESSION, int32_t* e) { return QLogonEx("x", nullptr, e); }, VEXA_ERC_MISSING},
    {"QGetSessionHandle NULL record",
     [](QHSESSION, int32_t* e) {
         // The handle cell is valid, so the NULL encounter record is the only wrong argument.
         QHSESSION h = 0;
         return QGetSessionHandle(nullptr, &h, e);
     },
     VEXA_ERC_ENCOUNTER_ID_NULL},
    {"QGetSessionHandle NULL handle cell",
     [](QHSESSION h, int32_t* e) {
         // A real encounter id is fetched first. Its result is not checked and the next call
         // overwrites e, so only the NULL handle cell decides the code.
         QEncounterIdInfo id = Record<QEncounterIdInfo>();
         QGetEncounterId(h, &id, e);
         return QGetSessionHandle(&id, nullptr, e);
     },
     VEXA_ERC_MISSING},
    {"QGetInterviewDataSessionList NULL",
     [](QHSESSION, int32_t* e) { return QGetInterviewDataSessionList(nullptr, e); }, VEXA_ERC_SESSION_LIST_NULL},
    {"QGetInterviewData NULL encounter",
     [](QHSESSION, int32_t* e) {
         // A valid record, leaving the NULL encounter as the only wrong argument.
         QInterviewDataInfo info = Record<QInterviewDataInfo>();
         return QGetInterviewData(nullptr, &info, e);
     },
     VEXA_ERC_ENCOUNTER_ID_NULL},
    {"QGetInterviewData NULL record",
     [](QHSESSION h, int32_t* e) {
         QEncounterIdInfo id = Record<QEncounterIdInfo>();
         // As above, a real encounter id is fetched, so the NULL record alone is refused.
         QGetEncounterId(h, &id, e);
         return QGetInterviewData(&id, nullptr, e);
     },
     VEXA_ERC_INTERVIEW_DATA_NULL},
    {"QSetInterviewDataCollected NULL", [](QHSESSION, int32_t* e) { return QSetInterviewDataCollected(nullptr, 1, e); },
     VEXA_ERC_ENCOUNTER_ID_NULL},
    {"QGetEncounterId NULL", [](QHSESSION h, int32_t* e) { return QGetEncounterId(h, nullptr, e); },
     VEXA_ERC_ENCOUNTER_ID_NULL},
    {"QGetEncounterSettings NULL", [](QHSESSION h, int32_t* e) { return QGetEncounterSettings(h, nullptr, e); },
     VEXA_ERC_ENCOUNTER_SETTINGS_NULL},
    {"QSetEncounterSettings NULL", [](QHSESSION h, int32_t* e) { return QSetEncounterSettings(h, nullptr, e); },
     VEXA_ERC_ENCOUNTER_SETTINGS_NULL},
    {"QGetEvisitStatus NULL", [](QHSESSION h, int32_t* e) { return QGetEvisitStatus(h, nullptr, e); },
     VEXA_ERC_EVISIT_STATUS_NULL},
    {"QGetClientParameters NULL (optional)",
     [](QHSESSION h, int32_t* e) { return QGetClientParameters(h, nullptr, e); }, VEXA_ERC_OK},
    {"QGetSessionProperty NULL",
     [](QHSESSION h, int32_t* e) {
         // The key is set first so it exists, and the refusal comes from the NULL out cell rather
         // than from an unknown key.
         QSetSessionProperty(h, "Arguments.Test", "1", e);
         return QGetSessionProperty(h, "Arguments.Test", nullptr, e);
     },
     VEXA_ERC_MISSING},
    {"QSetSessionProperty NULL key", [](QHSESSION h, int32_t* e) { return QSetSessionProperty(h, nullptr, "1", e); },
     VEXA_ERC_MISSING},
    {"QSetSessionProperty NULL value",
     [](QHSESSION h, int32_t* e) { return QSetSessionProperty(h, "Arguments.Test", nullptr, e); }, VEXA_ERC_MISSING},
    {"QSetSessionPropertyUtf8 NULL key",
     [](QHSESSION h, int32_t* e) { return QSetSessionPropertyUtf8(h, nullptr, "1", 1, e); }, VEXA_ERC_MISSING},
    {"QSetSessionPropertyUtf8 NULL value",
     [](QHSESSION h, int32_t* e) { return QSetSessionPropertyUtf8(h, "Arguments.Test", nullptr, 0, e); },
     VEXA_ERC_MISSING},
    {"QSetSessionPropertyUtf8 -1 bytes",
     [](QHSESSION h, int32_t* e) { return QSetSessionPropertyUtf8(h, "Arguments.Test", "1", -1, e); },
     VEXA_ERC_MISSING},
    {"QSetSessionPropertyUtf8 INT_MIN bytes",
     [](QHSESSION h, int32_t* e) { return QSetSessionPropertyUtf8(h, "Arguments.Test", "1", INT32_MIN, e); },
     VEXA_ERC_MISSING},
    {"QSetSessionPropertyUtf8 0 bytes (an empty value)",
     [](QHSESSION h, int32_t* e) { return QSetSessionPropertyUtf8(h, "Arguments.Test", "1", 0, e); }, VEXA_ERC_OK},
    // Session commands: 1 to 13.
    {"QDoCommand NULL",
     [](QHSESSION h, int32_t* e) { return QDoCommand(h, 1, 0, 0, 0, nullptr, e); }, VEXA_ERC_MISSING},
    {"QDoCommand 0",
     [](QHSESSION h, int32_t* e) {
         // The out cell is valid. Command 0 lies just below the 1 to 13 range.
         const char* p = nullptr;
         return QDoCommand(h, 0, 0, 0, 0, &p, e);
     },
     VEXA_ERC_MISSING},
    {"QDoCommand 14",
     [](QHSESSION h, int32_t* e) {
         // Command 14 is one past the top of the range.
         const char* p = nullptr;
         return QDoCommand(h, 14, 0, 0, 0, &p, e);
     },
     VEXA_ERC_MISSING},
    // Patient and provider.
    {"QSetUserInfo NULL", [](QHSESSION h, int32_t* e) { return QSetUserInfo(h, nullptr, e); },
     VEXA_ERC_USER_INFO_NULL},
    {"QSetUserInfoUtf8 NULL", [](QHSESSION h, int32_t* e) { return QSetUserInfoUtf8(h, nullptr, e); },
     VEXA_ERC_USER_INFO_NULL},
    {"QGetUserInfo NULL", [](QHSESSION h, int32_t* e) { return QGetUserInfo(h, nullptr, e); },
     VEXA_ERC_USER_INFO_NULL},
    {"QGetPatientSSN NULL", [](QHSESSION h, int32_t* e) { return QGetPatientSSN(h, nullptr, e); }, VEXA_ERC_MISSING},
    {"QSetProviderInfo NULL", [](QHSESSION h, int32_t* e) { return QSetProviderInfo(h, nullptr, e); },
     VEXA_ERC_PROVIDER_NULL},
    {"QSetProviderInfo2 NULL", [](QHSESSION h, int32_t* e) { return QSetProviderInfo2(h, nullptr, e); },
     VEXA_ERC_PROVIDER_NULL},
    {"QSetProviderInfo3 NULL", [](QHSESSION h, int32_t* e) { return QSetProviderInfo3(h, nullptr, e); },
     VEXA_ERC_PROVIDER_NULL},
    {"QGetProviderInfo2 NULL", [](QHSESSION h, int32_t* e) { return QGetProviderInfo2(h, nullptr, e); },
     VEXA_ERC_PROVIDER_NULL},
    {"QGetProviderInfo3 NULL", [](QHSESSION h, int32_t* e) { return QGetProviderInfo3(h, nullptr, e); },
     VEXA_ERC_PROVIDER_NULL},
    {"QGetEmployerName NULL", [](QHSESSION h, int32_t* e) { return QGetEmployerName(h, nullptr, e); },
     VEXA_ERC_MISSING},
    // Complaints, lookup, specialities, queue.
    {"QAddComplaint NULL", [](QHSESSION h, int32_t* e) { return QAddComplaint(h, nullptr, e); },
     VEXA_ERC_COMPLAINT_NULL},
    {"QNLQLookup NULL", [](QHSESSION h, int32_t* e) { return QNLQLookup(h, nullptr, e); }, VEXA_ERC_NLQ_ITEM_NULL},
    {"QNLQLookupEx NULL count",
     [](QHSESSION h, int32_t* e) {
         // The count cell is NULL while the array cell is valid. The next row reverses them.
         const QNLQItemInfo* p = nullptr;
         return QNLQLookupEx(h, "headache", nullptr, &p, e);
     },
     VEXA_ERC_MISSING},
    {"QNLQLookupEx NULL array",
     [](QHSESSION h, int32_t* e) {
         int32_t c = 0;
         return QNLQLookupEx(h, "headache", &c, nullptr, e);
     },
     VEXA_ERC_MISSING},
    {"QNLQIsValidComplaint NULL",
     [](QHSESSION h, int32_t* e) { return QNLQIsValidComplaint(h, "headache", nullptr, e); }, VEXA_ERC_MISSING},
    {"QGetQuestionnaireQueue NULL count (empty queue)",
     [](QHSESSION h, int32_t* e) {
         // Nothing has been queued, yet the NULL count cell is still refused.
         const QQueueItemInfo* p = nullptr;
         return QGetQuestionnaireQueue(h, 0, -1, nullptr, &p, e);
     },
     VEXA_ERC_QUEUE_COUNT_NULL},
    {"QGetQuestionnaireQueue NULL array (empty queue)",
     [](QHSESSION h, int32_t* e) {
         int32_t c = 0;
         return QGetQuestionnaireQueue(h, 0, -1, &c, nullptr, e);
     },
     VEXA_ERC_QUEUE_ARRAY_NULL},
    {"QUpdateQuestionnaireQueue NULL count",
     [](QHSESSION h, int32_t* e) {
         // Zero items are asked for, and the row expects the count code for the NULL count cell,
         // not the items code.
         const QQueueItemInfo* p = nullptr;
         return QUpdateQuestionnaireQueue(h, 0, 0, nullptr, 0, 0, nullptr, &p, e);
     },
     VEXA_ERC_QUEUE_COUNT_NULL},
    {"QUpdateQuestionnaireQueue NULL array",
     [](QHSESSION h, int32_t* e) {
         int32_t c = 0;
         return QUpdateQuestionnaireQueue(h, 0, 0, nullptr, 0, 0, &c, nullptr, e);
     },
     VEXA_ERC_QUEUE_ARRAY_NULL},
    {"QUpdateQuestionnaireQueue NULL items",
     [](QHSESSION h, int32_t* e) {
         // Both out cells are valid and one item is asked for, so the NULL items pointer is
         // refused.
         int32_t c = 0;
         const QQueueItemInfo* p = nullptr;
         return QUpdateQuestionnaireQueue(h, 0, 1, nullptr, 0, 0, &c, &p, e);
     },
     VEXA_ERC_QUEUE_ITEM_NULL},
    {"QGetMedicalSpecialities NULL count",
     [](QHSESSION h, int32_t* e) {
         // NULL count with a valid array cell. The next row reverses them.
         const QMedicalSpecialityInfo* p = nullptr;
         return QGetMedicalSpecialities(h, nullptr, &p, e);
     },
     VEXA_ERC_SPECIALITY_COUNT_NULL},
    {"QGetMedicalSpecialities NULL array",
     [](QHSESSION h, int32_t* e) {
         int32_t c = 0;
         return QGetMedicalSpecialities(h, &c, nullptr, e);
     },
     VEXA_ERC_SPECIALITY_ARRAY_NULL},
    {"QGetSpecialtyFilter NULL", [](QHSESSION h, int32_t* e) { return QGetSpecialtyFilter(h, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QGetSpecialtyInterview NULL", [](QHSESSION h, int32_t* e) { return QGetSpecialtyInterview(h, 1, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QGetSpecialtyInterviews NULL",
     [](QHSESSION h, int32_t* e) { return QGetSpecialtyInterviews(h, "FP", 2, 1980, 5, 17, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QGetSpecialtyInterviews NULL specialty",
     [](QHSESSION h, int32_t* e) {
         // The out cell is valid, so the NULL specialty name is refused.
         const char* p = nullptr;
         return QGetSpecialtyInterviews(h, nullptr, 2, 1980, 5, 17, &p, e);
     },
     VEXA_ERC_MISSING},
    // Each date field with -1, INT_MIN and INT_MAX; 0 is an unknown part.
    {"QGetSpecialtyInterviews year -1", SpecialtyInterviews(-1, 5, 17), VEXA_ERC_USER_BIRTH_YEAR},
    {"QGetSpecialtyInterviews year INT_MIN", SpecialtyInterviews(INT32_MIN, 5, 17), VEXA_ERC_USER_BIRTH_YEAR},
    {"QGetSpecialtyInterviews year INT_MAX", SpecialtyInterviews(INT32_MAX, 5, 17), VEXA_ERC_USER_BIRTH_YEAR},
    {"QGetSpecialtyInterviews month -1", SpecialtyInterviews(1980, -1, 17), VEXA_ERC_USER_BIRTH_MONTH},
    {"QGetSpecialtyInterviews month INT_MIN", SpecialtyInterviews(1980, INT32_MIN, 17), VEXA_ERC_USER_BIRTH_MONTH},
    {"QGetSpecialtyInterviews month INT_MAX", SpecialtyInterviews(1980, INT32_MAX, 17), VEXA_ERC_USER_BIRTH_MONTH},
    {"QGetSpecialtyInterviews day -1", SpecialtyInterviews(1980, 5, -1), VEXA_ERC_USER_BIRTH_DAY},
    {"QGetSpecialtyInterviews day INT_MIN", SpecialtyInterviews(1980, 5, INT32_MIN), VEXA_ERC_USER_BIRTH_DAY},
    {"QGetSpecialtyInterviews day INT_MAX", SpecialtyInterviews(1980, 5, INT32_MAX), VEXA_ERC_USER_BIRTH_DAY},
    {"QGetSpecialtyInterviews unknown date (0/0/0)", SpecialtyInterviews(0, 0, 0), VEXA_ERC_OK},
    {"QGetSpecialtyInterviews 30 February", SpecialtyInterviews(1980, 2, 30), VEXA_ERC_OK},
    {"QUpdateQuestionnaireQueue INT_MAX items (nothing read or allocated)",
     [](QHSESSION h, int32_t* e) {
         // A single record is given with a count of INT32_MAX. The row expects the count to be
         // refused with the size code.
         const QQueueItemInfo item = Record<QQueueItemInfo>();
         int32_t c = 0;
         const QQueueItemInfo* p = nullptr;
         return QUpdateQuestionnaireQueue(h, 0, INT32_MAX, &item, 0, 0, &c, &p, e);
     },
     VEXA_ERC_QUEUE_ITEM_SIZE},
    {"QUpdateQuestionnaireQueue one more than a queue holds",
     [](QHSESSION h, int32_t* e) {
         // 10001 items get the same size code as INT32_MAX.
         const QQueueItemInfo item = Record<QQueueItemInfo>();
         int32_t c = 0;
         const QQueueItemInfo* p = nullptr;
         return QUpdateQuestionnaireQueue(h, 0, 10001, &item, 0, 0, &c, &p, e);
     },
     VEXA_ERC_QUEUE_ITEM_SIZE},
    // Questions and answers.
    {"QGetNextQuestionIds NULL ids",
     [](QHSESSION h, int32_t* e) {
         // NULL ids with a valid count cell. The next row reverses them.
         int32_t c = 0;
         return QGetNextQuestionIds(h, nullptr, &c, e);
     },
     VEXA_ERC_MISSING},
    {"QGetNextQuestionIds NULL count",
     [](QHSESSION h, int32_t* e) {
         const int32_t* p = nullptr;
         return QGetNextQuestionIds(h, &p, nullptr, e);
     },
     VEXA_ERC_MISSING},
    {"QGetCurrentQuestionIds NULL",
     [](QHSESSION h, int32_t* e) { return QGetCurrentQuestionIds(h, nullptr, nullptr, e); }, VEXA_ERC_MISSING},
    {"QGetCurrentQuestion NULL record",
     [](QHSESSION h, int32_t* e) {
         // A valid id cell with a NULL record gives the record code, not VEXA_ERC_MISSING.
         int32_t id = 0;
         return QGetCurrentQuestion(h, &id, nullptr, e);
     },
     VEXA_ERC_QUESTION_INFO_NULL},
    {"QGetQuestionInfo NULL", [](QHSESSION h, int32_t* e) { return QGetQuestionInfo(h, 1001, nullptr, e); },
     VEXA_ERC_QUESTION_INFO_NULL},
    // A NULL answer record reads as a record of the wrong size.
    {"QGetAnswerInfo NULL", [](QHSESSION h, int32_t* e) { return QGetAnswerInfo(h, 1, nullptr, e); },
     VEXA_ERC_ANSWER_INFO_SIZE},
    {"QGetPreviewQuestions NULL", [](QHSESSION h, int32_t* e) { return QGetPreviewQuestions(h, nullptr, 1, e); },
     VEXA_ERC_MISSING},
    {"QGetQuestionsDoneCount NULL", [](QHSESSION h, int32_t* e) { return QGetQuestionsDoneCount(h, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QGetQuestionDoneAt NULL", [](QHSESSION h, int32_t* e) { return QGetQuestionDoneAt(h, 0, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QGetQuestionDoneAt -1",
     [](QHSESSION h, int32_t* e) {
         // The out cell is valid, so index -1 alone is refused.
         int32_t id = 0;
         return QGetQuestionDoneAt(h, -1, &id, e);
     },
     VEXA_ERC_MISSING},
    {"QGetInterviewCursor NULL (optional)",
     [](QHSESSION h, int32_t* e) { return QGetInterviewCursor(h, nullptr, nullptr, e); }, VEXA_ERC_OK},
    {"QSetInterviewCursor 7", [](QHSESSION h, int32_t* e) { return QSetInterviewCursor(h, 7, e); },
     VEXA_ERC_CURSOR_MOVE},
    {"QLookupAnswer NULL", [](QHSESSION h, int32_t* e) { return QLookupAnswer(h, 1001, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QLookupAnswerOriginal NULL", [](QHSESSION h, int32_t* e) { return QLookupAnswerOriginal(h, 1001, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QLookupAnswerField NULL",
     [](QHSESSION h, int32_t* e) { return QLookupAnswerField(h, 1001, 1, 0, nullptr, e); }, VEXA_ERC_MISSING},
    {"QLookupAnswerFieldOriginal NULL",
     [](QHSESSION h, int32_t* e) { return QLookupAnswerFieldOriginal(h, 1001, 1, 0, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QGetWhenInfo NULL", [](QHSESSION h, int32_t* e) { return QGetWhenInfo(h, 7701, nullptr, e); },
     VEXA_ERC_WHEN_INFO_NULL},
    {"QGetWhoInfo NULL", [](QHSESSION h, int32_t* e) { return QGetWhoInfo(h, 7712, nullptr, e); },
     VEXA_ERC_WHO_INFO_NULL},
    // Table of contents and categories; detail levels 0 to 10.
    {"QGetTOCItems NULL count",
     [](QHSESSION h, int32_t* e) {
         // NULL count with a valid array cell. The next row reverses them.
         const QTOCItemInfo* p = nullptr;
         return QGetTOCItems(h, nullptr, 1, nullptr, &p, e);
     },
     VEXA_ERC_ITEM_COUNT_NULL},
    {"QGetTOCItems NULL array",
     [](QHSESSION h, int32_t* e) {
         int32_t c = 0;
         return QGetTOCItems(h, nullptr, 1, &c, nullptr, e);
     },
     VEXA_ERC_ITEM_ARRAY_NULL},
    {"QGetTOCItems2 NULL count",
     [](QHSESSION h, int32_t* e) {
         // Every other argument is NULL as well, yet the count cell is the one reported.
         const QTOCItemInfo2* p = nullptr;
         return QGetTOCItems2(h, nullptr, nullptr, nullptr, nullptr, &p, e);
     },
     VEXA_ERC_ITEM_COUNT_NULL},
    {"QGetQCategoryItems NULL count",
     [](QHSESSION h, int32_t* e) {
         // These are the same pair of checks as for QGetTOCItems, with the same codes.
         const QCategoryInfo* p = nullptr;
         return QGetQCategoryItems(h, nullptr, &p, e);
     },
     VEXA_ERC_ITEM_COUNT_NULL},
    {"QGetQCategoryItems NULL array",
     [](QHSESSION h, int32_t* e) {
         int32_t c = 0;
         return QGetQCategoryItems(h, &c, nullptr, e);
     },
     VEXA_ERC_ITEM_ARRAY_NULL},
    {"QGetQCategoryInfo NULL", [](QHSESSION h, int32_t* e) { return QGetQCategoryInfo(h, 111, nullptr, e); },
     VEXA_ERC_CATEGORY_INFO_NULL},
    {"QGetQSetQCategoryInfo NULL", [](QHSESSION h, int32_t* e) { return QGetQSetQCategoryInfo(h, 2001, nullptr, e); },
     VEXA_ERC_CATEGORY_INFO_NULL},
    {"QGetQCategoryQuestionCounts NULL",
     [](QHSESSION h, int32_t* e) { return QGetQCategoryQuestionCounts(h, 111, 10, nullptr, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QGetQCategoryQuestionCounts -1",
     [](QHSESSION h, int32_t* e) {
         // Two valid arrays of 10 are given, so the count -1 alone is refused, with the same code
         // as NULL arrays.
         int32_t a[10] = {}, b[10] = {};
         return QGetQCategoryQuestionCounts(h, 111, -1, a, b, e);
     },
     VEXA_ERC_MISSING},
    {"QSetQCategoryDetailLevel 11", [](QHSESSION h, int32_t* e) { return QSetQCategoryDetailLevel(h, 111, 11, e); },
     VEXA_ERC_MISSING},
    {"QSetQCategoryDetailLevel -1", [](QHSESSION h, int32_t* e) { return QSetQCategoryDetailLevel(h, 111, -1, e); },
     VEXA_ERC_MISSING},
    {"QSetQCategoryDetailLevel 10", [](QHSESSION h, int32_t* e) { return QSetQCategoryDetailLevel(h, 111, 10, e); },
     VEXA_ERC_OK},
    {"QGetQCategoryDetailLevelEx NULL",
     [](QHSESSION h, int32_t* e) { return QGetQCategoryDetailLevelEx(h, "HPI", nullptr, e); }, VEXA_ERC_MISSING},
    {"QSetQCategoryDetailLevelEx 11",
     [](QHSESSION h, int32_t* e) { return QSetQCategoryDetailLevelEx(h, "\\", 11, e); }, VEXA_ERC_MISSING},
    {"QSetQCategoryDetailLevelEx -1",
     [](QHSESSION h, int32_t* e) { return QSetQCategoryDetailLevelEx(h, "\\", -1, e); }, VEXA_ERC_MISSING},
    {"QGetQCategoryDetailLevelSettings NULL",
     [](QHSESSION h, int32_t* e) { return QGetQCategoryDetailLevelSettings(h, nullptr, e); }, VEXA_ERC_MISSING},
    {"QSetQCategoryDetailLevelSettings NULL",
     [](QHSESSION h, int32_t* e) { return QSetQCategoryDetailLevelSettings(h, nullptr, e); }, VEXA_ERC_MISSING},
    {"QSetQCategoryDetailLevelSettings empty (changes nothing)",
     [](QHSESSION h, int32_t* e) { return QSetQCategoryDetailLevelSettings(h, "", e); }, VEXA_ERC_OK},
    // Scales.
    {"QScoreAllScales NULL (optional)", [](QHSESSION h, int32_t* e) { return QScoreAllScales(h, nullptr, e); },
     VEXA_ERC_OK},
    {"QGetScaleScore NULL", [](QHSESSION h, int32_t* e) { return QGetScaleScore(h, 0, nullptr, e); },
     VEXA_ERC_SCALE_INFO_NULL},
    {"QGetScaleScore -1",
     [](QHSESSION h, int32_t* e) {
         // A valid record is given, so scale -1 is refused as an unknown scale.
         QScaleScoreInfo info = Record<QScaleScoreInfo>();
         return QGetScaleScore(h, -1, &info, e);
     },
     VEXA_ERC_NO_SUCH_SCALE},
    {"QGetScaleCategories NULL count",
     [](QHSESSION h, int32_t* e) {
         // Valid category and scale cells with a NULL count cell.
         const QScaleCategoryInfo* pc = nullptr;
         const QScaleInfo* ps = nullptr;
         return QGetScaleCategories(h, nullptr, 1, nullptr, &pc, &ps, e);
     },
     VEXA_ERC_SCALE_COUNT_NULL},
    {"QGetScaleCategories NULL array",
     [](QHSESSION h, int32_t* e) {
         // Valid count and scale cells with a NULL category array cell.
         int32_t c = 0;
         const QScaleInfo* ps = nullptr;
         return QGetScaleCategories(h, nullptr, 1, &c, nullptr, &ps, e);
     },
     VEXA_ERC_SCALE_ARRAY_NULL},
    {"QGetScalesForCategory NULL record",
     [](QHSESSION h, int32_t* e) {
         // NULL category record with valid count and array cells.
         int32_t c = 0;
         const QScaleInfo* p = nullptr;
         return QGetScalesForCategory(h, nullptr, &c, &p, e);
     },
     VEXA_ERC_SCALE_CATEGORY_NULL},
    {"QGetScalesForCategory NULL count",
     [](QHSESSION h, int32_t* e) {
         // A record is given, so the NULL count is what is reported.
         QScaleCategoryInfo cat = Record<QScaleCategoryInfo>();
         // Category -1 does not change the code: the row still expects the count code.
         cat.lCategoryId = -1;
         const QScaleInfo* p = nullptr;
         return QGetScalesForCategory(h, &cat, nullptr, &p, e);
     },
     VEXA_ERC_SCALE_COUNT_NULL},
    {"QGetScaleCategoryFilters NULL", [](QHSESSION h, int32_t* e) { return QGetScaleCategoryFilters(h, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QGetScaleCategorySettings NULL",
     [](QHSESSION h, int32_t* e) { return QGetScaleCategorySettings(h, nullptr, e); }, VEXA_ERC_MISSING},
    {"QSetScaleCategorySettings NULL",
     [](QHSESSION h, int32_t* e) { return QSetScaleCategorySettings(h, nullptr, e); }, VEXA_ERC_MISSING},
    {"QSetScaleCategorySettings empty (changes nothing)",
     [](QHSESSION h, int32_t* e) { return QSetScaleCategorySettings(h, "", e); }, VEXA_ERC_OK},
    // 0 turns the category's scale off and -1 chooses its default: meant.
    {"QSetScaleForCategory scale 0 (off)", [](QHSESSION h, int32_t* e) { return QSetScaleForCategory(h, 2, 0, e); },
     VEXA_ERC_OK},
    {"QSetScaleForCategory scale -1 (the default)",
     [](QHSESSION h, int32_t* e) { return QSetScaleForCategory(h, 2, -1, e); }, VEXA_ERC_OK},
    {"QSetScaleForCategory scale 1", [](QHSESSION h, int32_t* e) { return QSetScaleForCategory(h, 2, 1, e); },
     VEXA_ERC_NO_SUCH_CATEGORY_SCALE},
    {"QSetScaleForCategory scale INT_MIN",
     [](QHSESSION h, int32_t* e) { return QSetScaleForCategory(h, 2, INT32_MIN, e); }, VEXA_ERC_NO_SUCH_CATEGORY_SCALE},
    // Screening data, state, results and reports.
    {"QGetScreeningData NULL", [](QHSESSION h, int32_t* e) { return QGetScreeningData(h, nullptr, e); },
     VEXA_ERC_SCREENING_DATA_NULL},
    {"QGetScreeningState NULL size",
     [](QHSESSION h, int32_t* e) {
         // NULL size cell with a valid buffer cell. The next row reverses them.
         const uint8_t* p = nullptr;
         return QGetScreeningState(h, nullptr, &p, e);
     },
     VEXA_ERC_MISSING},
    {"QGetScreeningState NULL buffer",
     [](QHSESSION h, int32_t* e) {
         int32_t c = 0;
         return QGetScreeningState(h, &c, nullptr, e);
     },
     VEXA_ERC_MISSING},
    {"QSetScreeningState NULL", [](QHSESSION h, int32_t* e) { return QSetScreeningState(h, 10, nullptr, e); },
     VEXA_ERC_MISSING},
    {"QSetScreeningState -1",
     [](QHSESSION h, int32_t* e) {
         // Four valid bytes are given, so only the size -1 is refused.
         const uint8_t b[4] = {};
         return QSetScreeningState(h, -1, b, e);
     },
     VEXA_ERC_MISSING},
    // The name is looked up before the record is checked.
    {"QGetScreeningProperty NULL, unknown name",
     [](QHSESSION h, int32_t* e) { return QGetScreeningProperty(h, "x", nullptr, e); },
     VEXA_ERC_NO_SUCH_SCREENING_PROPERTY},
    {"QGetResults NULL (optional)", [](QHSESSION h, int32_t* e) { return QGetResults(h, 0, nullptr, nullptr, e); },
     VEXA_ERC_OK},
    {"QCreateReport NULL report",
     [](QHSESSION h, int32_t* e) {
         // A template of kind 1 with a NULL report record.
         QReportTemplateInfo t = Record<QReportTemplateInfo>();
         t.lKind = 1;
         return QCreateReport(h, nullptr, &t, nullptr, e);
     },
     VEXA_ERC_REPORT_NULL},
    {"QCreateReport NULL template",
     [](QHSESSION h, int32_t* e) {
         // A report record with a NULL template.
         QReportInfo r = Record<QReportInfo>();
         return QCreateReport(h, nullptr, nullptr, &r, e);
     },
     VEXA_ERC_REPORT_TEMPLATE_NULL},
    {"QCreateReport kind 11",
     [](QHSESSION h, int32_t* e) {
         QReportTemplateInfo t = Record<QReportTemplateInfo>();
         // Kind 11 with both records valid is refused.
         t.lKind = 11;
         QReportInfo r = Record<QReportInfo>();
         return QCreateReport(h, nullptr, &t, &r, e);
     },
     VEXA_ERC_MISSING},
    {"QCreateReport kind -1",
     [](QHSESSION h, int32_t* e) {
         QReportTemplateInfo t = Record<QReportTemplateInfo>();
         // Kind -1 is refused in the same way.
         t.lKind = -1;
         QReportInfo r = Record<QReportInfo>();
         return QCreateReport(h, nullptr, &t, &r, e);
     },
     VEXA_ERC_MISSING},
    {"QCreateReport kind 0 with the caller's template",
     [](QHSESSION h, int32_t* e) {
         // lKind is left as Record gives it and the template comes from the caller. The call must
         // succeed.
         QReportTemplateInfo t = Record<QReportTemplateInfo>();
         t.pszTemplate = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%>";
         QReportInfo r = Record<QReportInfo>();
         return QCreateReport(h, nullptr, &t, &r, e);
     },
     VEXA_ERC_OK},
};

class CInterfaceArgumentsTest : public ::testing::Test {
protected:
    // One sample engine serves the suite, and each test logs on its own session.
    static void SetUpTestSuite() { interview_test::InitializeSampleEngine(); }
};

TEST_F(CInterfaceArgumentsTest, EveryExportAnswersItsDocumentedCode)
{
    QHSESSION h = 0;
    int32_t erc = -1;
    // A session and a patient are set up first. RecordAndCellErrors shows QGetCurrentQuestion
    // refusing before a patient is set, so this lets the rows reach their argument checks.
    ASSERT_TRUE(QLogonEx("arguments", &h, &erc)) << erc;
    QUserInfo user = PatientInfo(2);
    ASSERT_TRUE(QSetUserInfo(h, &user, &erc)) << erc;
    for (const Case& c : cases) {
        // The cell starts at -1, so a call that never writes it fails the check.
        int32_t ercCall = -1;
        const QBOOL b = c.call(h, &ercCall);
        EXPECT_EQ(ercCall, c.ercExpected) << c.name;
        // The return must match the code: true exactly when VEXA_ERC_OK is expected.
        EXPECT_EQ(b != 0, c.ercExpected == VEXA_ERC_OK) << c.name;
    }
    // The refused calls left the session usable: the page the calls above
    // built is there, and it is processed.
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    EXPECT_TRUE(QGetCurrentQuestionIds(h, &pIds, &cIds, &erc)) << erc;
    EXPECT_GT(cIds, 0);
    EXPECT_TRUE(QProcessAnswers(h, &erc)) << erc;
    EXPECT_TRUE(QLogoff(h, &erc)) << erc;
}

TEST_F(CInterfaceArgumentsTest, AnUnknownHandleIsNamedBeforeAnyArgument)
{
    // The handle comes first even when the arguments are wrong as well.
    const QHSESSION hUnknown = 0x7ffffff0;
    // Every row runs with a handle no logon returned and must be refused with
    // VEXA_ERC_INVALID_SESSION. This holds even where its other arguments would also be refused,
    // or where the row would otherwise succeed.
    for (const Case& c : cases) {
        const std::string name = c.name;
        // rfind(prefix, 0) == 0 tests whether the name starts with the prefix. So
        // "QGetSessionHandle" skips both of its rows, and "QGetInterviewData" also skips
        // "QGetInterviewDataSessionList".
        if (name.rfind("QGetVersionInfo", 0) == 0 || name.rfind("QGetLanguages", 0) == 0 ||
            name.rfind("QLogon", 0) == 0 || name.rfind("QGetSessionHandle", 0) == 0 ||
            name.rfind("QGetInterviewData", 0) == 0 || name.rfind("QSetInterviewDataCollected", 0) == 0 ||
            name.rfind("QSetInterviewCursor", 0) == 0)
            continue;  // no handle, or the move command comes first
        int32_t ercCall = -1;
        // The call must return false as well as give the session code.
        EXPECT_FALSE(c.call(hUnknown, &ercCall)) << c.name;
        EXPECT_EQ(ercCall, VEXA_ERC_INVALID_SESSION) << c.name;
    }
}

}  // namespace
