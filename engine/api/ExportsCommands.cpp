// The exports of the session commands, the answer, category and code
// lookups, the detail-level and scale-category settings, the screening
// files, the session-state buffer and the interview data for collection.
// Each body is the frame around one session (or engine) operation.
#include <string>

#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionCommands.h"
#include "interview/CqSessionSettings.h"
#include "interview/CqSessionStateExchange.h"
#include "api/VexaExportFrame.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"

namespace {

// A session call that counts as the session's activity.
QBOOL SettingsExport(int32_t* pErc, QHSESSION h, const VexaTraceLine& line, const VexaSessionOperation& op)
{
    // The activity is fixed to VexaActivity::Counts, so each category and scale export below
    // counts as session activity just as the session commands do.
    return VexaSessionExport(pErc, h, VexaActivity::Counts, line, op);
}

// The trace text is built lazily. The lambda copies name, field, handle and id, and formats only
// when called. Name and field are string literals at each call site here, so the copied pointers
// stay valid.
VexaTraceLine IdLine(const char* name, const char* field, QHSESSION h, int32_t id)
{
    // The id is cast to long to match %ld in the variadic format.
    return [name, field, h, id] { return vexa::Format("%s <hQSession=x%x> <%s=%ld>\n", name, h, field, (long)id); };
}

// The four ids are captured by value. No answer text enters the line.
VexaTraceLine AnswerFieldLine(QHSESSION h, int32_t idQuestion, int32_t idAnswer, int32_t idField)
{
    return [=] {
        return vexa::Format("QLookupAnswer <hQSession=x%x> <idQuestion=%ld> <idAnswer=%ld> <idField=%ld>\n", h,
                            (long)idQuestion, (long)idAnswer, (long)idField);
    };
}

// Detail levels run from 0 (none) to 10 (every question).
bool IsDetailLevel(int32_t n)
{
    // Both ends are inclusive: 0 and 10 pass, while -1 and 11 fail.
    return n >= 0 && n <= 10;
}

}  // namespace

extern "C" {

// --- session commands ---------------------------------------------------------

VEXAAPI QBOOL QDoCommand(QHSESSION hQSession, int32_t nCommand, int32_t lParam1, int32_t lParam2, int32_t lParam3,
                         const char** ppszResult, int32_t* pErc)
{
    // The lambdas in this file capture the parameters by reference, so each must run before its
    // export returns.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QDoCommand", hQSession),
                             [&](CqSession& s, CqStatus& st) {
                                 // The && short-circuits. A command outside 1 to 13, such as 0 or
                                 // 14, stops at VexaCheck with VEXA_ERC_MISSING, and DoCommand is
                                 // not called.
                                 return VexaCheck(nCommand >= 1 && nCommand <= 13, VEXA_ERC_MISSING, st) &&
                                        s.Commands().DoCommand(nCommand, lParam1, lParam2, lParam3, ppszResult, st);
                             });
}

// --- answer, category and code lookups ----------------------------------------

VEXAAPI QBOOL QLookupAnswer(QHSESSION hQSession, int32_t idQuestion, int32_t* pidAnswerRet, int32_t* pErc)
{
    // The line names the question id only. The answer id goes back through pidAnswerRet.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts,
                             IdLine("QLookupAnswer", "idQuestion", hQSession, idQuestion),
                             [&](CqSession& s, CqStatus& st) {
                                 // A null pidAnswerRet stops here, before the lookup. This export
                                 // passes false as the final argument; QLookupAnswerOriginal
                                 // passes true.
                                 return VexaCheck(pidAnswerRet != nullptr, VEXA_ERC_MISSING, st) &&
                                        s.Commands().LookupAnswer(idQuestion, pidAnswerRet, false, st);
                             });
}

VEXAAPI QBOOL QLookupAnswerOriginal(QHSESSION hQSession, int32_t idQuestion, int32_t* pidAnswerRet, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts,
                             IdLine("QLookupAnswerOriginal", "idQuestion", hQSession, idQuestion),
                             [&](CqSession& s, CqStatus& st) {
                                 // The checks are the same as in QLookupAnswer; only the final
                                 // argument differs.
                                 return VexaCheck(pidAnswerRet != nullptr, VEXA_ERC_MISSING, st) &&
                                        s.Commands().LookupAnswer(idQuestion, pidAnswerRet, true, st);
                             });
}

VEXAAPI QBOOL QLookupAnswerField(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                 const char** ppszValueRet, int32_t* pErc)
{
    // The value is the patient's own text: the line names the ids only.
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts,
                             AnswerFieldLine(hQSession, idQuestion, idAnswer, idField),
                             [&](CqSession& s, CqStatus& st) {
                                 // idAnswer goes into the trace line only. The lookup is made by
                                 // question and field.
                                 return VexaCheck(ppszValueRet != nullptr, VEXA_ERC_MISSING, st) &&
                                        s.Commands().LookupAnswerField(idQuestion, idField, ppszValueRet, false, st);
                             });
}

