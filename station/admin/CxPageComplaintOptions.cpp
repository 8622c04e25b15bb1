/*
 * Holds the values of the complaint page. Load copies the initial-complaint choice, the default
 * complaint and the specialty filter from the options, and it clears the typed text. Store writes
 * back the choice and the default complaint. Lookup opens its own engine session on each call and
 * turns the engine's matches into phrase texts.
 */
#include "station/admin/CxPageComplaintOptions.h"

#include "station/admin/CxOptionsEngineSession.h"
#include "station/app/CxOptions.h"

void CxPageComplaintOptions::Load(const CxOptions& o)
{
    // Any nonzero stored option becomes 1, so the page holds only 0 or 1, which ValidateApply and
    // DefaultControlsEnabled rely on.
    m_nInitialComplaint = o.GetInitialComplaintOption() != 0 ? 1 : 0;
    m_strDefaultComplaint = o.GetDefaultComplaint();
    m_strTyped.clear();
    m_bFilterOn = o.GetSpecialtyFilterOn();
    m_strFilter = o.GetSpecialtyFilter();
}

void CxPageComplaintOptions::Store(CxOptions& o) const
{
    o.SetInitialComplaintOption(m_nInitialComplaint);
    o.SetDefaultComplaint(m_strDefaultComplaint);
}

std::string CxPageComplaintOptions::ValidateApply() const
{
    return m_nInitialComplaint == 1 && m_strDefaultComplaint.empty() ? kNoDefaultText : std::string();
}

bool CxPageComplaintOptions::Lookup(IxVexaEngine& engine, const std::string& text, std::vector<std::string>& phrases,
                                    std::string& message)
{
    phrases.clear();
    CxOptionsEngineSession session(engine);
    CxCVLError err;
    std::vector<CxNLQItem> items;
    if (!session.Open(err) || !session.Session().NLQLookup(text, items, err)) {
        message = CxOptionsEngineSession::ErrorText(err);
        return false;
    }
    for (const CxNLQItem& item : items)
        phrases.push_back(item.GetCorrectedPhrase().empty() ? item.GetPhrase() : item.GetCorrectedPhrase());
    return true;
}
