// The session's category detail levels and scale-category choices: the
// queries and setters of the C interface and their settings texts.
#include "interview/CqSessionSettings.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "kbfiles/CqDataFile.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "interview/CqSession.h"
#include "model/CqQSet.h"
#include "model/CqQSetPtrArray.h"
#include "platform/StringUtil.h"
#include "scales/CqScale.h"
#include "scales/CqScalePtrArray.h"
#include "services/CqRecordCheck.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

// --- scale categories ---------------------------------------------------------

void CqSessionSettings::CopyScaleCategories()
{
    // Cleared first, so a knowledge base without scale categories leaves none from a former load.
    m_mapScaleCategories.clear();
    const CqDataFile* pData = m_session.GetDataFile();
    const CqScaleCategoryPtrArray* pCategories = pData != nullptr ? pData->GetScaleCategories() : nullptr;
    if (pCategories == nullptr)
        return;
    for (const CqScaleCategory* p : *pCategories) {
        if (p == nullptr || !p->IsEnabled())
            continue;
        const int32_t idQSet = p->GetQSetId();
        // Categories without a question set are skipped, and only the first enabled category for
        // each question set is kept; later ones for the same set are dropped.
        if (idQSet == -1 || idQSet == CqQSet::kNullQSetId || m_mapScaleCategories.count(idQSet) != 0)
            continue;
        CqScaleCategory copy(*p);
        // Each kept copy starts with its default scale selected, whatever the knowledge base's
        // record had as its selection.
        copy.SetSelectedScaleId(copy.GetDefaultScaleId());
        m_mapScaleCategories.emplace(idQSet, copy);
    }
}

// Maps a question set that has a scale category to the question set of its selected scale. For
// example, a category on set 10 selecting a scale of set 42 gives 42; an unknown scale, or one
// without a set, gives 10.
int32_t CqSessionSettings::ResolveScaleQSetId(int32_t id) const
{
    auto it = m_mapScaleCategories.find(id);
    const CqDataFile* pData = m_session.GetDataFile();
    if (it == m_mapScaleCategories.end() || pData == nullptr)
        return id;
    CqScale* pScale = nullptr;
    if (!pData->GetScaleIndex().Lookup(static_cast<uint32_t>(it->second.GetSelectedScaleId()), pScale) ||
        pScale == nullptr || pScale->GetQSetId() == -1)
        return id;
    return pScale->GetQSetId();
}

bool CqSessionSettings::FindQCategoryByName(const std::string& name, CqQSetCategory*& pFound, int32_t& nIndex,
                                            bool& bViaKnowledgeBase, CqStatus& status)
{
    status.Reset();
    pFound = nullptr;
    nIndex = -1;
    bViaKnowledgeBase = false;
    CqQSetCategoryPtrArray& categories = m_state.Get().OwnQCategories();
    // A name beginning with a backslash is compared with the settings key; any other name is
    // compared with the short name, ignoring case.
    const bool bKey = !name.empty() && name[0] == '\\';
    for (int32_t i = 0; i < categories.GetSize(); ++i) {
        CqQSetCategory* p = categories.GetAt(i);
        if (p != nullptr && vexa::EqualsNoCase(bKey ? p->GetSettingsKey() : p->GetShortName(), name)) {
            pFound = p;
            nIndex = i;
            return true;
        }
    }
    // The error is set before the knowledge-base search and reset only when that search finds a
    // category.
    status.SetErc(VEXA_ERC_NO_SUCH_CATEGORY);
    const CqDataFile* pData = m_session.GetDataFile();
    const CqQSetCategoryPtrArray* pQSetCategories = pData != nullptr ? pData->GetQSetCategories() : nullptr;
    if (pQSetCategories == nullptr)
        return false;
    for (const CqQSetCategory* pKb : *pQSetCategories) {
        if (pKb == nullptr || !vexa::EqualsNoCase(pKb->GetShortName(), name))
            continue;
        // The first knowledge-base category with that short name decides: it counts only when one
        // of the session's own categories is linked to its id, and no later match is tried.
        CqQSetCategory* pLinked = categories.FindByLinkedId(pKb->GetId());
        if (pLinked == nullptr)
            return false;
        pFound = pLinked;
        // A category found this way leaves nIndex at -1.
        bViaKnowledgeBase = true;
        status.Reset();
        return true;
    }
    return false;
}

