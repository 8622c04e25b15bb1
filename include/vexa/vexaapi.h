#ifndef VEXAAPI_H
#define VEXAAPI_H
/*
 * vexaapi.h - the C interface of the interview engine library VexaEng20
 * (libVexaEng20.so).
 *
 * Conventions shared by every function below:
 *
 *  - Every function except QMemCpy returns a 32-bit flag (1 success, 0
 *    failure) and writes the engine error code into *pErc, its last argument:
 *    0 when all went well, else one of the codes listed with the function
 *    (QGetErrorMessage gives the text of any code). pErc may be NULL; the code
 *    is then not handed back. VEXA_ERC_NO_MORE_QUESTIONS is not a failure of
 *    the call but the normal end of an interview.
 *  - Session functions take a handle from QLogon/QLogonEx/QGetSessionHandle
 *    first. An unknown handle (never issued, logged off, purged or parked)
 *    gives VEXA_ERC_INVALID_SESSION before anything else is looked at.
 *    Handles are never reused while the library stays loaded. What a
 *    session keeps for the caller (texts and arrays valid "until the next
 *    call" of the session) is freed when the session ends. Calls for one
 *    session should not overlap (calls that do wait for each other, so their
 *    order is the host's guess); calls for different sessions may run on any
 *    threads.
 *    QSetInterviewCursor names a bad move command (VEXA_ERC_CURSOR_MOVE)
 *    before the handle.
 *  - Records ("...Info") are allocated by the caller, who sets cbSize to
 *    sizeof the record before every call. Each record function checks, in this
 *    order: NULL pointer, wrong cbSize, (never raised here) inaccessible
 *    memory, each with the record's own code. A record that fails a check is
 *    not touched. The engine never writes into a record that it only reads.
 *  - Text in fixed fields is zero-terminated UTF-8. The engine reads at most
 *    the field's size less one byte of it (an unterminated field is cut, not
 *    overrun) and writes at most the field's size less one byte, always
 *    terminated, never splitting a UTF-8 sequence.
 *  - psz arguments are zero-terminated UTF-8 texts read during the call; NULL
 *    counts as an empty text unless said otherwise.
 *  - Pointers the engine hands out (names ending in Ret, "engine-owned"
 *    fields) point into engine memory: never free or change it; copy what you
 *    keep before the validity given with the function ends.
 *
 * The library exports every function declared here and nothing else (the
 * version script engine/api/VexaEng20.map lists them).
 *
 * The header compiles as C11 and as C++. Records use fixed-width fields in
 * the natural layout of the platform; the asserts at the end pin sizes and
 * offsets for 64-bit builds.
 */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VEXAAPI __attribute__((visibility("default")))
#else
#define VEXAAPI
#endif

typedef int32_t QBOOL;
/* A session handle. (QHSESSION)-1 marks a failed logon. */
typedef uint32_t QHSESSION;

/* The interface version this header describes. VEXAAPI_VERSION_NUMBER is
   major * 1000000 + minor * 1000 + patch, for tests with #if. */
#define VEXAAPI_VERSION        "2.0.0"
#define VEXAAPI_VERSION_NUMBER 2000000

/* ------------------------------------------------------------------------ */
/* Result codes written through pErc                                         */
/* ------------------------------------------------------------------------ */

/* For records, _NULL is a NULL record pointer, _SIZE a wrong cbSize and
   _ACCESS an inaccessible record (never raised: every non-NULL pointer is
   taken as accessible). Codes marked "no text" give "Unknown error code"
   from QGetErrorMessage. */
#define VEXA_ERC_OK                   0   /* no error */
#define VEXA_ERC_INVALID_SESSION      101 /* the session handle is unknown */
#define VEXA_ERC_QUESTION_SIZE        102 /* a question record has the wrong size (same text as 113) */
#define VEXA_ERC_TOC_SIZE             108 /* a table-of-contents record has the wrong size */
#define VEXA_ERC_PAGE_PENDING         109 /* the current page has not been processed yet */
#define VEXA_ERC_NO_MORE_QUESTIONS    110 /* the interview has ended: not a failure */
#define VEXA_ERC_NO_SUCH_QUESTION     111 /* the requested question does not exist */
#define VEXA_ERC_QUESTION_INFO_NULL   112 /* QQuestionInfo */
#define VEXA_ERC_QUESTION_INFO_SIZE   113
#define VEXA_ERC_QUESTION_INFO_ACCESS 114
#define VEXA_ERC_ANSWER_INFO_NULL     116 /* QAnswerInfo */
#define VEXA_ERC_ANSWER_INFO_SIZE     117
#define VEXA_ERC_ANSWER_INFO_ACCESS   118
#define VEXA_ERC_INVALID_QUESTION     119 /* the question id is not valid here */
#define VEXA_ERC_NO_USER              120 /* no patient has been set */
#define VEXA_ERC_USER_INFO_NULL       121 /* QUserInfo */
#define VEXA_ERC_USER_INFO_SIZE       122
#define VEXA_ERC_USER_INFO_ACCESS     123
#define VEXA_ERC_USER_GENDER          124 /* the patient's gender is not valid */
#define VEXA_ERC_USER_BIRTH_DAY       125 /* the day of birth is not valid */
#define VEXA_ERC_USER_BIRTH_MONTH     126 /* the month of birth is not valid */
#define VEXA_ERC_USER_BIRTH_DATE      127 /* the date of birth is not valid */
#define VEXA_ERC_RESULT_INFO_NULL     128 /* results record */
#define VEXA_ERC_RESULT_INFO_SIZE     129
#define VEXA_ERC_RESULT_INFO_ACCESS   130
#define VEXA_ERC_INIT_INFO_SIZE       131 /* QInitInfo */
#define VEXA_ERC_INIT_INFO_ACCESS     132
#define VEXA_ERC_VERSION_INFO_NULL    133 /* QVersionInfo */
#define VEXA_ERC_VERSION_INFO_SIZE    134
#define VEXA_ERC_VERSION_INFO_ACCESS  135
#define VEXA_ERC_SCALE_INFO_NULL      137 /* QScaleScoreInfo */
#define VEXA_ERC_SCALE_INFO_SIZE      138
#define VEXA_ERC_SCALE_INFO_ACCESS    139
#define VEXA_ERC_NO_SUCH_SCALE        140 /* the requested scale does not exist */
#define VEXA_ERC_QUESTION_CODE_NULL   141 /* question code record */
#define VEXA_ERC_QUESTION_CODE_SIZE   142
#define VEXA_ERC_QUESTION_CODE_ACCESS 143
#define VEXA_ERC_MISSING                                                                                     \
    144 /* no text: a NULL out pointer, an index or number out of range, a missing knowledge-base part or an \
           unusable session-state buffer */