VEXAAPI QBOOL QLookupAnswerFieldOriginal(QHSESSION hQSession, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                         const char** ppszValueRet, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts,
                             AnswerFieldLine(hQSession, idQuestion, idAnswer, idField),
                             [&](CqSession& s, CqStatus& st) {
                                 // This matches QLookupAnswerField, with true as the final
                                 // argument.
                                 return VexaCheck(ppszValueRet != nullptr, VEXA_ERC_MISSING, st) &&
                                        s.Commands().LookupAnswerField(idQuestion, idField, ppszValueRet, true, st);
                             });
}

VEXAAPI QBOOL QGetWhenInfo(QHSESSION hQSession, int32_t eWhen, QWhenInfo* pInfoRet, int32_t* pErc)
{
    // Unlike the lookups above, the frame makes no null check here: pInfoRet goes to GetWhenInfo
    // as given. eWhen is traced with %d.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [=] { return vexa::Format("QGetWhenInfo <hQSession=x%x> <eWhen=%d>\n", hQSession, eWhen); },
        [&](CqSession& s, CqStatus& st) { return s.Commands().GetWhenInfo(eWhen, pInfoRet, st); });
}

VEXAAPI QBOOL QGetWhoInfo(QHSESSION hQSession, int32_t eWho, QWhoInfo* pInfoRet, int32_t* pErc)
{
    // The shape is that of QGetWhenInfo, for eWho and a QWhoInfo.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts,
        [=] { return vexa::Format("QGetWhoInfo <hQSession=x%x> <eWho=%d>\n", hQSession, eWho); },
        [&](CqSession& s, CqStatus& st) { return s.Commands().GetWhoInfo(eWho, pInfoRet, st); });
}

VEXAAPI QBOOL QLookupCode(QHSESSION hQSession, const QCodeInfo*, QCodeInfo*, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QLookupCode", hQSession),
                             [](CqSession&, CqStatus& st) {
                                 st.SetErc(VEXA_ERC_NOT_IMPLEMENTED);
                                 return false;
                             });
}

VEXAAPI QBOOL QGetCodeNarrative(QHSESSION hQSession, const QCodeInfo*, int32_t, int32_t, int32_t, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetCodeNarrative", hQSession),
                             [](CqSession&, CqStatus& st) {
                                 st.SetErc(VEXA_ERC_NOT_IMPLEMENTED);
                                 return false;
                             });
}

// --- question categories ------------------------------------------------------

VEXAAPI QBOOL QGetQCategoryItems(QHSESSION hQSession, int32_t* pcItemsRet, const QCategoryInfo** ppItemsRet,
                                 int32_t* pErc)
{
    // The count and the items pointer come back through the two output pointers. The frame checks
    // neither.
    return SettingsExport(
        pErc, hQSession, VexaSessionLine("QGetQCategoryItems", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.Settings().GetQCategoryItems(pcItemsRet, ppItemsRet, st); });
}

VEXAAPI QBOOL QGetQCategoryInfo(QHSESSION hQSession, int32_t idQCategory, QCategoryInfo* pInfo, int32_t* pErc)
{
    // pInfo is passed on unchecked. The trace line holds the category id.
    return SettingsExport(
        pErc, hQSession, IdLine("QGetQCategoryInfo", "idQCategory", hQSession, idQCategory),
        [&](CqSession& s, CqStatus& st) { return s.Settings().GetQCategoryInfo(idQCategory, pInfo, st); });
}

VEXAAPI QBOOL QGetQSetQCategoryInfo(QHSESSION hQSession, int32_t idQSet, QCategoryInfo* pInfo, int32_t* pErc)
{
    // The info is keyed by question set rather than by category, so the line names idQSet.
    return SettingsExport(
        pErc, hQSession, IdLine("QGetQSetQCategoryInfo", "idQSet", hQSession, idQSet),
        [&](CqSession& s, CqStatus& st) { return s.Settings().GetQSetQCategoryInfo(idQSet, pInfo, st); });
}

VEXAAPI QBOOL QGetQCategoryQuestionCounts(QHSESSION hQSession, int32_t idQCategory, int32_t cCounts,
                                          int32_t* prgCategoryCounts, int32_t* prgSubcategoryCounts, int32_t* pErc)
{
    return SettingsExport(pErc, hQSession, IdLine("QGetQCategoryQuestionCounts", "idQCategory", hQSession, idQCategory),
                          [&](CqSession& s, CqStatus& st) {
                              // cCounts travels with both arrays to GetQCategoryQuestionCounts
                              // unchanged, and the frame checks neither pointer.
                              return s.Settings().GetQCategoryQuestionCounts(idQCategory, cCounts, prgCategoryCounts,
                                                                             prgSubcategoryCounts, st);
                          });
}