bool CqSessionSettings::GetQCategoryItems(int32_t* pcItems, const QCategoryInfo** ppItems, CqStatus& status)
{
    status.Reset();
    if (pcItems == nullptr) {
        status.SetErc(VEXA_ERC_ITEM_COUNT_NULL);
        return false;
    }
    if (ppItems == nullptr) {
        status.SetErc(VEXA_ERC_ITEM_ARRAY_NULL);
        return false;
    }
    QCategoryInfo* pItems = nullptr;
    // *ppItems is written even when the array reports failure.
    const bool bResult = m_state.Get().OwnQCategories().GetQCategoryItems(pcItems, &pItems, status);
    *ppItems = pItems;
    return bResult;
}

bool CqSessionSettings::GetQCategoryInfo(int32_t id, QCategoryInfo* pInfo, CqStatus& status)
{
    status.Reset();
    CqQSetCategory* p = nullptr;
    // Reads the session's own categories; GetQSetQCategoryInfo and GetQCategoryQuestionCounts read
    // the data file's.
    if (!m_state.Get().OwnQCategories().Lookup(id, p) || p == nullptr) {
        status.SetErc(VEXA_ERC_NO_SUCH_CATEGORY);
        return false;
    }
    return p->FillQCategoryInfo(pInfo, status);
}

bool CqSessionSettings::GetQSetQCategoryInfo(int32_t idQSet, QCategoryInfo* pInfo, CqStatus& status)
{
    status.Reset();
    const CqDataFile* pData = m_session.GetDataFile();
    const CqQSet* pQSet =
        pData != nullptr && pData->GetQSets() != nullptr ? pData->GetQSets()->Lookup(idQSet) : nullptr;
    if (pQSet == nullptr) {
        status.SetErc(VEXA_ERC_NO_QSET);
        return false;
    }
    CqQSetCategory* p = nullptr;
    // The question set's category id is looked up among the data file's categories.
    if (pData->GetQCategories() == nullptr || !pData->GetQCategories()->Lookup(pQSet->GetCategoryId(), p) ||
        p == nullptr) {
        status.SetErc(VEXA_ERC_NO_SUCH_CATEGORY);
        return false;
    }
    return p->FillQCategoryInfo(pInfo, status);
}

bool CqSessionSettings::GetQCategoryQuestionCounts(int32_t id, int32_t cCounts, int32_t* pCounts, int32_t* pSubCounts,
                                                   CqStatus& status)
{
    status.Reset();
    const CqDataFile* pData = m_session.GetDataFile();
    CqQSetCategory* p = nullptr;
    if (pData == nullptr || pData->GetQCategories() == nullptr || !pData->GetQCategories()->Lookup(id, p) ||
        p == nullptr) {
        status.SetErc(VEXA_ERC_NO_SUCH_CATEGORY);
        return false;
    }
    // A negative count, or a null array for a positive one, is the caller's
    // mistake: nothing is written.
    if (cCounts < 0 || (cCounts > 0 && (pCounts == nullptr || pSubCounts == nullptr))) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    // At most kCountLevels entries are written; entries past that in a larger caller array stay
    // untouched.
    const int32_t n = std::min(cCounts, CqQSetCategoryRecord::kCountLevels);
    // Zeroed local buffers of fixed size receive the counts, whatever size the caller's arrays
    // are.
    int32_t own[CqQSetCategoryRecord::kCountLevels] = {};
    int32_t sub[CqQSetCategoryRecord::kCountLevels] = {};
    p->GetQuestionCounts(n, own, sub);
    std::copy(own, own + n, pCounts);
    std::copy(sub, sub + n, pSubCounts);
    return true;
}