#define VEXA_ERC_TOC_START                   145 /* the table-of-contents start location is not valid */
#define VEXA_ERC_RESULT_ITEM_SIZE            146 /* a result item record has the wrong size */
#define VEXA_ERC_NO_QSET                     148 /* the question set is missing */
#define VEXA_ERC_CODE_TYPE                   150 /* the code type is not valid */
#define VEXA_ERC_CODE_INFO_SIZE              151 /* QCodeInfo (note: size before NULL) */
#define VEXA_ERC_CODE_INFO_NULL              152
#define VEXA_ERC_CODE_INFO_ACCESS            153
#define VEXA_ERC_READER_TYPE                 154 /* the reader type is not valid */
#define VEXA_ERC_NOT_IMPLEMENTED             155 /* the function is not implemented */
#define VEXA_ERC_CATEGORY_INFO_NULL          156 /* QCategoryInfo */
#define VEXA_ERC_CATEGORY_INFO_SIZE          157
#define VEXA_ERC_CATEGORY_INFO_ACCESS        158
#define VEXA_ERC_NO_SUCH_WHEN                159 /* the when code was not found */
#define VEXA_ERC_WHEN_INFO_NULL              160 /* QWhenInfo */
#define VEXA_ERC_WHEN_INFO_SIZE              161
#define VEXA_ERC_WHEN_INFO_ACCESS            162
#define VEXA_ERC_NO_SUCH_WHO                 163 /* the who code was not found */
#define VEXA_ERC_WHO_INFO_NULL               164 /* QWhoInfo */
#define VEXA_ERC_WHO_INFO_SIZE               165
#define VEXA_ERC_WHO_INFO_ACCESS             166
#define VEXA_ERC_NO_SUCH_CATEGORY            167 /* the category was not found */
#define VEXA_ERC_NARRATIVE_INFO_NULL         168 /* QNarrativeInfo */
#define VEXA_ERC_NARRATIVE_INFO_SIZE         169
#define VEXA_ERC_NARRATIVE_INFO_ACCESS       170
#define VEXA_ERC_USER_TYPE                   171 /* the patient record's user type is not valid */
#define VEXA_ERC_CONNECTION_TYPE             172 /* the connection type is not valid */
#define VEXA_ERC_ITEM_COUNT_NULL             174 /* no text: NULL count pointer of a category or contents list */
#define VEXA_ERC_ITEM_ARRAY_NULL             175 /* no text: NULL array pointer of a category or contents list */
#define VEXA_ERC_NO_SUCH_TOC_ITEM            176 /* no text: no contents item has the start location's id */
#define VEXA_ERC_INVALID_ANSWER              177 /* the answer id is not valid here */
#define VEXA_ERC_OPEN_DATA_FILE              178 /* the knowledge base cannot be opened or read */
#define VEXA_ERC_NLQ_ITEM_NULL               179 /* QNLQItemInfo */
#define VEXA_ERC_NLQ_ITEM_SIZE               180
#define VEXA_ERC_NLQ_ITEM_ACCESS             181
#define VEXA_ERC_NO_MATCH                    182 /* no complaint matches the phrase */
#define VEXA_ERC_NO_SUCH_CODE                184 /* the requested code was not found */
#define VEXA_ERC_NO_SUCH_SCREENING_PROPERTY  185 /* the screening property was not found */
#define VEXA_ERC_SCREENING_PROPERTY_NULL     186 /* QScreeningPropertyInfo */
#define VEXA_ERC_SCREENING_PROPERTY_SIZE     187
#define VEXA_ERC_SCREENING_PROPERTY_ACCESS   188
#define VEXA_ERC_COMPLAINT_NULL              189 /* QComplaintInfo */
#define VEXA_ERC_COMPLAINT_SIZE              190
#define VEXA_ERC_COMPLAINT_ACCESS            191
#define VEXA_ERC_PROVIDER_NULL               192 /* QProviderInfo, QProviderInfo2, QProviderInfo3 */
#define VEXA_ERC_PROVIDER_SIZE               193
#define VEXA_ERC_PROVIDER_ACCESS             194
#define VEXA_ERC_SCREENING_DATA_NULL         195 /* QScreeningDataInfo */
#define VEXA_ERC_SCREENING_DATA_SIZE         196
#define VEXA_ERC_SCREENING_DATA_ACCESS       197 /* also: a damaged screening-data block */
#define VEXA_ERC_REPORT_TEMPLATE_NULL        198 /* QReportTemplateInfo */
#define VEXA_ERC_REPORT_TEMPLATE_SIZE        199
#define VEXA_ERC_REPORT_TEMPLATE_ACCESS      200
#define VEXA_ERC_REPORT_NULL                 201 /* QReportInfo */
#define VEXA_ERC_REPORT_SIZE                 202
#define VEXA_ERC_REPORT_ACCESS               203
#define VEXA_ERC_LANGUAGES_NULL              204 /* QLanguagesInfo */
#define VEXA_ERC_LANGUAGES_SIZE              205
#define VEXA_ERC_LANGUAGES_ACCESS            206
#define VEXA_ERC_LANGUAGE                    207 /* the language is not supported */
#define VEXA_ERC_USER_BIRTH_YEAR             208 /* the year of birth is not valid */
#define VEXA_ERC_UNKNOWN_SPECIALITY          209 /* no text: the speciality abbreviation is unknown */
#define VEXA_ERC_SPECIALITY_COUNT_NULL       210 /* no text: NULL count pointer of the speciality list */
#define VEXA_ERC_SPECIALITY_ARRAY_NULL       211 /* no text: NULL array pointer of the speciality list */
#define VEXA_ERC_SPECIALITY_INFO_NULL        212 /* no text: QMedicalSpecialityInfo */
#define VEXA_ERC_SPECIALITY_INFO_SIZE        213
#define VEXA_ERC_SPECIALITY_INFO_ACCESS      214
#define VEXA_ERC_NOTHING_TO_UNDO             215 /* no text: there is no page to go back to */
#define VEXA_ERC_REPORT_FILE                 216 /* no text: the report file cannot be written */
#define VEXA_ERC_SCALE_COUNT_NULL            217 /* no text: NULL count pointer of a scale or scale-category list */
#define VEXA_ERC_SCALE_ARRAY_NULL            218 /* no text: NULL array pointer of a scale or scale-category list */
#define VEXA_ERC_SCALE_CATEGORY_NULL         219 /* no text: QScaleCategoryInfo */
#define VEXA_ERC_SCALE_CATEGORY_SIZE         220
#define VEXA_ERC_SCALE_CATEGORY_ACCESS       221
#define VEXA_ERC_NO_SUCH_SCALE_CATEGORY      222 /* no text: the scale category does not exist */
#define VEXA_ERC_NO_SUCH_CATEGORY_SCALE      223 /* no text: the scale chosen for a category does not exist */
#define VEXA_ERC_LIBRARY_CONTENT             224 /* no text: a question library or questionnaire file is invalid */
#define VEXA_ERC_COMPLAINT_SPECIALITY        225 /* the complaint is not available for the speciality filter */
#define VEXA_ERC_NO_SUCH_PROPERTY            226 /* no text: the session property does not exist */
#define VEXA_ERC_NO_SUCH_SPECIALTY_INTERVIEW 227 /* no text: the specialty interview does not exist */
#define VEXA_ERC_CURSOR_INVALID              229 /* the interview cursor is outside the page */
#define VEXA_ERC_CURSOR_UNINITIALIZED        230 /* the interview cursor has no interview */
#define VEXA_ERC_CURSOR_MOVE                 231 /* the cursor move command is not valid */
#define VEXA_ERC_NO_SUCH_ENCOUNTER           232 /* no text: the encounter id is not in the encounter map */
#define VEXA_ERC_ENCOUNTER_ID_NULL           233 /* no text: QEncounterIdInfo */
#define VEXA_ERC_ENCOUNTER_ID_SIZE           234
#define VEXA_ERC_ENCOUNTER_ID_ACCESS         235
#define VEXA_ERC_INVALID_ENCOUNTER           236 /* the encounter id is not valid */
#define VEXA_ERC_QUEUE_ITEM_NULL             238 /* no text: QQueueItemInfo */
#define VEXA_ERC_QUEUE_ITEM_SIZE             239
#define VEXA_ERC_QUEUE_ITEM_ACCESS           240
#define VEXA_ERC_QUEUE_COUNT_NULL            241 /* no text: NULL count pointer of the questionnaire queue */
#define VEXA_ERC_QUEUE_ARRAY_NULL            242 /* no text: NULL array pointer of the questionnaire queue */
#define VEXA_ERC_CURSOR_AT_BEGINNING         243 /* the interview cursor is already at the beginning */
#define VEXA_ERC_QUEUE_NAMES                 244 /* a name in the queue is not valid */
#define VEXA_ERC_ENCOUNTER_SETTINGS_NULL     245 /* no text: QEncounterSettingsInfo */
#define VEXA_ERC_ENCOUNTER_SETTINGS_SIZE     246
#define VEXA_ERC_ENCOUNTER_SETTINGS_ACCESS   247
#define VEXA_ERC_FORM_VALIDATION             248 /* the question form response did not validate */
#define VEXA_ERC_EVISIT_STATUS_NULL          249 /* no text: QEvisitStatusInfo */
#define VEXA_ERC_EVISIT_STATUS_SIZE          250
#define VEXA_ERC_EVISIT_STATUS_ACCESS        251
#define VEXA_ERC_SESSION_LIST_NULL           252 /* no text: QSessionListInfo */
#define VEXA_ERC_SESSION_LIST_SIZE           253
#define VEXA_ERC_SESSION_LIST_ACCESS         254
#define VEXA_ERC_INTERVIEW_DATA_NULL         255 /* no text: QInterviewDataInfo */
#define VEXA_ERC_INTERVIEW_DATA_SIZE         256
#define VEXA_ERC_INTERVIEW_DATA_ACCESS       257
#define VEXA_ERC_QUESTIONNAIRE_OPEN          258 /* no text: a questionnaire file cannot be opened */
#define VEXA_ERC_QUESTIONNAIRE_PARSE         259 /* no text: a questionnaire file cannot be parsed */
#define VEXA_ERC_INTERNAL                    260 /* no text: an unexpected engine failure (out of memory, ...) */
#define VEXA_ERC_SCREENING_FILE              261 /* no text: a screening file cannot be created, read or written */
#define VEXA_ERC_REPORT_OUTPUT_TYPE          262 /* the report's output type has no writer in this library */
#define VEXA_ERC_NO_PAGE                     263 /* the question sets taken give no question to ask, without end */

/* ------------------------------------------------------------------------ */
/* Engine and library                                                        */
/* ------------------------------------------------------------------------ */

/* Read by QInitialize (NULL = defaults). */
typedef struct QInitInfo {
    int32_t cbSize;          /* 268 */
    int32_t lConnectionType; /* 0, 1 or 2; checked, otherwise unused */
    char szDataFile[260];    /* knowledge-base file; blanks trimmed; empty = the default beside the library */
} QInitInfo;

/* Filled by QGetVersionInfo. Print as lMajor.lMinor.lBuildHigh.lBuildLow. */
typedef struct QVersionInfo {
    int32_t cbSize;        /* 540 */
    int32_t lMajor;        /* high word of the most significant version word */
    int32_t lMinor;        /* its low word */
    int32_t lBuildLow;     /* low word of the least significant version word */
    int32_t lBuildHigh;    /* its high word */
    int32_t lDBVersion;    /* knowledge base "DBVersion"; 0 before the first load */
    int32_t lDBBuild;      /* knowledge base "DBBuild"; 0 before the first load */
    char szReserved1[256]; /* always empty */
    char szReserved2[256]; /* always empty */
} QVersionInfo;

#define QLANGUAGES_MAX 250
/* Filled by QGetLanguages. */
typedef struct QLanguagesInfo {
    int32_t cbSize;                     /* 508 */
    int32_t cLanguages;                 /* entries of rgwLangId written */
    uint16_t rgwLangId[QLANGUAGES_MAX]; /* Windows language ids in the knowledge base's order */
} QLanguagesInfo;

/* ------------------------------------------------------------------------ */
/* Sessions and encounters                                                   */
/* ------------------------------------------------------------------------ */

/* Names one encounter: the logon text of QLogonEx and the session's GUID. */
typedef struct QEncounterIdInfo {
    int32_t cbSize; /* 260 */
    char szDomain[128];
    char szEncounterId[128];
} QEncounterIdInfo;

/* Filled by QGetInterviewDataSessionList. */
typedef struct QSessionListInfo {
    int32_t cbSize;    /* 4100 */
    char szKeys[4096]; /* encounter key texts, each followed by "\n" */
} QSessionListInfo;

/* Filled by QGetInterviewData. */
typedef struct QInterviewDataInfo {
    int32_t cbSize; /* sizeof(QInterviewDataInfo) */
    int32_t nYearOfBirth;
    int32_t nMonthOfBirth;
    int32_t nDayOfBirth;
    char szStart[32];     /* start of the screening as text */
    int32_t cbData;       /* bytes at pData */
    int32_t lReserved;    /* 0 */
    const uint8_t* pData; /* engine-owned; valid until the next QGetInterviewData for the session,
                             until its data is marked collected or the session is deleted */
} QInterviewDataInfo;

/* Read by QSetEncounterSettings, filled by QGetEncounterSettings. */
typedef struct QEncounterSettingsInfo {
    int32_t cbSize;          /* 624 */
    QBOOL bQuestionFormMode; /* the client shows question forms */
    QBOOL bGridsAsGroups;    /* grids of question forms are turned into groups */
    int32_t lTimeZoneBias;   /* minutes, UTC = local + bias; taken only within -1440..1440 */
    char szCulture[32];      /* culture name of the interview language */
    char szRoot[64];         /* question-set namespace parts */
    char szCompany[64];
    char szOrganization[64];
    char szLocation[64];
    char szDepartment[64];
    char szGroup[64];
    char szProvider[64];
    char szClientText[128]; /* kept and handed back */
} QEncounterSettingsInfo;

/* Filled by QGetEvisitStatus. */
typedef struct QEvisitStatusInfo {
    int32_t cbSize;      /* 528 */
    QBOOL bDisqualified; /* 1 when lStatus is not 0 */
    int32_t lStatus;
    int32_t lReason;
    char szStatus[512];
} QEvisitStatusInfo;

/* ------------------------------------------------------------------------ */
/* Patient and provider                                                      */
/* ------------------------------------------------------------------------ */

typedef struct QUserInfo {
    int32_t cbSize;        /* 1112 */
    int32_t nGender;       /* 1 male, 2 female */
    int32_t nUserType;     /* 1 or 2 */
    int32_t nMonthOfBirth; /* 1..12 */
    int32_t nDayOfBirth;
    int32_t nYearOfBirth;
    char szPatientName[256];
    char szFirstName[256];
    char szMiddleName[256];
    char szLastName[256];
    char szPatientId[64];
} QUserInfo;

typedef struct QProviderInfo {
    int32_t cbSize; /* 580 */
    char szName[256];
    char szId[64];
    char szLocation[256];
} QProviderInfo;

typedef struct QProviderInfo2 {
    int32_t cbSize; /* 596 */
    char szName[256];
    char szId[64];
    char szLocation[256];
    char szSpeciality[16]; /* abbreviation; empty = default */
} QProviderInfo2;

typedef struct QProviderInfo3 {
    int32_t cbSize; /* 836 */
    char szName[256];
    char szId[64];
    char szLocation[256];
    char szSpecialities[256]; /* abbreviations separated by commas */
} QProviderInfo3;