VEXAAPI QBOOL QSetQCategoryDetailLevel(QHSESSION hQSession, int32_t idQCategory, int32_t dwDetailLevelNew,
                                       int32_t* pErc)
{
    return SettingsExport(pErc, hQSession, IdLine("QSetQCategoryDetailLevel", "idQCategory", hQSession, idQCategory),
                          [&](CqSession& s, CqStatus& st) {
                              // The level is checked before the setter runs: 10 reaches it, while
                              // 11 stops with VEXA_ERC_MISSING.
                              return VexaCheck(IsDetailLevel(dwDetailLevelNew), VEXA_ERC_MISSING, st) &&
                                     s.Settings().SetQCategoryDetailLevel(idQCategory, dwDetailLevelNew, st);
                          });
}

VEXAAPI QBOOL QGetQCategoryDetailLevelEx(QHSESSION hQSession, const char* pszCategory, int32_t* pdwDetailLevelRet,
                                         int32_t* pErc)
{
    // The trace line holds the handle alone. The category name in pszCategory is not traced.
    return SettingsExport(pErc, hQSession, VexaSessionLine("QGetQCategoryDetailLevelEx", hQSession),
                          [&](CqSession& s, CqStatus& st) {
                              // pszCategory and pdwDetailLevelRet go to the settings as given.
                              return s.Settings().GetQCategoryDetailLevelEx(pszCategory, pdwDetailLevelRet, st);
                          });
}

VEXAAPI QBOOL QSetQCategoryDetailLevelEx(QHSESSION hQSession, const char* pszCategory, int32_t dwDetailLevelNew,
                                         int32_t* pErc)
{
    return SettingsExport(pErc, hQSession, VexaSessionLine("QSetQCategoryDetailLevelEx", hQSession),
                          [&](CqSession& s, CqStatus& st) {
                              // The 0 to 10 check is the same as in the id-based setter. Here the
                              // category is named by a string, and the setter receives false as
                              // its third argument.
                              return VexaCheck(IsDetailLevel(dwDetailLevelNew), VEXA_ERC_MISSING, st) &&
                                     s.Settings().SetQCategoryDetailLevelEx(pszCategory, dwDetailLevelNew, false, st);
                          });
}

VEXAAPI QBOOL QGetQCategoryDetailLevelSettings(QHSESSION hQSession, const char** ppszSettingsRet, int32_t* pErc)
{
    // The settings string comes back through ppszSettingsRet. The frame adds no check on that
    // pointer.
    return SettingsExport(
        pErc, hQSession, VexaSessionLine("QGetQCategoryDetailLevelSettings", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.Settings().GetQCategoryDetailLevelSettings(ppszSettingsRet, st); });
}

VEXAAPI QBOOL QSetQCategoryDetailLevelSettings(QHSESSION hQSession, const char* pszSettings, int32_t* pErc)
{
    return SettingsExport(pErc, hQSession, VexaSessionLine("QSetQCategoryDetailLevelSettings", hQSession),
                          [&](CqSession& s, CqStatus& st) {
                              // A null pszSettings stops at VexaCheck, so the setter only ever
                              // receives a non-null string.
                              return VexaCheck(pszSettings != nullptr, VEXA_ERC_MISSING, st) &&
                                     s.Settings().SetQCategoryDetailLevelSettings(pszSettings, st);
                          });
}

// --- scale categories ---------------------------------------------------------

VEXAAPI QBOOL QGetScaleCategories(QHSESSION hQSession, const char* pszFilter, int32_t bIncludeHidden,
                                  int32_t* pcItemsRet, const QScaleCategoryInfo** ppCategoriesRet,
                                  const QScaleInfo** ppScalesRet, int32_t* pErc)
{
    return SettingsExport(pErc, hQSession, VexaSessionLine("QGetScaleCategories", hQSession),
                          [&](CqSession& s, CqStatus& st) {
                              // Only exactly 1 counts as true: a bIncludeHidden of 2 or -1 becomes
                              // false.
                              return s.Settings().GetScaleCategories(pszFilter, bIncludeHidden == 1, pcItemsRet,
                                                                     ppCategoriesRet, ppScalesRet, st);
                          });
}

