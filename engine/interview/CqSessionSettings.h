#pragma once
// The session's question-category detail levels and scale-category
// choices: the queries and setters of the C interface, their settings
// texts, and the question set a scale category stands for.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scales/CqScaleCategory.h"
#include "vexa/vexaapi.h"

class CqQSetCategory;
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;

class CqSessionSettings {
public:
    CqSessionSettings(CqSession& session, CqSharedInterviewSlot& state) : m_session(session), m_state(state) {}
    CqSessionSettings(const CqSessionSettings&) = delete;
    CqSessionSettings& operator=(const CqSessionSettings&) = delete;

    // Texts and arrays handed out stay valid until the next call of the
    // same kind on the session.
    [[nodiscard]] bool GetQCategoryItems(int32_t* pcItems, const QCategoryInfo** ppItems, CqStatus& status);
    [[nodiscard]] bool GetQCategoryInfo(int32_t id, QCategoryInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool GetQSetQCategoryInfo(int32_t idQSet, QCategoryInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool GetQCategoryQuestionCounts(int32_t id, int32_t cCounts, int32_t* pCounts, int32_t* pSubCounts,
                                                  CqStatus& status);
    [[nodiscard]] bool GetQCategoryDetailLevelEx(const char* pszName, int32_t* pnLevel, CqStatus& status);
    [[nodiscard]] bool SetQCategoryDetailLevel(int32_t id, int32_t nLevel, CqStatus& status);
    // A name beginning with "\" is a settings key, else a short name.
    [[nodiscard]] bool SetQCategoryDetailLevelEx(const char* pszName, int32_t nLevel, bool bSubtree, CqStatus& status);
    [[nodiscard]] bool GetQCategoryDetailLevelSettings(const char** ppszSettings, CqStatus& status);
    // Never fails: entries that name nothing are skipped.
    [[nodiscard]] bool SetQCategoryDetailLevelSettings(const char* pszSettings, CqStatus& status);
    [[nodiscard]] bool GetScaleCategories(const char* pszFilter, bool bIncludeHidden, int32_t* pcItems,
                                          const QScaleCategoryInfo** ppCategories, const QScaleInfo** ppScales,
                                          CqStatus& status);
    [[nodiscard]] bool GetScaleCategoryFilters(const char** ppszFilters, CqStatus& status);
    [[nodiscard]] bool GetScalesForCategory(const QScaleCategoryInfo* pCategory, int32_t* pcItems,
                                            const QScaleInfo** ppItems, CqStatus& status);
    [[nodiscard]] bool GetScaleCategorySettings(const char** ppszSettings, CqStatus& status);
    [[nodiscard]] bool SetScaleCategorySettings(const char* pszSettings, CqStatus& status);
    // Scale id 0 is the universal scale, -1 the category's default.
    [[nodiscard]] bool SetScaleForCategory(int32_t idCategory, int32_t idScale, CqStatus& status);
    // The question set of the scale selected in the scale category that the
    // id stands for, when there is one; otherwise the id.
    int32_t ResolveScaleQSetId(int32_t id) const;
    // The knowledge base's enabled scale categories, each with its default
    // scale selected, by the question-set id they stand for.
    void CopyScaleCategories();
    [[nodiscard]] bool FindQCategoryByName(const std::string& name, CqQSetCategory*& pFound, int32_t& nIndex,
                                           bool& bViaKnowledgeBase, CqStatus& status);
    CqScaleCategory* FindScaleCategory(int32_t idCategory);
    std::string BuildScaleCategorySettings() const;

private:
    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    // The enabled scale categories by the question-set id they stand for,
    // each with the session's scale choice.
    std::map<int32_t, CqScaleCategory> m_mapScaleCategories;
    // The texts and records handed out, each valid until the next call of
    // its kind.
    std::string m_strDetailLevelSettings;
    std::string m_strScaleCategorySettings;
    std::string m_strScaleCategoryFilters;
    std::vector<QScaleCategoryInfo> m_apiScaleCategories;
    std::vector<QScaleInfo> m_apiScales;
};