/* ------------------------------------------------------------------------ */
/* Complaints, lookup, specialities and the questionnaire queue              */
/* ------------------------------------------------------------------------ */

/* A complaint handed in by the host. The engine only reads the record. */
typedef struct QComplaintInfo {
    int32_t cbSize;    /* 2056 */
    int32_t idQSet;    /* question set that the complaint starts; -1 none */
    char szText[1024]; /* what the patient typed */
    char szName[1024]; /* the complaint's name */
} QComplaintInfo;

/* One result of a complaint lookup. */
typedef struct QNLQItemInfo {
    int32_t cbSize; /* 1052 */
    int32_t idQSet; /* -1 for the null question set */
    char szPhrase[255];
    char szCorrectedPhrase[255]; /* the phrase itself when not corrected */
    char szCode[16];
    char szText[255];
    uint8_t abReserved1[3]; /* 0 */
    int32_t lReserved;      /* 0 */
    char szKey[255];
    uint8_t bReserved2; /* 0 */
} QNLQItemInfo;

/* One medical speciality. */
typedef struct QMedicalSpecialityInfo {
    int32_t cbSize; /* 276 */
    char szAbbreviation[16];
    char szName[128];
    char szGroup[128];
} QMedicalSpecialityInfo;

/* One questionnaire of the queue. */
typedef struct QQueueItemInfo {
    int32_t cbSize;    /* 1168 */
    int32_t lReserved; /* neither read nor written */
    QBOOL bAddAsComplaint;
    char szKey[128];
    char szName[256];
    char szReportName[256];
    char szConceptText[256];
    char szConceptName[256];
    QBOOL bConceptFlag;
} QQueueItemInfo;

/* ------------------------------------------------------------------------ */
/* Questions and answers                                                     */
/* ------------------------------------------------------------------------ */

/* One answer of a question record's answer array. The engine zeroes each
   element before filling it, so cbSize reads 0. */
typedef struct QAnswerItemInfo {
    int32_t cbSize; /* 0 in engine-made arrays */
    int32_t idAnswer;
    int32_t ichHotKey;   /* the number the answer set keeps for this answer; 0 when none */
    int32_t lReserved;   /* 0 */
    const char* pszText; /* engine-owned answer text */
} QAnswerItemInfo;

/* Filled by QGetAnswerInfo. The fill zeroes the whole record, cbSize
   included: set cbSize again before the next call. */
typedef struct QAnswerInfo {
    int32_t cbSize; /* sizeof(QAnswerInfo) */
    int32_t idAnswer;
    int32_t lReserved;   /* 0 */
    int32_t lCategory;   /* answer category */
    const char* pszText; /* engine-owned; valid while the library stays loaded */
} QAnswerInfo;

/* Filled by QGetQuestionInfo and QGetCurrentQuestion. */
typedef struct QQuestionInfo {
    int32_t cbSize;                       /* sizeof(QQuestionInfo) */
    QBOOL bControl;                       /* the question's control flag */
    const char* pszText;                  /* engine-owned question (or form JSON) text */
    uint16_t cAnswers;                    /* number of answers; 0 for a form */
    uint16_t wReserved;                   /* 0 */
    int32_t lReserved;                    /* 0 */
    const QAnswerItemInfo* rgAnswerItems; /* cAnswers entries; NULL without answers or for a form */
} QQuestionInfo;

typedef struct QWhenInfo {
    int32_t cbSize;  /* 72 */
    int32_t eWhen;   /* the when code */
    char szText[64]; /* display text */
} QWhenInfo;

typedef struct QWhoInfo {
    int32_t cbSize;  /* 72 */
    int32_t eWho;    /* the who code */
    char szText[64]; /* display text */
} QWhoInfo;

/* ------------------------------------------------------------------------ */
/* Table of contents and categories                                          */
/* ------------------------------------------------------------------------ */

/* Element of the array of QGetTOCItems (cbSize reads 0). The array and its
   texts stay valid until the next table-of-contents call on the session. */
typedef struct QTOCItemInfo {
    int32_t cbSize;
    int32_t nLevel;
    int32_t idQSet;          /* 38 when the item leads to no question set */
    int32_t lReserved;       /* 0 */
    const char* pszText;     /* engine-owned */
    const char* pszReserved; /* engine-owned empty text */
} QTOCItemInfo;

/* Element of the array of QGetTOCItems2 (cbSize reads 0). */
typedef struct QTOCItemInfo2 {
    int32_t cbSize;
    int32_t idItem;
    int32_t nLevel;
    QBOOL bNoQSet;
    int32_t nGender;     /* 1 male, 2 female, 3 both */
    int32_t lMinAgeDays; /* 0 without an age range */
    int32_t lMaxAgeDays;
    char szPath[64];
    char szParentPath[64];
    char szText[256];
} QTOCItemInfo2;

/* One question or report category. */
typedef struct QCategoryInfo {
    int32_t cbSize; /* 284 */
    int32_t nLevel; /* depth in the category tree */
    int32_t idQCategory;
    int32_t idParent;
    float fValue;           /* carried from the knowledge base */
    uint32_t dwDetailLevel; /* 0 to 10 */
    QBOOL bFlag;            /* the category takes part in the detail-level settings text */
    char szTitle[255];
} QCategoryInfo;

/* ------------------------------------------------------------------------ */
/* Scales                                                                    */
/* ------------------------------------------------------------------------ */

#define QSCALE_BAND_COUNT        5
#define QSCALE_NAME_SIZE         255
#define QSCALE_REFERENCE_SIZE    255
#define QSCALE_DESCRIPTION_SIZE  1024
#define QSCALE_BAND_TEXT_SIZE    255
#define QSCALECATEGORY_NAME_SIZE 128

/* One scored scale (zero-filled before it is written). For a
   percent-of-maximum scale band 1's upper bound reads 100. */
typedef struct QScaleScoreInfo {
    int32_t cbSize; /* 2868 */
    int32_t lScaleId;
    int32_t lScore;
    int32_t lBandCount; /* 0 to 5 */
    int32_t alLower[QSCALE_BAND_COUNT];
    int32_t alUpper[QSCALE_BAND_COUNT];
    char szName[QSCALE_NAME_SIZE];
    char szReference[QSCALE_REFERENCE_SIZE];
    char szDescription[QSCALE_DESCRIPTION_SIZE];
    char aszBandText[QSCALE_BAND_COUNT][QSCALE_BAND_TEXT_SIZE];
    char abReserved[3]; /* zero */
} QScaleScoreInfo;

/* A scale as listed for a scale category (zero-filled before it is written). */
typedef struct QScaleInfo {
    int32_t cbSize; /* 1548 */
    int32_t lScaleId;
    int32_t lReserved; /* zero */
    char szName[QSCALE_NAME_SIZE];
    char szReference[QSCALE_REFERENCE_SIZE];
    char szDescription[QSCALE_DESCRIPTION_SIZE];
    char abReserved[2]; /* zero */
} QScaleInfo;

/* A scale category; only the named fields are written. */
typedef struct QScaleCategoryInfo {
    int32_t cbSize; /* 140 */
    int32_t lCategoryId;
    char szName[QSCALECATEGORY_NAME_SIZE];
    int32_t lDefaultScaleId;
} QScaleCategoryInfo;

/* ------------------------------------------------------------------------ */
/* Screening data, results and reports                                       */
/* ------------------------------------------------------------------------ */

typedef struct QScreeningDataInfo {
    int32_t cbSize;       /* sizeof(QScreeningDataInfo) */
    int32_t lReserved;    /* 0 */
    const uint8_t* pData; /* the caller's block when read; engine-owned when filled by QGetScreeningData
                             (valid until the next QGetScreeningData/QGetScreeningState or the session's end) */
    int32_t cbData;
    int32_t lReserved2; /* 0 */
} QScreeningDataInfo;

/* Element of the array of QGetResults (cbSize reads 44). */
typedef struct QResultItemInfo {
    int32_t cbSize;
    int32_t idQSet;
    int32_t idReportCategory;
    QBOOL bControl;
    QBOOL bScale;
    int32_t idQuestion;
    int32_t idAnswer;
    int32_t lAnswerCategory;
    int32_t eWhen;
    int32_t eWho;
    int32_t lSequence; /* order of answering */
} QResultItemInfo;

typedef struct QScreeningPropertyInfo {
    int32_t cbSize; /* 772 */
    char szName[255];
    char szValue[255];
    char szText[255];
    uint8_t abReserved[3]; /* 0 */
} QScreeningPropertyInfo;

typedef struct QReportTemplateInfo {
    int32_t cbSize;          /* sizeof(QReportTemplateInfo) */
    int32_t lKind;           /* the default template of this kind is loaded first */
    const char* pszTemplate; /* optional text used in place of the default */
} QReportTemplateInfo;

typedef struct QReportInfo {
    int32_t cbSize;           /* sizeof(QReportInfo) */
    int32_t lReserved;        /* 0 */
    const char* pszFile;      /* output file; NULL or empty = not saved */
    const char* pszReportRet; /* set by the engine; engine-owned until the next QCreateReport of the session */
} QReportInfo;

/* ------------------------------------------------------------------------ */
/* Codes (QLookupCode and QGetCodeNarrative are not implemented)           */
/* ------------------------------------------------------------------------ */

#ifndef VEXA_QCODEINFO_DEFINED
#define VEXA_QCODEINFO_DEFINED
typedef struct QCodeInfo {
    int32_t cbSize;    /* 32 */
    int32_t nCodeType; /* 1 to 4 */
    int32_t lCode;
    int32_t lReserved;
    char szCode[16];
} QCodeInfo;

typedef struct QNarrativeInfo {
    int32_t cbSize; /* 8 */
    int32_t lValue;
} QNarrativeInfo;
#endif

/* ======================================================================== */
/* Functions                                                                 */
/* ======================================================================== */

/* Codes every function can set besides those listed with it:
   VEXA_ERC_INVALID_SESSION for a session function whose handle is unknown,
   VEXA_ERC_INTERNAL for an unexpected engine failure (out of memory, ...) and
   VEXA_ERC_OPEN_DATA_FILE for a file failure inside the engine. QMemCpy,
   QGetErrorMessage and QTerminate set none of them. */

/* --- Start-up ------------------------------------------------------------ */

/* Loads the knowledge base once per process (later calls return 1 and load
   nothing). pInitInfo (may be NULL for the defaults) is only read during the
   call. A failed load leaves nothing behind and is tried again by the next
   QInitialize or QLogon. Codes: VEXA_ERC_INIT_INFO_SIZE, VEXA_ERC_CONNECTION_TYPE
   (lConnectionType not 0..2), VEXA_ERC_OPEN_DATA_FILE (the knowledge base
   cannot be opened), or the code of the knowledge-base reader. */
VEXAAPI QBOOL QInitialize(const QInitInfo* pInitInfo, int32_t* pErc);

/* Fills the caller's record with the library's file version and, once the
   knowledge base is loaded, its DBVersion and DBBuild. Codes:
   VEXA_ERC_VERSION_INFO_NULL, VEXA_ERC_VERSION_INFO_SIZE. */
VEXAAPI QBOOL QGetVersionInfo(QVersionInfo* pInfo, int32_t* pErc);