VEXAAPI QBOOL QGetScalesForCategory(QHSESSION hQSession, const QScaleCategoryInfo* pCategory, int32_t* pcItemsRet,
                                    const QScaleInfo** ppItemsRet, int32_t* pErc)
{
    return SettingsExport(pErc, hQSession, VexaSessionLine("QGetScalesForCategory", hQSession),
                          [&](CqSession& s, CqStatus& st) {
                              // pCategory is handed over as given. The category is traced by
                              // handle only, not by content.
                              return s.Settings().GetScalesForCategory(pCategory, pcItemsRet, ppItemsRet, st);
                          });
}

VEXAAPI QBOOL QSetScaleForCategory(QHSESSION hQSession, int32_t idCategory, int32_t idScale, int32_t* pErc)
{
    // Only idCategory is traced. idScale reaches the setter but not the line.
    return SettingsExport(
        pErc, hQSession, IdLine("QSetScaleForCategory", "idCategory", hQSession, idCategory),
        [&](CqSession& s, CqStatus& st) { return s.Settings().SetScaleForCategory(idCategory, idScale, st); });
}

VEXAAPI QBOOL QGetScaleCategoryFilters(QHSESSION hQSession, const char** ppszFiltersRet, int32_t* pErc)
{
    // The filters string comes back through ppszFiltersRet, unchecked by the frame.
    return SettingsExport(
        pErc, hQSession, VexaSessionLine("QGetScaleCategoryFilters", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.Settings().GetScaleCategoryFilters(ppszFiltersRet, st); });
}

VEXAAPI QBOOL QGetScaleCategorySettings(QHSESSION hQSession, const char** ppszSettingsRet, int32_t* pErc)
{
    return SettingsExport(
        pErc, hQSession, VexaSessionLine("QGetScaleCategorySettings", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.Settings().GetScaleCategorySettings(ppszSettingsRet, st); });
}

VEXAAPI QBOOL QSetScaleCategorySettings(QHSESSION hQSession, const char* pszSettings, int32_t* pErc)
{
    return SettingsExport(pErc, hQSession, VexaSessionLine("QSetScaleCategorySettings", hQSession),
                          [&](CqSession& s, CqStatus& st) {
                              // As with the detail-level settings, the setter runs only with a
                              // non-null string.
                              return VexaCheck(pszSettings != nullptr, VEXA_ERC_MISSING, st) &&
                                     s.Settings().SetScaleCategorySettings(pszSettings, st);
                          });
}

// --- screening files and the session state -------------------------------------
// File names are not traced: they often carry the patient's name.

VEXAAPI QBOOL QWriteScreeningData(QHSESSION hQSession, const char* pszFile, int32_t* pErc)
{
    // The call goes to VexaSessionExport with Counts directly, which has the same effect as
    // SettingsExport.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QWriteScreeningData", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.StateExchange().WriteScreeningData(pszFile, st); });
}

VEXAAPI QBOOL QReadScreeningData(QHSESSION hQSession, const char* pszFile, int32_t* pErc)
{
    // Per the note above this section, the line carries the handle alone and never pszFile.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QReadScreeningData", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.StateExchange().ReadScreeningData(pszFile, st); });
}

VEXAAPI QBOOL QGetScreeningState(QHSESSION hQSession, int32_t* pcbStateRet, const uint8_t** ppStateRet, int32_t* pErc)
{
    // The byte count and the buffer come back through the two output pointers given.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QGetScreeningState", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.StateExchange().GetScreeningState(pcbStateRet, ppStateRet, st); });
}

VEXAAPI QBOOL QSetScreeningState(QHSESSION hQSession, int32_t cbState, const uint8_t* pState, int32_t* pErc)
{
    // cbState and pState are forwarded together, with no check in the frame.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QSetScreeningState", hQSession),
        [&](CqSession& s, CqStatus& st) { return s.StateExchange().SetScreeningState(cbState, pState, st); });
}

// --- interview data for collection ----------------------------------------------

VEXAAPI QBOOL QGetInterviewData(const QEncounterIdInfo* pEncounter, QInterviewDataInfo* pInfo, int32_t* pErc)
{
    // This is an engine-level export with no session handle, so VexaExport hands the operation a
    // CqEngine. The trace line names the export only, not the encounter.
    return VexaExport(
        pErc, [] { return VexaEntryLine("QGetInterviewData"); },
        [&](CqEngine& engine, CqStatus& status) { return engine.GetInterviewData(pEncounter, pInfo, status); });
}

VEXAAPI QBOOL QSetInterviewDataCollected(const QEncounterIdInfo* pEncounter, QBOOL bCollected, int32_t* pErc)
{
    return VexaExport(
        pErc, [] { return VexaEntryLine("QSetInterviewDataCollected"); },
        [&](CqEngine& engine, CqStatus& status) {
            // bCollected == 1 maps only exactly 1 to true. Any other value, 2 included, reads as
            // false.
            return engine.SetInterviewDataCollected(pEncounter, bCollected == 1, status);
        });
}

}  // extern "C"
