#pragma once
// The "Scales" page of the options sheet: the scale categories with their
// chosen scales, held by an engine session of the page's own for as long
// as the page lives. The choices reach the options as the session's
// settings text at OK; a session that never opened leaves the stored text.
#include <cstdint>
#include <string>
#include <vector>

#include "station/admin/CxOptionsEngineSession.h"

class CxOptions;

class CxPageScaleCategoryOptions {
public:
    static constexpr char kSelectCategoryText[] = "Please select a scale category from the list and then click Edit.";
    static constexpr char kSelectScaleText[] = "Please select a scale from the list.";

    explicit CxPageScaleCategoryOptions(IxVexaEngine& engine);

    // Opens the session with the stored settings text and reads the
    // filters; failures leave the lists empty.
    void Open(const CxOptions& options);
    const std::vector<std::string>& Filters() const { return m_filters; }
    // Reads the categories of a filter into the working array.
    void Fill(const std::string& filter, bool bResearch);
    const std::vector<CxScaleCategory>& Categories() const { return m_categories; }

    // Each returns an empty text when done, else the error's message.
    std::string SetScale(int32_t idCategory, int32_t idScale);
    // Scale 0 (off) or -1 (the default) for every listed category, in
    // order, stopping at the first failure.
    std::string SetAll(int32_t idScale);
    // The session's settings text into the options; false (and the stored
    // text kept) when the session could not give one.
    bool Store(CxOptions& options);

    // The scales of a category (-1: every scale), on a session of their
    // own; each with " (default)" after the category's default scale.
    static std::vector<std::pair<int32_t, std::string>> ScaleChoices(IxVexaEngine& engine,
                                                                     const CxScaleCategory& category, bool bAll);

private:
    CxOptionsEngineSession m_session;
    bool m_bOpen = false;
    std::vector<std::string> m_filters;
    std::vector<CxScaleCategory> m_categories;
    std::string m_strFilter;
    bool m_bResearch = false;
};