/* Fills the caller's record with the languages of the knowledge base (at
   most QLANGUAGES_MAX). A knowledge base without a language list leaves the
   record unchanged. Codes: VEXA_ERC_LANGUAGES_NULL, VEXA_ERC_LANGUAGES_SIZE,
   VEXA_ERC_OPEN_DATA_FILE (knowledge base not loaded). */
VEXAAPI QBOOL QGetLanguages(QLanguagesInfo* pInfo, int32_t* pErc);

/* The text of the code in *pErc, copied into the caller's buffer pszMessage
   (cbMessage bytes, zero-filled, always terminated, cut when too long). A
   NULL buffer or cbMessage <= 0 writes nothing. Unknown codes give "Unknown
   error code". Always returns 1 and leaves *pErc unchanged. Note the argument
   order: *pErc is the input here and comes first. */
VEXAAPI QBOOL QGetErrorMessage(int32_t* pErc, int32_t cbMessage, char* pszMessage);

/* Does nothing but return 1 with VEXA_ERC_OK; unloading the library ends the
   engine. */
VEXAAPI QBOOL QTerminate(int32_t* pErc);

/* Copies cbElement bytes from element iElement of the array at pSource
   (iElement -1: from pSource itself) into the caller's pDest and returns
   pDest, for callers that cannot read through pointers. Returns NULL and
   copies nothing when a pointer is NULL, cbElement is negative or iElement is
   below -1. Sets no code. */
VEXAAPI void* QMemCpy(void* pDest, const void* pSource, int32_t cbElement, int32_t iElement);

/* --- Sessions ------------------------------------------------------------ */

/* Loads the knowledge base when needed (as QInitialize with defaults) and
   starts a session; *phQSessionRet receives its handle, or (QHSESSION)-1
   when the logon fails. Codes: those of QInitialize; VEXA_ERC_MISSING
   (phQSessionRet NULL). */
VEXAAPI QBOOL QLogon(QHSESSION* phQSessionRet, int32_t* pErc);

/* As QLogon; pszLogon (may be NULL, read during the call) becomes the domain
   of the session's encounter id. It is treated as a credential: it is never
   written to the trace, stored in the session's archives or listed among its
   properties. Codes: as QLogon. */
VEXAAPI QBOOL QLogonEx(const char* pszLogon, QHSESSION* phQSessionRet, int32_t* pErc);

/* Ends the session and deletes it; the handle becomes unknown and every
   pointer the session handed out becomes invalid. A call still running for
   the session on another thread finishes first. Codes: only the common
   ones. */
VEXAAPI QBOOL QLogoff(QHSESSION hQSession, int32_t* pErc);

/* As QLogoff, except that a session with results that were not collected is
   parked (bDiscard 0): its handle becomes unknown but its data stays
   reachable by encounter id (QGetInterviewDataSessionList,
   QGetInterviewData) until collected or idle for three days. Codes: only the
   common ones. */
VEXAAPI QBOOL QLogoffEx(QHSESSION hQSession, QBOOL bDiscard, int32_t* pErc);

/* Deletes every active session (parked ones stay); every handle issued so
   far becomes unknown. Codes: only the common ones. */
VEXAAPI QBOOL QLogoffAll(int32_t* pErc);

/* The handle of the active session with the encounter id of the caller's
   record (compared without regard to case). Codes: VEXA_ERC_ENCOUNTER_ID_NULL,
   VEXA_ERC_ENCOUNTER_ID_SIZE, VEXA_ERC_INVALID_ENCOUNTER (no active session
   has it), VEXA_ERC_MISSING (phQSessionRet NULL). */
VEXAAPI QBOOL QGetSessionHandle(const QEncounterIdInfo* pInfo, QHSESSION* phQSessionRet, int32_t* pErc);

/* Fills the caller's record with the encounter keys whose interview data
   waits for collection, each followed by "\n": the encounter id in lower
   case; when the session has a domain, the id is preceded by the mark "***"
   and a "/" in place of the domain (the QLogonEx text is a credential and is
   never listed). Codes: VEXA_ERC_SESSION_LIST_NULL, VEXA_ERC_SESSION_LIST_SIZE. */
VEXAAPI QBOOL QGetInterviewDataSessionList(QSessionListInfo* pInfo, int32_t* pErc);

/* The interview data of an active or parked encounter: pInfo->pData points to
   engine-owned bytes, valid until the next QGetInterviewData for the session,
   until its data is marked collected or the session is deleted. Codes:
   VEXA_ERC_ENCOUNTER_ID_NULL, VEXA_ERC_ENCOUNTER_ID_SIZE,
   VEXA_ERC_INVALID_ENCOUNTER (unknown encounter), VEXA_ERC_INTERVIEW_DATA_NULL,
   VEXA_ERC_INTERVIEW_DATA_SIZE. */
VEXAAPI QBOOL QGetInterviewData(const QEncounterIdInfo* pEncounter, QInterviewDataInfo* pInfo, int32_t* pErc);

/* Marks an encounter's data collected (bCollected 1) or not (any other
   value). Codes: VEXA_ERC_ENCOUNTER_ID_NULL, VEXA_ERC_ENCOUNTER_ID_SIZE,
   VEXA_ERC_INVALID_ENCOUNTER. */
VEXAAPI QBOOL QSetInterviewDataCollected(const QEncounterIdInfo* pEncounter, QBOOL bCollected, int32_t* pErc);

/* Fills the caller's record with the session's encounter id. Codes:
   VEXA_ERC_ENCOUNTER_ID_NULL, VEXA_ERC_ENCOUNTER_ID_SIZE. */
VEXAAPI QBOOL QGetEncounterId(QHSESSION hQSession, QEncounterIdInfo* pInfo, int32_t* pErc);

/* Fills the caller's record with the session's encounter settings. Codes:
   VEXA_ERC_ENCOUNTER_SETTINGS_NULL, VEXA_ERC_ENCOUNTER_SETTINGS_SIZE. */
VEXAAPI QBOOL QGetEncounterSettings(QHSESSION hQSession, QEncounterSettingsInfo* pInfo, int32_t* pErc);

/* Stores the encounter settings of the caller's record (only read) and
   switches the interview language to their culture when it names one. The
   settings are stored even when the culture names no language the knowledge
   base has (VEXA_ERC_LANGUAGE). Codes: VEXA_ERC_ENCOUNTER_SETTINGS_NULL,
   VEXA_ERC_ENCOUNTER_SETTINGS_SIZE, VEXA_ERC_LANGUAGE. */
VEXAAPI QBOOL QSetEncounterSettings(QHSESSION hQSession, const QEncounterSettingsInfo* pInfo, int32_t* pErc);

/* Fills the caller's record with the session's e-visit status. Codes:
   VEXA_ERC_EVISIT_STATUS_NULL, VEXA_ERC_EVISIT_STATUS_SIZE. */
VEXAAPI QBOOL QGetEvisitStatus(QHSESSION hQSession, QEvisitStatusInfo* pInfo, int32_t* pErc);

/* The client parameters into *pdwParamsRet (may be NULL): bit 0 the client
   shows XML questions, bit 1 question forms. Codes: only the common ones. */
VEXAAPI QBOOL QGetClientParameters(QHSESSION hQSession, int32_t* pdwParamsRet, int32_t* pErc);

/* Sets the client parameters (bits as QGetClientParameters). Codes: only the
   common ones. */
VEXAAPI QBOOL QSetClientParameters(QHSESSION hQSession, int32_t dwParams, int32_t* pErc);

/* Switches the interview language to the Windows language id. Codes:
   VEXA_ERC_LANGUAGE (the knowledge base lacks it). */
VEXAAPI QBOOL QSetLanguage(QHSESSION hQSession, uint16_t wLangId, int32_t* pErc);

/* A session property's value: *ppszValueRet is engine-owned until the next
   QGetSessionProperty of the session; an empty text when the name is
   unknown. Codes: VEXA_ERC_NO_SUCH_PROPERTY, VEXA_ERC_MISSING (ppszValueRet
   NULL). */
VEXAAPI QBOOL QGetSessionProperty(QHSESSION hQSession, const char* pszKey, const char** ppszValueRet, int32_t* pErc);

/* Stores a session property (name and value read during the call). Codes:
   VEXA_ERC_MISSING (pszKey or pszValue NULL). */
VEXAAPI QBOOL QSetSessionProperty(QHSESSION hQSession, const char* pszKey, const char* pszValue, int32_t* pErc);

/* As QSetSessionProperty for a UTF-8 value of at most cbValue bytes (and at
   most 5000), up to its first zero byte. Codes: VEXA_ERC_MISSING (pszKey or
   pszValue NULL, cbValue negative). */
VEXAAPI QBOOL QSetSessionPropertyUtf8(QHSESSION hQSession, const char* pszKey, const char* pszValue, int32_t cbValue,
                                      int32_t* pErc);

/* Deletes a session property. Codes: VEXA_ERC_NO_SUCH_PROPERTY. */
VEXAAPI QBOOL QDeleteSessionProperty(QHSESSION hQSession, const char* pszKey, int32_t* pErc);

/* Runs session command nCommand (1 to 13) with its three arguments;
   *ppszResult is engine-owned until the next QDoCommand of the session.
   Codes: VEXA_ERC_MISSING (ppszResult NULL or nCommand outside 1 to 13;
   *ppszResult is then left alone). */
VEXAAPI QBOOL QDoCommand(QHSESSION hQSession, int32_t nCommand, int32_t lParam1, int32_t lParam2, int32_t lParam3,
                         const char** ppszResult, int32_t* pErc);

/* --- Patient, provider and employer -------------------------------------- */

/* Sets the patient from the caller's record (only read). The name fields are
   stored byte for byte: bytes that are not UTF-8 are kept as given (neither
   converted nor repaired), QGetUserInfo hands them back unchanged and the
   engine's own texts carry them as they are. Codes: VEXA_ERC_USER_INFO_NULL,
   VEXA_ERC_USER_INFO_SIZE, VEXA_ERC_USER_GENDER, VEXA_ERC_USER_BIRTH_DAY,
   VEXA_ERC_USER_BIRTH_MONTH, VEXA_ERC_USER_BIRTH_YEAR, VEXA_ERC_USER_BIRTH_DATE,
   VEXA_ERC_USER_TYPE. */
VEXAAPI QBOOL QSetUserInfo(QHSESSION hQSession, const QUserInfo* pInfo, int32_t* pErc);

/* The same as QSetUserInfo (both read UTF-8 names). Codes: as QSetUserInfo. */
VEXAAPI QBOOL QSetUserInfoUtf8(QHSESSION hQSession, const QUserInfo* pInfo, int32_t* pErc);

/* Fills the caller's record with the patient. Codes: VEXA_ERC_USER_INFO_NULL,
   VEXA_ERC_USER_INFO_SIZE. */
VEXAAPI QBOOL QGetUserInfo(QHSESSION hQSession, QUserInfo* pInfo, int32_t* pErc);

/* Stores the patient's social security number (NULL = empty). Codes: only the
   common ones. */
VEXAAPI QBOOL QSetPatientSSN(QHSESSION hQSession, const char* pszSSN, int32_t* pErc);

