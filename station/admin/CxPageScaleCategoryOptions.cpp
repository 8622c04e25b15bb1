/*
 * Keeps an engine session open for the scales page and applies the stored settings text to it. It
 * then lists the filters and the categories of one filter. SetScale and SetAll change choices in
 * the session and re-read the categories with the last filter. Store copies the session's settings
 * text back into the options. Open must succeed first; until it does, these report the engine as
 * unreachable or do nothing.
 */
#include "station/admin/CxPageScaleCategoryOptions.h"

#include "station/app/CxOptions.h"

CxPageScaleCategoryOptions::CxPageScaleCategoryOptions(IxVexaEngine& engine) : m_session(engine) {}

void CxPageScaleCategoryOptions::Open(const CxOptions& options)
{
    CxCVLError err;
    m_bOpen = m_session.Open(err);
    if (!m_bOpen)
        return;
    const std::string settings = options.GetScaleCategorySettings();
    // An empty stored text leaves the engine's own settings, and an error from applying a text is
    // not reported.
    if (!settings.empty())
        m_session.Session().SetScaleCategorySettings(settings, err);
    m_filters.clear();
    CxCVLError ignored;
    m_session.Session().GetScaleCategoryFilters(m_filters, ignored);
}

void CxPageScaleCategoryOptions::Fill(const std::string& filter, bool bResearch)
{
    // Kept even while the session is closed, so refills after a change use the same filter and
    // research flag.
    m_strFilter = filter;
    m_bResearch = bResearch;
    m_categories.clear();
    if (!m_bOpen)
        return;
    CxCVLError ignored;
    m_session.Session().GetScaleCategories(filter, bResearch, m_categories, ignored);
}

std::string CxPageScaleCategoryOptions::SetScale(int32_t idCategory, int32_t idScale)
{
    CxCVLError err;
    if (!m_bOpen)
        return "The interview engine could not be reached.";
    if (!m_session.Session().SetScaleForCategory(idCategory, idScale, err))
        return CxOptionsEngineSession::ErrorText(err);
    Fill(m_strFilter, m_bResearch);
    return {};
}

std::string CxPageScaleCategoryOptions::SetAll(int32_t idScale)
{
    if (!m_bOpen)
        return "The interview engine could not be reached.";
    // Categories set before a failure keep their new scale, and the list is not re-read in that
    // case.
    for (const CxScaleCategory& category : m_categories) {
        CxCVLError err;
        if (!m_session.Session().SetScaleForCategory(category.GetCategoryID(), idScale, err))
            return CxOptionsEngineSession::ErrorText(err);
    }
    Fill(m_strFilter, m_bResearch);
    return {};
}

bool CxPageScaleCategoryOptions::Store(CxOptions& options)
{
    if (!m_bOpen)
        return false;
    std::string settings;
    CxCVLError err;
    if (!m_session.Session().GetScaleCategorySettings(settings, err))
        return false;
    // An empty text from the engine never replaces stored choices.
    if (settings.empty() && !options.GetScaleCategorySettings().empty())
        return false;
    options.SetScaleCategorySettings(settings);
    return true;
}

std::vector<std::pair<int32_t, std::string>> CxPageScaleCategoryOptions::ScaleChoices(IxVexaEngine& engine,
                                                                                      const CxScaleCategory& category,
                                                                                      bool bAll)
{
    CxScaleCategory asked = category;
    // Id -1 asks for every scale; the other fields are copied unchanged.
    if (bAll)
        asked.Set(-1, category.GetCategoryName(), category.GetCategoryNumber(), category.GetScaleID(),
                  category.GetScaleName(), category.GetScaleReference(), category.GetScaleDescription());
    CxOptionsEngineSession session(engine);
    CxCVLError err;
    std::vector<CxScale> scales;
    // A session that fails to open yields an empty list.
    if (session.Open(err))
        session.Session().GetScalesForCategory(asked, scales, err);
    std::vector<std::pair<int32_t, std::string>> choices;
    for (const CxScale& scale : scales)
        choices.emplace_back(scale.GetID(),
                             scale.GetName() + (scale.GetID() == category.GetCategoryNumber() ? " (default)" : ""));
    return choices;
}