bool CqSessionSettings::GetQCategoryDetailLevelEx(const char* pszName, int32_t* pnLevel, CqStatus& status)
{
    CqQSetCategory* p = nullptr;
    int32_t nIndex = -1;
    bool bViaKb = false;
    // FindQCategoryByName resets the status, and a null name is looked up as empty text.
    if (!FindQCategoryByName(pszName != nullptr ? pszName : "", p, nIndex, bViaKb, status))
        return false;
    // pnLevel is checked only after the lookup, so an unknown name reports no such category even
    // when pnLevel is null.
    if (pnLevel == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    *pnLevel = p->GetDetailLevel();
    return true;
}

bool CqSessionSettings::SetQCategoryDetailLevel(int32_t id, int32_t nLevel, CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    CqQSetCategory* p = nullptr;
    CqQSetCategoryPtrArray& categories = state.OwnQCategories();
    if (!categories.Lookup(id, p) || p == nullptr) {
        status.SetErc(VEXA_ERC_NO_SUCH_CATEGORY);
        return false;
    }
    p->SetDetailLevel(nLevel);
    // The screening data's detail levels are refreshed from the whole array after each change.
    state.m_screeningData.Categories().UpdateQCategoryDetailLevels(categories);
    return true;
}

bool CqSessionSettings::SetQCategoryDetailLevelEx(const char* pszName, int32_t nLevel, bool bSubtree, CqStatus& status)
{
    const std::string name = pszName != nullptr ? pszName : "";
    CqQSetCategory* p = nullptr;
    int32_t nIndex = -1;
    bool bViaKb = false;
    if (!FindQCategoryByName(name, p, nIndex, bViaKb, status))
        return false;
    CqSharedInterviewState& state = m_state.Get();
    CqQSetCategoryPtrArray& categories = state.OwnQCategories();
    // The root category always sets its whole tree, whatever bSubtree says.
    if (p->GetId() == CqQSetCategoryRecord::kRootId) {
        categories.SetDetailLevelTree(p, nIndex, nLevel, true);
    } else if (!name.empty() && name[0] == '\\' && !bViaKb) {
        categories.SetDetailLevelTree(p, nIndex, nLevel, bSubtree);
    } else {
        // Every own category with that short name, ignoring case, gets the level; no subtree is
        // set.
        for (CqQSetCategory* pSame : categories)
            if (pSame != nullptr && vexa::EqualsNoCase(pSame->GetShortName(), name))
                pSame->SetDetailLevel(nLevel);
    }
    state.m_screeningData.Categories().UpdateQCategoryDetailLevels(categories);
    return true;
}

bool CqSessionSettings::GetQCategoryDetailLevelSettings(const char** ppszSettings, CqStatus& status)
{
    status.Reset();
    // The text is rebuilt before the null check and kept in a member, so the pointer stays valid
    // until the next call.
    m_strDetailLevelSettings = m_state.Get().QCategories().GetDetailLevelSettings();
    if (ppszSettings == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    *ppszSettings = m_strDetailLevelSettings.c_str();
    return true;
}

bool CqSessionSettings::SetQCategoryDetailLevelSettings(const char* pszSettings, CqStatus& status)
{
    status.Reset();
    if (pszSettings == nullptr)
        return true;
    // Pieces between bars; a piece of blanks only ends the text.
    for (const std::string& rawPiece : vexa::Tokenize(pszSettings, "|")) {
        const std::string piece = vexa::Trim(rawPiece);
        if (piece.empty())
            break;
        // A piece without '=' is skipped. For example, in "A=3|\X=-2| |B=1", A gets level 3, key
        // \X gets the ToInt32 value of "-2" with its subtree because the value begins with '-',
        // and the blank piece ends the text, so B is never read.
        const size_t eq = piece.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = vexa::Trim(std::string_view(piece).substr(0, eq));
        const std::string value = vexa::Trim(std::string_view(piece).substr(eq + 1));
        if (name.empty() || value.empty())
            continue;
        // Each piece's errors are dropped, so the call as a whole always succeeds.
        CqStatus ignored;
        (void)SetQCategoryDetailLevelEx(name.c_str(), vexa::ToInt32(value), value[0] == '-', ignored);
    }
    status.Reset();
    return true;
}

bool CqSessionSettings::GetScaleCategories(const char* pszFilter, bool bIncludeHidden, int32_t* pcItems,
                                           const QScaleCategoryInfo** ppCategories, const QScaleInfo** ppScales,
                                           CqStatus& status)
{
    status.Reset();
    if (pcItems == nullptr) {
        status.SetErc(VEXA_ERC_SCALE_COUNT_NULL);
        return false;
    }
    if (ppCategories == nullptr || ppScales == nullptr) {
        status.SetErc(VEXA_ERC_SCALE_ARRAY_NULL);
        return false;
    }
    // Both arrays are kept in members, so the pointers stay valid only until the next call.
    // GetScalesForCategory also clears m_apiScales.
    m_apiScaleCategories.clear();
    m_apiScales.clear();
    *pcItems = 0;
    *ppCategories = nullptr;
    *ppScales = nullptr;
    if (m_mapScaleCategories.empty())
        return true;
    const std::string filter = pszFilter != nullptr ? pszFilter : "";
    // "(all)", ignoring case, takes every filter; any other text must equal a category's filter,
    // ignoring case.
    const bool bAll = vexa::EqualsNoCase(filter, "(all)");
    const CqDataFile* pData = m_session.GetDataFile();
    // Both arrays are sized for all categories, but only the first n entries are filled; the rest
    // stay zeroed.
    m_apiScaleCategories.assign(m_mapScaleCategories.size(), QScaleCategoryInfo{});
    m_apiScales.assign(m_mapScaleCategories.size(), QScaleInfo{});
    bool bResult = true;
    int32_t n = 0;
    for (const auto& [idQSet, category] : m_mapScaleCategories) {
        if (!bAll && !vexa::EqualsNoCase(filter, category.GetFilter()))
            continue;
        if (category.IsHidden() && !bIncludeHidden)
            continue;
        QScaleCategoryInfo& info = m_apiScaleCategories[static_cast<size_t>(n)];
        info.cbSize = static_cast<int32_t>(sizeof(QScaleCategoryInfo));
        bResult = category.GetApiCategory(&info, status);
        CqScale* pScale = nullptr;
        // When the index lacks the selected scale, the scale entry at position n stays zeroed, so
        // the two arrays stay parallel.
        if (pData != nullptr &&
            pData->GetScaleIndex().Lookup(static_cast<uint32_t>(category.GetSelectedScaleId()), pScale) &&
            pScale != nullptr) {
            QScaleInfo& scale = m_apiScales[static_cast<size_t>(n)];
            scale.cbSize = static_cast<int32_t>(sizeof(QScaleInfo));
            CqStatus scaleStatus;
            // Errors from the scale summary are dropped.
            pScale->GetApiScaleSummary(&scale, scaleStatus);
        }
        ++n;
    }
    *pcItems = n;
    *ppCategories = m_apiScaleCategories.data();
    *ppScales = m_apiScales.data();
    return bResult;
}

bool CqSessionSettings::GetScaleCategoryFilters(const char** ppszFilters, CqStatus& status)
{
    status.Reset();
    if (ppszFilters == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    // The result is a list of texts each ending in a null: "(all)" first, then each distinct
    // filter in order of first appearance, e.g. "(all)\0A\0B\0" plus the closing terminator.
    m_strScaleCategoryFilters.assign("(all)");
    m_strScaleCategoryFilters.push_back('\0');
    std::set<std::string> seen;
    for (const auto& [idQSet, category] : m_mapScaleCategories) {
        const std::string key = category.GetFilter();
        if (!seen.insert(key).second)
            continue;
        m_strScaleCategoryFilters += key;
        m_strScaleCategoryFilters.push_back('\0');
    }
    // The closing empty text: std::string adds the last terminator.
    *ppszFilters = m_strScaleCategoryFilters.c_str();
    return true;
}

bool CqSessionSettings::GetScalesForCategory(const QScaleCategoryInfo* pCategory, int32_t* pcItems,
                                             const QScaleInfo** ppItems, CqStatus& status)
{
    status.Reset();
    if (pcItems == nullptr) {
        status.SetErc(VEXA_ERC_SCALE_COUNT_NULL);
        return false;
    }
    if (ppItems == nullptr) {
        status.SetErc(VEXA_ERC_SCALE_ARRAY_NULL);
        return false;
    }
    *pcItems = 0;
    *ppItems = nullptr;
    // The outputs were zeroed before this check, so a bad record leaves a count of 0 and a null
    // array.
    if (!CheckRecord(pCategory, VEXA_ERC_SCALE_CATEGORY_NULL, VEXA_ERC_SCALE_CATEGORY_SIZE, status))
        return false;
    const int32_t idCategory = pCategory->lCategoryId;
    m_apiScales.clear();
    const CqDataFile* pData = m_session.GetDataFile();
    const CqScalePtrArray* pScales = pData != nullptr ? pData->GetScales() : nullptr;
    if (pScales == nullptr)
        return true;
    std::set<std::string> taken;
    for (const CqScale* pScale : *pScales) {
        if (pScale == nullptr)
            continue;
        const std::string listName = pScale->GetListingKey();
        // The universal scale is always a candidate. Any other scale must have a listing key and
        // belong to the category, or -1 must ask for every category. A listing key already taken
        // skips later scales that share it.
        const bool bCandidate = pScale->GetId() == CqScale::GetUniversalScaleId() ||
                                ((idCategory == -1 || idCategory == pScale->GetCategoryId()) && !listName.empty());
        if (!bCandidate || !taken.insert(listName).second)
            continue;
        QScaleInfo info{};
        info.cbSize = static_cast<int32_t>(sizeof(QScaleInfo));
        CqStatus scaleStatus;
        pScale->GetApiScaleSummary(&info, scaleStatus);
        m_apiScales.push_back(info);
    }
    *pcItems = static_cast<int32_t>(m_apiScales.size());
    *ppItems = m_apiScales.empty() ? nullptr : m_apiScales.data();
    return true;
}

std::string CqSessionSettings::BuildScaleCategorySettings() const
{
    std::string text;
    for (const auto& [idQSet, category] : m_mapScaleCategories) {
        if (!text.empty())
            text += ',';
        // Pairs of category id and selected scale id, joined by commas: categories 3 on scale 17
        // and 5 on scale 9 give "3,17,5,9".
        text += vexa::Format("%ld,%ld", static_cast<long>(category.GetId()),
                             static_cast<long>(category.GetSelectedScaleId()));
    }
    return text;
}

bool CqSessionSettings::GetScaleCategorySettings(const char** ppszSettings, CqStatus& status)
{
    status.Reset();
    m_strScaleCategorySettings = BuildScaleCategorySettings();
    if (ppszSettings == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    *ppszSettings = m_strScaleCategorySettings.c_str();
    return true;
}

CqScaleCategory* CqSessionSettings::FindScaleCategory(int32_t idCategory)
{
    for (auto& [idQSet, category] : m_mapScaleCategories)
        if (category.GetId() == idCategory)
            return &category;
    return nullptr;
}

bool CqSessionSettings::SetScaleCategorySettings(const char* pszSettings, CqStatus& status)
{
    status.Reset();
    if (pszSettings == nullptr)
        return true;
    // The appended comma adds one empty last piece: "3,17,5,9" splits into five pieces, and the
    // loop takes i = 0 and i = 2, then stops at 4. An unpaired trailing id, as in "3,17,5", is
    // ignored.
    const std::vector<std::string> pieces = vexa::Split(std::string(pszSettings) + ",", ',');
    const CqDataFile* pData = m_session.GetDataFile();
    // The last piece is what follows the added comma: never a number.
    for (size_t i = 0; i + 2 < pieces.size(); i += 2) {
        const int32_t idCategory = vexa::ToInt32(pieces[i]);
        const int32_t idScale = vexa::ToInt32(pieces[i + 1]);
        CqScaleCategory* pCategory = FindScaleCategory(idCategory);
        CqScale* pScale = nullptr;
        // Scales turned off (the universal scale) come back off, as
        // SetScaleForCategory set them, whether or not the knowledge base
        // lists that scale.
        const bool bOff = idScale == CqScale::GetUniversalScaleId();
        // Unknown categories, and scales the index lacks (other than the universal one), are
        // skipped without an error; the call always returns true.
        if (pCategory != nullptr &&
            (bOff || (pData != nullptr && pData->GetScaleIndex().Lookup(static_cast<uint32_t>(idScale), pScale) &&
                      pScale != nullptr)))
            pCategory->SetSelectedScaleId(idScale);
    }
    return true;
}

bool CqSessionSettings::SetScaleForCategory(int32_t idCategory, int32_t idScale, CqStatus& status)
{
    status.Reset();
    CqScaleCategory* pCategory = FindScaleCategory(idCategory);
    if (pCategory == nullptr) {
        status.SetErc(VEXA_ERC_NO_SUCH_SCALE_CATEGORY);
        return false;
    }
    int32_t idNew = idScale;
    // 0 turns the category off by selecting the universal scale, and -1 restores its default. Any
    // other id must be in the data file's scale index.
    if (idScale == 0) {
        idNew = CqScale::GetUniversalScaleId();
    } else if (idScale == -1) {
        idNew = pCategory->GetDefaultScaleId();
    } else {
        const CqDataFile* pData = m_session.GetDataFile();
        CqScale* pScale = nullptr;
        if (pData == nullptr || !pData->GetScaleIndex().Lookup(static_cast<uint32_t>(idScale), pScale) ||
            pScale == nullptr) {
            status.SetErc(VEXA_ERC_NO_SUCH_CATEGORY_SCALE);
            return false;
        }
    }
    // A category without a default scale (-1) cannot be restored; its selection stays as it was.
    if (idNew == -1) {
        status.SetErc(VEXA_ERC_NO_SUCH_CATEGORY_SCALE);
        return false;
    }
    pCategory->SetSelectedScaleId(idNew);
    return true;
}