/* The patient's social security number: *ppszSSNRet is engine-owned until the
   next QGetPatientSSN of the session. Codes: VEXA_ERC_MISSING (ppszSSNRet
   NULL). */
VEXAAPI QBOOL QGetPatientSSN(QHSESSION hQSession, const char** ppszSSNRet, int32_t* pErc);

/* Replaces the patient's and provider's identifying texts by neutral ones.
   Codes: only the common ones. */
VEXAAPI QBOOL QDeidentifyPatient(QHSESSION hQSession, int32_t* pErc);

/* Sets the provider's name, id and location from the caller's record (only
   read). Codes: VEXA_ERC_PROVIDER_NULL, VEXA_ERC_PROVIDER_SIZE. */
VEXAAPI QBOOL QSetProviderInfo(QHSESSION hQSession, const QProviderInfo* pInfo, int32_t* pErc);

/* As QSetProviderInfo, with the main speciality by abbreviation (empty: the
   default). Codes: VEXA_ERC_PROVIDER_NULL, VEXA_ERC_PROVIDER_SIZE,
   VEXA_ERC_UNKNOWN_SPECIALITY. */
VEXAAPI QBOOL QSetProviderInfo2(QHSESSION hQSession, const QProviderInfo2* pInfo, int32_t* pErc);

/* As QSetProviderInfo2, with further specialities separated by commas.
   Codes: as QSetProviderInfo2. */
VEXAAPI QBOOL QSetProviderInfo3(QHSESSION hQSession, const QProviderInfo3* pInfo, int32_t* pErc);

/* Fills the caller's record with the provider and the main speciality.
   Codes: VEXA_ERC_PROVIDER_NULL, VEXA_ERC_PROVIDER_SIZE. */
VEXAAPI QBOOL QGetProviderInfo2(QHSESSION hQSession, QProviderInfo2* pInfo, int32_t* pErc);

/* Fills the caller's record with the provider and every speciality. Codes:
   VEXA_ERC_PROVIDER_NULL, VEXA_ERC_PROVIDER_SIZE. */
VEXAAPI QBOOL QGetProviderInfo3(QHSESSION hQSession, QProviderInfo3* pInfo, int32_t* pErc);

/* Stores the employer's name (NULL = empty). Codes: only the common ones. */
VEXAAPI QBOOL QSetEmployerName(QHSESSION hQSession, const char* pszName, int32_t* pErc);

/* The employer's name: *ppszNameRet is engine-owned until the next
   QGetEmployerName of the session. Codes: VEXA_ERC_MISSING (ppszNameRet
   NULL). */
VEXAAPI QBOOL QGetEmployerName(QHSESSION hQSession, const char** ppszNameRet, int32_t* pErc);

/* --- Complaints, complaint lookup, specialities, questionnaire queue ----- */

/* Queues the complaint's question set after everything queued and stores
   the complaint (a second one whose name differs only in letter case is not
   stored again). The record is only read. An unknown or unqueueable id is
   not an error. Codes: VEXA_ERC_COMPLAINT_NULL, VEXA_ERC_COMPLAINT_SIZE. */
VEXAAPI QBOOL QAddComplaint(QHSESSION hQSession, const QComplaintInfo* pComplaint, int32_t* pErc);

/* Puts a question set on the to-do list to be asked next. A set already
   asked or queued is queued again only when it is repeatable; an unknown id
   queues nothing. Question-set group placeholders are replaced by their
   sets. Always 1 for a known session. Codes: only the common ones. */
VEXAAPI QBOOL QAddToDoQSet(QHSESSION hQSession, int32_t idQSet, int32_t* pErc);

/* As QAddToDoQSet; bAskLast not 0 queues the set after everything queued.
   Codes: only the common ones. */
VEXAAPI QBOOL QAddToDoQSetEx(QHSESSION hQSession, int32_t idQSet, QBOOL bAskLast, int32_t* pErc);

/* Looks the phrase of the caller's record up and fills the record with the
   best match. Codes: VEXA_ERC_NLQ_ITEM_NULL, VEXA_ERC_NLQ_ITEM_SIZE,
   VEXA_ERC_NO_MATCH, VEXA_ERC_COMPLAINT_SPECIALITY (not for the speciality
   filter). */
VEXAAPI QBOOL QNLQLookup(QHSESSION hQSession, QNLQItemInfo* pItem, int32_t* pErc);

/* The matches for a phrase: *ppItemsRet (*pcItemsRet entries) is engine-owned
   until the next QNLQLookupEx of the session. Codes: VEXA_ERC_MISSING (a NULL
   out pointer or the knowledge base's lookup lists missing),
   VEXA_ERC_NO_MATCH. */
VEXAAPI QBOOL QNLQLookupEx(QHSESSION hQSession, const char* pszPhrase, int32_t* pcItemsRet,
                           const QNLQItemInfo** ppItemsRet, int32_t* pErc);

/* Whether the phrase names a complaint (as QNLQLookupEx finds it);
   *ppszValidText receives the phrase's corrected wording, empty when nothing
   was corrected, engine-owned until the next QNLQIsValidComplaint of the
   session. Codes: as QNLQLookupEx (VEXA_ERC_MISSING also for ppszValidText
   NULL). */
VEXAAPI QBOOL QNLQIsValidComplaint(QHSESSION hQSession, const char* pszPhrase, const char** ppszValidText,
                                   int32_t* pErc);

/* cItems entries of the questionnaire queue from iStart (cItems -1: to the
   end); an empty queue gives 0 and NULL. The array is engine-owned until the
   next queue call of the session. Codes: VEXA_ERC_QUEUE_COUNT_NULL,
   VEXA_ERC_QUEUE_ARRAY_NULL (also for an empty queue). */
VEXAAPI QBOOL QGetQuestionnaireQueue(QHSESSION hQSession, int32_t iStart, int32_t cItems, int32_t* pcItemsRet,
                                     const QQueueItemInfo** ppItemsRet, int32_t* pErc);

/* Inserts cNewItems records at iInsertAt, removes cRemove entries at
   iRemoveAt and hands out the queue as QGetQuestionnaireQueue does.
   pNewItems is only read. A NULL out cell changes nothing. The queue holds
   at most 10000 entries. Codes: VEXA_ERC_QUEUE_COUNT_NULL,
   VEXA_ERC_QUEUE_ARRAY_NULL, VEXA_ERC_QUEUE_ITEM_NULL, VEXA_ERC_QUEUE_ITEM_SIZE
   (also a cNewItems that would take the queue beyond 10000),
   VEXA_ERC_QUEUE_NAMES (a name the lookup does not match: the records
   handed out are the new items as resolved, that one keyed "-1"). A refused
   update leaves the queue as it was: nothing is removed or inserted. */
VEXAAPI QBOOL QUpdateQuestionnaireQueue(QHSESSION hQSession, int32_t iInsertAt, int32_t cNewItems,
                                        const QQueueItemInfo* pNewItems, int32_t iRemoveAt, int32_t cRemove,
                                        int32_t* pcItemsRet, const QQueueItemInfo** ppItemsRet, int32_t* pErc);

/* The knowledge base's medical specialities; the array is engine-owned until
   the next QGetMedicalSpecialities of the session. Codes:
   VEXA_ERC_SPECIALITY_COUNT_NULL, VEXA_ERC_SPECIALITY_ARRAY_NULL. */
VEXAAPI QBOOL QGetMedicalSpecialities(QHSESSION hQSession, int32_t* pcItemsRet,
                                      const QMedicalSpecialityInfo** ppItemsRet, int32_t* pErc);

/* Sets the speciality filter of the complaint lookup: abbreviations
   separated by commas (NULL or empty: no filter). Codes: only the common
   ones. */
VEXAAPI QBOOL QSetSpecialtyFilter(QHSESSION hQSession, const char* pszFilter, int32_t* pErc);

/* The speciality filter as text; *ppszFilter is engine-owned until the next
   QGetSpecialtyFilter of the session. Codes: VEXA_ERC_MISSING (ppszFilter
   NULL). */
VEXAAPI QBOOL QGetSpecialtyFilter(QHSESSION hQSession, const char** ppszFilter, int32_t* pErc);

/* The text of one specialty interview; *ppszText is engine-owned until the
   next QGetSpecialtyInterview of the session. Codes: VEXA_ERC_MISSING
   (ppszText NULL), VEXA_ERC_NO_SUCH_SPECIALTY_INTERVIEW. */
VEXAAPI QBOOL QGetSpecialtyInterview(QHSESSION hQSession, int32_t idInterview, const char** ppszText, int32_t* pErc);

/* The list of specialty interviews for a speciality and a patient (nGender 1
   or 2, anything else means both; date of birth); *ppszText is engine-owned
   until the next QGetSpecialtyInterviews of the session. 0 in a date field
   stands for an unknown part; a date that is no day reads as 1 January
   1950. Codes: VEXA_ERC_MISSING (pszSpecialty or ppszText NULL),
   VEXA_ERC_USER_BIRTH_YEAR (year outside 0 to 9999),
   VEXA_ERC_USER_BIRTH_MONTH (month outside 0 to 12), VEXA_ERC_USER_BIRTH_DAY
   (day outside 0 to 31). */
VEXAAPI QBOOL QGetSpecialtyInterviews(QHSESSION hQSession, const char* pszSpecialty, int32_t nGender, int32_t nYear,
                                      int32_t nMonth, int32_t nDay, const char** ppszText, int32_t* pErc);

/* --- Questions and answers ------------------------------------------------ */

/* Builds the next page: the next question set's questions that apply to
   the patient (gender, age), the client (XML questions need client
   parameter bit 0, forms bit 1), the detail levels and the language, less
   those answered earlier. A page whose questions were all answered earlier
   is processed at once and the page after it returned. The id array is
   engine-owned and stays valid until the session builds its next page.
   Codes: VEXA_ERC_PAGE_PENDING (a page is pending), VEXA_ERC_NO_MORE_QUESTIONS
   (the interview has ended: not an error; again on every later call),
   VEXA_ERC_NO_USER (no patient yet), VEXA_ERC_MISSING (a NULL cell),
   VEXA_ERC_NO_PAGE (a damaged knowledge base: the call took more question
   sets without a question to ask than the to-do list, the queue and the
   knowledge base can give; no page is pending), or the knowledge base's code
   when the language's texts are missing. */
VEXAAPI QBOOL QGetNextQuestionIds(QHSESSION hQSession, const int32_t** ppidQuestionsRet, int32_t* pcQuestionIdsRet,
                                  int32_t* pErc);

/* The ids of the current page's questions (NULL and 0 without a page);
   engine-owned, valid until the next page is built. Codes: VEXA_ERC_MISSING
   (a NULL cell). */
VEXAAPI QBOOL QGetCurrentQuestionIds(QHSESSION hQSession, const int32_t** ppidQuestionsRet, int32_t* pcQuestionIdsRet,
                                     int32_t* pErc);

/* The question at the interview cursor; builds the first page when the
   cursor is not yet set (pidQuestionRet may be NULL). The record's texts are
   engine-owned, valid while the library stays loaded. Codes:
   VEXA_ERC_PAGE_PENDING, VEXA_ERC_NO_MORE_QUESTIONS, VEXA_ERC_NO_SUCH_QUESTION,
   VEXA_ERC_QUESTION_INFO_NULL, VEXA_ERC_QUESTION_INFO_SIZE, VEXA_ERC_NO_USER,
   VEXA_ERC_CURSOR_INVALID (cursor outside the page), VEXA_ERC_NO_PAGE (as
   QGetNextQuestionIds). */
