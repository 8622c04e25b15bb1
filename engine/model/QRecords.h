#pragma once
/* Exported records of the questions and answers, in natural 64-bit layout.
 * Every record begins with its size in bytes (cbSize), which the caller sets
 * to sizeof the record before each call. Pointers inside point to
 * engine-owned text and arrays: valid while the knowledge base stays loaded;
 * the caller must not write through them. */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One answer of a question record's answer array. */
typedef struct QAnswerItemInfo {
    int32_t cbSize;      /* sizeof(QAnswerItemInfo) */
    int32_t idAnswer;
    int32_t ichHotKey;   /* position of the hot-key character in the text; 0 when none */
    int32_t lReserved;   /* 0 */
    const char* pszText; /* the answer text, UTF-8 */
} QAnswerItemInfo;

typedef struct QAnswerInfo {
    int32_t cbSize;      /* sizeof(QAnswerInfo) */
    int32_t idAnswer;
    int32_t lReserved;   /* 0 */
    int32_t lCategory;   /* 1 Positive ... 7 NegativeReported; 8 no answer */
    const char* pszText; /* the answer text, UTF-8 */
} QAnswerInfo;

typedef struct QQuestionInfo {
    int32_t cbSize;                      /* sizeof(QQuestionInfo) */
    int32_t bControl;                    /* the question's control flag, 0 or 1 */
    const char* pszText;                 /* the question text (a form's JSON text) */
    uint16_t cAnswers;                   /* number of answers; 0 for a form */
    uint16_t wReserved;                  /* 0 */
    int32_t lReserved;                   /* 0 */
    const QAnswerItemInfo* rgAnswerItems; /* cAnswers entries; NULL without answers or for a form */
} QQuestionInfo;

#ifdef __cplusplus
}
#endif

#if defined(__cplusplus)
static_assert(sizeof(void*) != 8 || sizeof(QAnswerItemInfo) == 24, "QAnswerItemInfo layout");
static_assert(offsetof(QAnswerItemInfo, idAnswer) == 4 && offsetof(QAnswerItemInfo, ichHotKey) == 8 &&
                  offsetof(QAnswerItemInfo, pszText) == 16,
              "QAnswerItemInfo layout");
static_assert(sizeof(void*) != 8 || sizeof(QAnswerInfo) == 24, "QAnswerInfo layout");
static_assert(offsetof(QAnswerInfo, idAnswer) == 4 && offsetof(QAnswerInfo, lReserved) == 8 &&
                  offsetof(QAnswerInfo, lCategory) == 12 && offsetof(QAnswerInfo, pszText) == 16,
              "QAnswerInfo layout");
static_assert(sizeof(void*) != 8 || sizeof(QQuestionInfo) == 32, "QQuestionInfo layout");
static_assert(offsetof(QQuestionInfo, bControl) == 4 && offsetof(QQuestionInfo, pszText) == 8 &&
                  offsetof(QQuestionInfo, cAnswers) == 16 && offsetof(QQuestionInfo, wReserved) == 18 &&
                  offsetof(QQuestionInfo, rgAnswerItems) == 24,
              "QQuestionInfo layout");
#else
_Static_assert(sizeof(void*) != 8 || sizeof(QAnswerItemInfo) == 24, "QAnswerItemInfo layout");
_Static_assert(sizeof(void*) != 8 || sizeof(QAnswerInfo) == 24, "QAnswerInfo layout");
_Static_assert(sizeof(void*) != 8 || sizeof(QQuestionInfo) == 32, "QQuestionInfo layout");
#endif