VEXAAPI QBOOL QGetCurrentQuestion(QHSESSION hQSession, int32_t* pidQuestionRet, QQuestionInfo* pInfo, int32_t* pErc);

/* Fills the caller's record with a question in the session language; a
   question whose text there is "<blank>" is replaced by the knowledge base's
   no-translation question when it names one. With client parameter bit 1
   the record is filled from the session's question form. The record's texts
   and answer array are engine-owned (a form's text until the next form call
   of the session, else while the library stays loaded). Codes:
   VEXA_ERC_NO_SUCH_QUESTION, VEXA_ERC_QUESTION_INFO_NULL,
   VEXA_ERC_QUESTION_INFO_SIZE. */
VEXAAPI QBOOL QGetQuestionInfo(QHSESSION hQSession, int32_t idQuestion, QQuestionInfo* pInfo, int32_t* pErc);

/* Fills the caller's record with an answer; the fill zeroes the record,
   cbSize included. Codes: VEXA_ERC_INVALID_ANSWER (looked up first),
   VEXA_ERC_ANSWER_INFO_SIZE (also for a NULL record, and after an earlier
   fill, which leaves cbSize 0). */
VEXAAPI QBOOL QGetAnswerInfo(QHSESSION hQSession, int32_t idAnswer, QAnswerInfo* pInfo, int32_t* pErc);

/* The questions that the queued sets and their follow-ups would ask: empty,
   or "1\n" and one line "n|level|category|id|text|gender|age range\n" per
   question text. Engine-owned until the next QGetPreviewQuestions of the
   session. Codes: VEXA_ERC_MISSING (ppszText NULL). */
VEXAAPI QBOOL QGetPreviewQuestions(QHSESSION hQSession, const char** ppszText, QBOOL bApplyDetailLevels, int32_t* pErc);

/* The number of distinct questions processed so far. Codes: VEXA_ERC_MISSING
   (pcQuestionsRet NULL). */
VEXAAPI QBOOL QGetQuestionsDoneCount(QHSESSION hQSession, int32_t* pcQuestionsRet, int32_t* pErc);

/* The processed question at iQuestion, in the order first processed. Codes:
   VEXA_ERC_MISSING (NULL cell or index out of range). */
VEXAAPI QBOOL QGetQuestionDoneAt(QHSESSION hQSession, int32_t iQuestion, int32_t* pidQuestionRet, int32_t* pErc);

/* Records an answer of a question on the current page. Codes:
   VEXA_ERC_INVALID_QUESTION (not on the page), VEXA_ERC_INVALID_ANSWER. */
VEXAAPI QBOOL QAnswerQuestion(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t* pErc);

/* Records the answer with the typed value (UTF-8, NULL = empty, stored
   trimmed) of one of its fields; further calls with the same answer add
   fields to the same record. -1 clears the slot, -2 records "Skipped".
   Codes: VEXA_ERC_INVALID_QUESTION (not on the page), VEXA_ERC_INVALID_ANSWER
   (not an answer of the question). */
VEXAAPI QBOOL QAnswerQuestionField(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                   const char* pszValue, int32_t* pErc);

/* Answers a question form with a JSON response. *ppszValidationRet (may be
   NULL) receives an engine-owned text, valid until the next call of this
   function on the session: empty when the response is valid, else the form
   with its "ValidationMessages". A response that is not a JSON object is
   refused and the form keeps its earlier one. Codes:
   VEXA_ERC_INVALID_QUESTION (no form for the question),
   VEXA_ERC_FORM_VALIDATION. */
VEXAAPI QBOOL QAnswerQuestionForm(QHSESSION hQSession, int32_t idQuestion, const char* pszJsonResponse,
                                  const char** ppszValidationRet, int32_t* pErc);

/* Changes the answer of a processed question in every place it was recorded
   and in its result items; -2 marks it skipped. Nothing branches anew.
   Codes: VEXA_ERC_INVALID_QUESTION (never processed), VEXA_ERC_INVALID_ANSWER
   (not an answer of the question). */
VEXAAPI QBOOL QChangeAnswer(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t* pErc);

/* Sets a field value (NULL = empty) on the recorded answers and the result
   items of a processed question; idAnswer is only checked. Codes:
   VEXA_ERC_INVALID_QUESTION, VEXA_ERC_INVALID_ANSWER. */
VEXAAPI QBOOL QChangeAnswerField(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                 const char* pszValue, int32_t* pErc);

/* Processes the current page's answers: records them as result items, runs
   the branching and scores the scales. Codes: only the common ones. */
VEXAAPI QBOOL QProcessAnswers(QHSESSION hQSession, int32_t* pErc);

/* 1 when there is a page before the current one to go back to. Codes:
   VEXA_ERC_NOTHING_TO_UNDO (the first page is shown or none was built). */
VEXAAPI QBOOL QCanUndoProcessAnswers(QHSESSION hQSession, int32_t* pErc);

/* Goes back to the page before the current one and removes the result items
   made since; the next QGetNextQuestionIds builds that page again with its
   answers pre-selected. When only the current page's snapshot is left it
   still succeeds, drops that snapshot and restores nothing, so call
   QCanUndoProcessAnswers first; with no snapshot at all (no page built yet)
   it succeeds too. Codes: only the common ones. */
VEXAAPI QBOOL QUndoProcessAnswers(QHSESSION hQSession, int32_t* pErc);

/* The cursor's position among every question asked and whether the
   interview is complete; either out pointer may be NULL. Codes: only the
   common ones. */
VEXAAPI QBOOL QGetInterviewCursor(QHSESSION hQSession, int32_t* piQuestionOverallRet, QBOOL* pbCompleteRet,
                                  int32_t* pErc);

/* Moves the interview cursor: moveCommand 2 forward, 3 back. Codes:
   VEXA_ERC_CURSOR_MOVE (any other move command, given before the handle is
   looked at), VEXA_ERC_CURSOR_INVALID, VEXA_ERC_CURSOR_UNINITIALIZED,
   VEXA_ERC_CURSOR_AT_BEGINNING, and the codes of QGetNextQuestionIds when a
   move builds the next page. */
VEXAAPI QBOOL QSetInterviewCursor(QHSESSION hQSession, int32_t moveCommand, int32_t* pErc);

/* The answer recorded for a question (-1 when none). Codes:
   VEXA_ERC_MISSING (pidAnswerRet NULL). */
VEXAAPI QBOOL QLookupAnswer(QHSESSION hQSession, int32_t idQuestion, int32_t* pidAnswerRet, int32_t* pErc);

/* As QLookupAnswer, the answer first recorded before any change. Codes: as
   QLookupAnswer. */
VEXAAPI QBOOL QLookupAnswerOriginal(QHSESSION hQSession, int32_t idQuestion, int32_t* pidAnswerRet, int32_t* pErc);

/* The value recorded for a field of a question's answer; *ppszValueRet is
   engine-owned until the next QLookupAnswerField or
   QLookupAnswerFieldOriginal of the session. Codes: VEXA_ERC_MISSING
   (ppszValueRet NULL). */
VEXAAPI QBOOL QLookupAnswerField(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                 const char** ppszValueRet, int32_t* pErc);

/* As QLookupAnswerField, the value first recorded before any change. Codes:
   as QLookupAnswerField. */
VEXAAPI QBOOL QLookupAnswerFieldOriginal(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                         const char** ppszValueRet, int32_t* pErc);

/* Fills the caller's record with a when code's display text. Codes:
   VEXA_ERC_NO_SUCH_WHEN, VEXA_ERC_WHEN_INFO_NULL, VEXA_ERC_WHEN_INFO_SIZE. */
VEXAAPI QBOOL QGetWhenInfo(QHSESSION hQSession, int32_t eWhen, QWhenInfo* pInfoRet, int32_t* pErc);

/* Fills the caller's record with a who code's display text. Codes:
   VEXA_ERC_NO_SUCH_WHO, VEXA_ERC_WHO_INFO_NULL, VEXA_ERC_WHO_INFO_SIZE. */
VEXAAPI QBOOL QGetWhoInfo(QHSESSION hQSession, int32_t eWho, QWhoInfo* pInfoRet, int32_t* pErc);

/* Not implemented: VEXA_ERC_NOT_IMPLEMENTED after the handle check; the
   records are not read. */
VEXAAPI QBOOL QLookupCode(QHSESSION hQSession, const QCodeInfo* pCode, QCodeInfo* pCodeRet, int32_t* pErc);

/* Not implemented: VEXA_ERC_NOT_IMPLEMENTED after the handle check; the
   record is not read. */
VEXAAPI QBOOL QGetCodeNarrative(QHSESSION hQSession, const QCodeInfo* pCode, int32_t lArg1, int32_t lArg2,
                                int32_t lArg3, int32_t* pErc);

/* --- Table of contents and categories ------------------------------------ */

/* One level of the table of contents for the patient (pszTOCStartAt NULL =
   "TOCPatientTop"); the array and its texts are engine-owned until the next
   table-of-contents call of the session. Codes: VEXA_ERC_TOC_START,
   VEXA_ERC_READER_TYPE, VEXA_ERC_ITEM_COUNT_NULL, VEXA_ERC_ITEM_ARRAY_NULL,
   VEXA_ERC_NO_SUCH_TOC_ITEM, VEXA_ERC_NO_USER. */
VEXAAPI QBOOL QGetTOCItems(QHSESSION hQSession, const char* pszTOCStartAt, int32_t eReaderType, int32_t* pcItemsRet,
                           const QTOCItemInfo** ppItemsRet, int32_t* pErc);

/* As QGetTOCItems with the reader type by name (NULL = "Patient"); pszArg is
   not used. Codes: as QGetTOCItems. */
VEXAAPI QBOOL QGetTOCItems2(QHSESSION hQSession, const char* pszTOCStartAt, const char* pszReaderType,
                            const char* pszArg, int32_t* pcItemsRet, const QTOCItemInfo2** ppItemsRet, int32_t* pErc);

/* The question categories; the array is engine-owned until the next category
   call of the session. Codes: VEXA_ERC_ITEM_COUNT_NULL,
   VEXA_ERC_ITEM_ARRAY_NULL. */
VEXAAPI QBOOL QGetQCategoryItems(QHSESSION hQSession, int32_t* pcItemsRet, const QCategoryInfo** ppItemsRet,
                                 int32_t* pErc);

/* Fills the caller's record with a question category. Codes:
   VEXA_ERC_CATEGORY_INFO_NULL, VEXA_ERC_CATEGORY_INFO_SIZE,
   VEXA_ERC_NO_SUCH_CATEGORY. */
VEXAAPI QBOOL QGetQCategoryInfo(QHSESSION hQSession, int32_t idQCategory, QCategoryInfo* pInfo, int32_t* pErc);

/* Fills the caller's record with a question set's category. Codes:
   VEXA_ERC_CATEGORY_INFO_NULL, VEXA_ERC_CATEGORY_INFO_SIZE, VEXA_ERC_NO_QSET,
   VEXA_ERC_NO_SUCH_CATEGORY. */
VEXAAPI QBOOL QGetQSetQCategoryInfo(QHSESSION hQSession, int32_t idQSet, QCategoryInfo* pInfo, int32_t* pErc);

/* The question counts of a category and of its subcategories into the
   caller's arrays; at most 10 counts are written into each. Codes:
   VEXA_ERC_MISSING (cCounts negative or an array NULL),
   VEXA_ERC_NO_SUCH_CATEGORY. */
VEXAAPI QBOOL QGetQCategoryQuestionCounts(QHSESSION hQSession, int32_t idQCategory, int32_t cCounts,
                                          int32_t* prgCategoryCounts, int32_t* prgSubcategoryCounts, int32_t* pErc);

/* Sets a question category's detail level (0 to 10). Codes:
   VEXA_ERC_MISSING (a level outside 0 to 10), VEXA_ERC_NO_SUCH_CATEGORY. */
VEXAAPI QBOOL QSetQCategoryDetailLevel(QHSESSION hQSession, int32_t idQCategory, int32_t dwDetailLevelNew,
                                       int32_t* pErc);

/* A question category's detail level, by name. Codes:
   VEXA_ERC_NO_SUCH_CATEGORY, VEXA_ERC_MISSING (pdwDetailLevelRet NULL). */
VEXAAPI QBOOL QGetQCategoryDetailLevelEx(QHSESSION hQSession, const char* pszCategory, int32_t* pdwDetailLevelRet,
                                         int32_t* pErc);

/* Sets a question category's detail level (0 to 10), by name. Codes:
   VEXA_ERC_MISSING (a level outside 0 to 10), VEXA_ERC_NO_SUCH_CATEGORY. */
VEXAAPI QBOOL QSetQCategoryDetailLevelEx(QHSESSION hQSession, const char* pszCategory, int32_t dwDetailLevelNew,
                                         int32_t* pErc);

/* Every category's detail level as one text; *ppszSettingsRet is
   engine-owned until the next QGetQCategoryDetailLevelSettings of the
   session. Codes: VEXA_ERC_MISSING (ppszSettingsRet NULL). */
VEXAAPI QBOOL QGetQCategoryDetailLevelSettings(QHSESSION hQSession, const char** ppszSettingsRet, int32_t* pErc);

/* Sets the detail levels from a text as QGetQCategoryDetailLevelSettings
   hands out; malformed or unknown entries are skipped. Codes:
   VEXA_ERC_MISSING (pszSettings NULL). */
VEXAAPI QBOOL QSetQCategoryDetailLevelSettings(QHSESSION hQSession, const char* pszSettings, int32_t* pErc);

/* --- Scales --------------------------------------------------------------- */

/* Scores the session's scales from its answers so far (every processed page
   does this too) and stores them, sorted by scale id, in the screening data;
   *pcScalesRet (may be NULL) gets their number. Writes no trace lines.
   Codes: only the common ones. */
VEXAAPI QBOOL QScoreAllScales(QHSESSION hQSession, int32_t* pcScalesRet, int32_t* pErc);

/* Fills the caller's record with the scored scale at position iScale
   (0-based, in scale-id order): its id, integer score, bands and texts.
   Codes: VEXA_ERC_SCALE_INFO_NULL, VEXA_ERC_SCALE_INFO_SIZE,
   VEXA_ERC_NO_SUCH_SCALE (no scored scale at that position). */
VEXAAPI QBOOL QGetScaleScore(QHSESSION hQSession, int32_t iScale, QScaleScoreInfo* pInfo, int32_t* pErc);

/* The scale categories (filtered, hidden ones on request) and the scale
   chosen for each: two parallel engine-owned arrays of *pcItemsRet entries,
   valid until the next scale-category call of the session. Codes:
   VEXA_ERC_SCALE_COUNT_NULL, VEXA_ERC_SCALE_ARRAY_NULL. */
VEXAAPI QBOOL QGetScaleCategories(QHSESSION hQSession, const char* pszFilter, int32_t bIncludeHidden,
                                  int32_t* pcItemsRet, const QScaleCategoryInfo** ppCategoriesRet,
                                  const QScaleInfo** ppScalesRet, int32_t* pErc);

/* The scales of a category; only the category id of the caller's record is
   read (-1 = every category). The array is engine-owned until the next
   scale-category call of the session. Codes: VEXA_ERC_SCALE_COUNT_NULL,
   VEXA_ERC_SCALE_ARRAY_NULL, VEXA_ERC_SCALE_CATEGORY_NULL,
   VEXA_ERC_SCALE_CATEGORY_SIZE. */
VEXAAPI QBOOL QGetScalesForCategory(QHSESSION hQSession, const QScaleCategoryInfo* pCategory, int32_t* pcItemsRet,
                                    const QScaleInfo** ppItemsRet, int32_t* pErc);

/* Chooses the scale of a scale category: idScale 0 turns the category's
   scale off (the universal scale), -1 chooses the category's default scale.
   Codes: VEXA_ERC_NO_SUCH_SCALE_CATEGORY, VEXA_ERC_NO_SUCH_CATEGORY_SCALE
   (an unknown scale, or -1 for a category without a default). */
VEXAAPI QBOOL QSetScaleForCategory(QHSESSION hQSession, int32_t idCategory, int32_t idScale, int32_t* pErc);

/* The scale-category filters as text; *ppszFiltersRet is engine-owned until
   the next call of it on the session. Codes: VEXA_ERC_MISSING (ppszFiltersRet
   NULL). */
VEXAAPI QBOOL QGetScaleCategoryFilters(QHSESSION hQSession, const char** ppszFiltersRet, int32_t* pErc);

/* The scale chosen for each category as text; *ppszSettingsRet is
   engine-owned until the next call of it on the session. Codes:
   VEXA_ERC_MISSING (ppszSettingsRet NULL). */
VEXAAPI QBOOL QGetScaleCategorySettings(QHSESSION hQSession, const char** ppszSettingsRet, int32_t* pErc);

/* Chooses the scales of the categories from a text as
   QGetScaleCategorySettings hands out; unknown entries are skipped. Codes:
   VEXA_ERC_MISSING (pszSettings NULL). */
VEXAAPI QBOOL QSetScaleCategorySettings(QHSESSION hQSession, const char* pszSettings, int32_t* pErc);

/* --- Screening data, results and reports --------------------------------- */

/* The session's screening data as a block: pInfo->pData is engine-owned,
   valid until the next QGetScreeningData or QGetScreeningState of the
   session or its end. Codes: VEXA_ERC_SCREENING_DATA_NULL,
   VEXA_ERC_SCREENING_DATA_SIZE. */
VEXAAPI QBOOL QGetScreeningData(QHSESSION hQSession, QScreeningDataInfo* pInfo, int32_t* pErc);

/* Replaces the screening data by a block of the caller's (only read during
   the call); pInfo NULL or an empty block leaves it unchanged. A block that
   cannot be read leaves the session as it was. Codes:
   VEXA_ERC_SCREENING_DATA_SIZE, VEXA_ERC_SCREENING_DATA_ACCESS (a damaged
   block). */
VEXAAPI QBOOL QSetScreeningData(QHSESSION hQSession, const QScreeningDataInfo* pInfo, int32_t* pErc);

/* Writes the screening data to a file (temporary file, then renamed).
   Codes: VEXA_ERC_NOT_IMPLEMENTED (pszFile NULL or empty),
   VEXA_ERC_SCREENING_FILE. */
VEXAAPI QBOOL QWriteScreeningData(QHSESSION hQSession, const char* pszFile, int32_t* pErc);

/* Replaces the screening data by a file's; a file that cannot be read
   leaves the session as it was. Codes: VEXA_ERC_NOT_IMPLEMENTED (pszFile NULL
   or empty), VEXA_ERC_SCREENING_FILE, VEXA_ERC_SCREENING_DATA_ACCESS (damaged
   contents). */
VEXAAPI QBOOL QReadScreeningData(QHSESSION hQSession, const char* pszFile, int32_t* pErc);

/* The session's whole state as a buffer: *ppStateRet (*pcbStateRet bytes) is
   engine-owned until the next state or screening-data call of the session.
   Codes: VEXA_ERC_MISSING (a NULL out pointer). */
VEXAAPI QBOOL QGetScreeningState(QHSESSION hQSession, int32_t* pcbStateRet, const uint8_t** ppStateRet, int32_t* pErc);

/* Restores a state buffer of QGetScreeningState: cbState is the byte count at
   pState, only read during the call. A buffer that cannot be used leaves the
   session as it was. Codes: VEXA_ERC_MISSING (NULL, too short, damaged or of
   another version, or the knowledge base lacks its language),
   VEXA_ERC_SCREENING_DATA_ACCESS (its screening data is damaged). */
VEXAAPI QBOOL QSetScreeningState(QHSESSION hQSession, int32_t cbState, const uint8_t* pState, int32_t* pErc);

/* Fills the caller's record with a screening property by name. Codes:
   VEXA_ERC_NO_SUCH_SCREENING_PROPERTY, VEXA_ERC_SCREENING_PROPERTY_NULL,
   VEXA_ERC_SCREENING_PROPERTY_SIZE. */
VEXAAPI QBOOL QGetScreeningProperty(QHSESSION hQSession, const char* pszKey, QScreeningPropertyInfo* pInfo,
                                    int32_t* pErc);

/* The screening's result items after a clean-up chosen by dwFlags: 1 control
   questions out, 2 items of the same question and answer merged, 4 of the
   same finding code, 8 of the same MEDCIN code, 16 of the same ICD-9-CM code,
   32 of the same A4 codes, 64 general findings kept, 128 items without a
   question out (0: every item in the order of answering). Either out pointer
   may be NULL. *ppItemsRet is engine-owned until the next QGetResults of the
   session (NULL when there is no item). Codes: only the common ones. */
VEXAAPI QBOOL QGetResults(QHSESSION hQSession, int32_t dwFlags, int32_t* pcItemsRet, const QResultItemInfo** ppItemsRet,
                          int32_t* pErc);

/* Writes a report of the session's screening (pData NULL or empty) or of a
   caller's block, from the template of pTemplate->lKind (1 to 8) or the
   caller's template text (kind 0: the caller's text alone); kinds 9 and 10
   give the complaint list page of the nurse's (9) or the patient's (10)
   table of contents as XHTML. Text that does not hold UTF-8 goes into a
   document that declares UTF-8 with U+FFFD in place of the bad bytes. The
   caller's records are only read, except pReport->pszReportRet. When
   pReport->pszFile names a file, the report is written to it whole
   (temporary file, then renamed) or not at all. pReport->pszReportRet
   receives the text, engine-owned until the session's next QCreateReport.
   Codes: VEXA_ERC_REPORT_NULL, VEXA_ERC_REPORT_SIZE,
   VEXA_ERC_REPORT_TEMPLATE_NULL, VEXA_ERC_REPORT_TEMPLATE_SIZE,
   VEXA_ERC_MISSING (a kind outside 0 to 10), VEXA_ERC_SCREENING_DATA_SIZE,
   VEXA_ERC_SCREENING_DATA_ACCESS (the screening block), VEXA_ERC_REPORT_FILE
   (the file could not be written, the report is empty, or a file was named
   for kind 9 or 10 and could not be written), VEXA_ERC_REPORT_OUTPUT_TYPE
   (the output type is routed to a writer this library does not have: the
   text is empty and no file is written). */
VEXAAPI QBOOL QCreateReport(QHSESSION hQSession, const QScreeningDataInfo* pData, const QReportTemplateInfo* pTemplate,
                            QReportInfo* pReport, int32_t* pErc);

#ifdef __cplusplus
}
#endif

/* ------------------------------------------------------------------------ */
/* Layout checks (64-bit)                                                    */
/* ------------------------------------------------------------------------ */

#ifdef __cplusplus
#define VEXAAPI_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define VEXAAPI_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

VEXAAPI_ASSERT(sizeof(void*) == 8, "the engine's records are laid out for 64-bit hosts");

VEXAAPI_ASSERT(sizeof(QInitInfo) == 268 && offsetof(QInitInfo, szDataFile) == 8, "QInitInfo");
VEXAAPI_ASSERT(sizeof(QVersionInfo) == 540 && offsetof(QVersionInfo, lDBBuild) == 24 &&
                   offsetof(QVersionInfo, szReserved1) == 28 && offsetof(QVersionInfo, szReserved2) == 284,
               "QVersionInfo");
VEXAAPI_ASSERT(sizeof(QLanguagesInfo) == 508 && offsetof(QLanguagesInfo, rgwLangId) == 8, "QLanguagesInfo");
VEXAAPI_ASSERT(sizeof(QEncounterIdInfo) == 260 && offsetof(QEncounterIdInfo, szDomain) == 4 &&
                   offsetof(QEncounterIdInfo, szEncounterId) == 132,
               "QEncounterIdInfo");
VEXAAPI_ASSERT(sizeof(QSessionListInfo) == 4100 && offsetof(QSessionListInfo, szKeys) == 4, "QSessionListInfo");
VEXAAPI_ASSERT(sizeof(QInterviewDataInfo) == 64 && offsetof(QInterviewDataInfo, szStart) == 16 &&
                   offsetof(QInterviewDataInfo, cbData) == 48 && offsetof(QInterviewDataInfo, pData) == 56,
               "QInterviewDataInfo");
VEXAAPI_ASSERT(
    sizeof(QEncounterSettingsInfo) == 624 && offsetof(QEncounterSettingsInfo, lTimeZoneBias) == 12 &&
        offsetof(QEncounterSettingsInfo, szCulture) == 16 && offsetof(QEncounterSettingsInfo, szRoot) == 48 &&
        offsetof(QEncounterSettingsInfo, szCompany) == 112 && offsetof(QEncounterSettingsInfo, szOrganization) == 176 &&
        offsetof(QEncounterSettingsInfo, szLocation) == 240 && offsetof(QEncounterSettingsInfo, szDepartment) == 304 &&
        offsetof(QEncounterSettingsInfo, szGroup) == 368 && offsetof(QEncounterSettingsInfo, szProvider) == 432 &&
        offsetof(QEncounterSettingsInfo, szClientText) == 496,
    "QEncounterSettingsInfo");
VEXAAPI_ASSERT(sizeof(QEvisitStatusInfo) == 528 && offsetof(QEvisitStatusInfo, szStatus) == 16, "QEvisitStatusInfo");
VEXAAPI_ASSERT(sizeof(QUserInfo) == 1112 && offsetof(QUserInfo, nYearOfBirth) == 20 &&
                   offsetof(QUserInfo, szPatientName) == 24 && offsetof(QUserInfo, szFirstName) == 280 &&
                   offsetof(QUserInfo, szMiddleName) == 536 && offsetof(QUserInfo, szLastName) == 792 &&
                   offsetof(QUserInfo, szPatientId) == 1048,
               "QUserInfo");
VEXAAPI_ASSERT(sizeof(QProviderInfo) == 580 && offsetof(QProviderInfo, szId) == 260 &&
                   offsetof(QProviderInfo, szLocation) == 324,
               "QProviderInfo");
VEXAAPI_ASSERT(sizeof(QProviderInfo2) == 596 && offsetof(QProviderInfo2, szSpeciality) == 580, "QProviderInfo2");
VEXAAPI_ASSERT(sizeof(QProviderInfo3) == 836 && offsetof(QProviderInfo3, szSpecialities) == 580, "QProviderInfo3");
VEXAAPI_ASSERT(sizeof(QComplaintInfo) == 2056 && offsetof(QComplaintInfo, szText) == 8 &&
                   offsetof(QComplaintInfo, szName) == 1032,
               "QComplaintInfo");
VEXAAPI_ASSERT(sizeof(QNLQItemInfo) == 1052 && offsetof(QNLQItemInfo, szPhrase) == 8 &&
                   offsetof(QNLQItemInfo, szCorrectedPhrase) == 263 && offsetof(QNLQItemInfo, szCode) == 518 &&
                   offsetof(QNLQItemInfo, szText) == 534 && offsetof(QNLQItemInfo, abReserved1) == 789 &&
                   offsetof(QNLQItemInfo, lReserved) == 792 && offsetof(QNLQItemInfo, szKey) == 796 &&
                   offsetof(QNLQItemInfo, bReserved2) == 1051,
               "QNLQItemInfo");
VEXAAPI_ASSERT(sizeof(QMedicalSpecialityInfo) == 276 && offsetof(QMedicalSpecialityInfo, szName) == 20 &&
                   offsetof(QMedicalSpecialityInfo, szGroup) == 148,
               "QMedicalSpecialityInfo");
VEXAAPI_ASSERT(sizeof(QQueueItemInfo) == 1168 && offsetof(QQueueItemInfo, bAddAsComplaint) == 8 &&
                   offsetof(QQueueItemInfo, szKey) == 12 && offsetof(QQueueItemInfo, szName) == 140 &&
                   offsetof(QQueueItemInfo, szReportName) == 396 && offsetof(QQueueItemInfo, szConceptText) == 652 &&
                   offsetof(QQueueItemInfo, szConceptName) == 908 && offsetof(QQueueItemInfo, bConceptFlag) == 1164,
               "QQueueItemInfo");
VEXAAPI_ASSERT(sizeof(QAnswerItemInfo) == 24 && offsetof(QAnswerItemInfo, idAnswer) == 4 &&
                   offsetof(QAnswerItemInfo, ichHotKey) == 8 && offsetof(QAnswerItemInfo, pszText) == 16,
               "QAnswerItemInfo");
VEXAAPI_ASSERT(sizeof(QAnswerInfo) == 24 && offsetof(QAnswerInfo, lCategory) == 12 &&
                   offsetof(QAnswerInfo, pszText) == 16,
               "QAnswerInfo");
VEXAAPI_ASSERT(sizeof(QQuestionInfo) == 32 && offsetof(QQuestionInfo, pszText) == 8 &&
                   offsetof(QQuestionInfo, cAnswers) == 16 && offsetof(QQuestionInfo, wReserved) == 18 &&
                   offsetof(QQuestionInfo, rgAnswerItems) == 24,
               "QQuestionInfo");
VEXAAPI_ASSERT(sizeof(QWhenInfo) == 72 && offsetof(QWhenInfo, szText) == 8, "QWhenInfo");
VEXAAPI_ASSERT(sizeof(QWhoInfo) == 72 && offsetof(QWhoInfo, szText) == 8, "QWhoInfo");
VEXAAPI_ASSERT(sizeof(QTOCItemInfo) == 32 && offsetof(QTOCItemInfo, idQSet) == 8 &&
                   offsetof(QTOCItemInfo, pszText) == 16 && offsetof(QTOCItemInfo, pszReserved) == 24,
               "QTOCItemInfo");
VEXAAPI_ASSERT(sizeof(QTOCItemInfo2) == 412 && offsetof(QTOCItemInfo2, lMaxAgeDays) == 24 &&
                   offsetof(QTOCItemInfo2, szPath) == 28 && offsetof(QTOCItemInfo2, szParentPath) == 92 &&
                   offsetof(QTOCItemInfo2, szText) == 156,
               "QTOCItemInfo2");
VEXAAPI_ASSERT(sizeof(QCategoryInfo) == 284 && offsetof(QCategoryInfo, fValue) == 16 &&
                   offsetof(QCategoryInfo, dwDetailLevel) == 20 && offsetof(QCategoryInfo, bFlag) == 24 &&
                   offsetof(QCategoryInfo, szTitle) == 28,
               "QCategoryInfo");
VEXAAPI_ASSERT(sizeof(QScaleScoreInfo) == 2868 && offsetof(QScaleScoreInfo, alLower) == 16 &&
                   offsetof(QScaleScoreInfo, alUpper) == 36 && offsetof(QScaleScoreInfo, szName) == 56 &&
                   offsetof(QScaleScoreInfo, szReference) == 311 && offsetof(QScaleScoreInfo, szDescription) == 566 &&
                   offsetof(QScaleScoreInfo, aszBandText) == 1590 && offsetof(QScaleScoreInfo, abReserved) == 2865,
               "QScaleScoreInfo");
VEXAAPI_ASSERT(sizeof(QScaleInfo) == 1548 && offsetof(QScaleInfo, szName) == 12 &&
                   offsetof(QScaleInfo, szReference) == 267 && offsetof(QScaleInfo, szDescription) == 522 &&
                   offsetof(QScaleInfo, abReserved) == 1546,
               "QScaleInfo");
VEXAAPI_ASSERT(sizeof(QScaleCategoryInfo) == 140 && offsetof(QScaleCategoryInfo, szName) == 8 &&
                   offsetof(QScaleCategoryInfo, lDefaultScaleId) == 136,
               "QScaleCategoryInfo");
VEXAAPI_ASSERT(sizeof(QScreeningDataInfo) == 24 && offsetof(QScreeningDataInfo, pData) == 8 &&
                   offsetof(QScreeningDataInfo, cbData) == 16,
               "QScreeningDataInfo");
VEXAAPI_ASSERT(sizeof(QResultItemInfo) == 44 && offsetof(QResultItemInfo, lSequence) == 40, "QResultItemInfo");
VEXAAPI_ASSERT(sizeof(QScreeningPropertyInfo) == 772 && offsetof(QScreeningPropertyInfo, szValue) == 259 &&
                   offsetof(QScreeningPropertyInfo, szText) == 514 &&
                   offsetof(QScreeningPropertyInfo, abReserved) == 769,
               "QScreeningPropertyInfo");
VEXAAPI_ASSERT(sizeof(QReportTemplateInfo) == 16 && offsetof(QReportTemplateInfo, pszTemplate) == 8,
               "QReportTemplateInfo");
VEXAAPI_ASSERT(sizeof(QReportInfo) == 24 && offsetof(QReportInfo, pszFile) == 8 &&
                   offsetof(QReportInfo, pszReportRet) == 16,
               "QReportInfo");
VEXAAPI_ASSERT(sizeof(QCodeInfo) == 32 && sizeof(QNarrativeInfo) == 8, "QCodeInfo, QNarrativeInfo");

#undef VEXAAPI_ASSERT

#endif /* VEXAAPI_H */
