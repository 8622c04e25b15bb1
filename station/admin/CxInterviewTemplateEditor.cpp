/*
 * The template editor's state sits between the dialog and the engine. Start copies a template into
 * the fields, and Open gives its levels and complaints to the session and reads back categories
 * and preview. Remove and Restart rebuild the session from the complaint list. Save and SaveSystem
 * build a template from the fields and the session's current levels and hand it to the manager.
 * Most engine errors are ignored; only a category read reports one.
 */
#include "station/admin/CxInterviewTemplateEditor.h"

#include "platform/StringUtil.h"

CxInterviewTemplateEditor::CxInterviewTemplateEditor(IxVexaEngine& engine, const CxInterviewTemplateManager& manager)
    : m_manager(manager), m_engineSession(engine)
{
}

void CxInterviewTemplateEditor::Start(Mode mode, const CxInterviewTemplate& t)
{
    m_mode = mode;
    m_original = t;
    // Read-only only outside create mode, for a template that has a file name.
    m_bReadOnly = mode != modeCreate && CxInterviewTemplateManager::IsSystemTemplate(t) && !t.m_strFileName.empty();
    name = t.m_strName;
    description = t.m_strDescription;
    comment = t.m_strComment;
    bEnabled = mode == modeCreate || t.m_bEnabled;
    // Create mode starts with no complaint; the other modes take the template's complaints, which
    // a file-read template holds by name only.
    m_complaints = mode == modeCreate ? std::vector<CxComplaint>{} : t.m_complaints;
}

bool CxInterviewTemplateEditor::Open(std::string& message)
{
    CxCVLError ignored;
    // Engine errors while opening and feeding the session are ignored; only the category read
    // below reports one.
    m_engineSession.Open(ignored);
    if (m_mode != modeCreate) {
        Session().SetQCategoryDetailLevelSettings(m_original.m_strDetailLevelSettings, ignored);
        // Complaints read from a file know only their names.
        for (CxComplaint& complaint : m_complaints) {
            // An ID of -1 marks a complaint known only by name; the first engine match replaces
            // it, and one with no match is kept as it is.
            if (complaint.GetQSet().GetID() != -1)
                continue;
            std::vector<CxComplaint> found;
            std::vector<std::string> unmatched;
            CxCVLError local;
            if (Session().LookupComplaints(complaint.GetName(), found, unmatched, local) && !found.empty())
                complaint = found.front();
        }
        // Create mode skips this block, so its session starts with no complaint and no stored
        // levels.
        Session().AddComplaint(m_complaints, ignored);
    }
    RefreshCategories(message);
    RefreshPreview();
    return message.empty();
}

void CxInterviewTemplateEditor::RefreshCategories(std::string& message)
{
    message.clear();
    CxCVLError err;
    m_categories.clear();
    if (!Session().GetQCategories(m_categories, err))
        message = CxOptionsEngineSession::ErrorText(err);
    m_levels.clear();
    // Levels are keyed by category name; with duplicate names the last one wins.
    for (const CxQCategory& category : m_categories)
        m_levels[category.GetName()] = category.GetDetailLevel();
}

void CxInterviewTemplateEditor::RefreshPreview()
{
    m_preview.clear();
    CxCVLError ignored;
    Session().GetPreviewQuestions(m_preview, false, ignored);
    m_previewed.clear();
    // A category is marked previewed when at least one preview question belongs to it.
    for (const CxPreviewQuestion& q : m_preview)
        m_previewed[q.m_strCategory] = true;
}

void CxInterviewTemplateEditor::SetLevel(size_t categoryIndex, int32_t level)
{
    // An index out of range is ignored and changes nothing.
    if (categoryIndex >= m_categories.size())
        return;
    CxQCategory& category = m_categories[categoryIndex];
    category.SetDetailLevel(level);
    m_levels[category.GetName()] = level;
    CxCVLError ignored;
    Session().SetQCategoryDetailLevel(category, ignored);
}

void CxInterviewTemplateEditor::Restart()
{
    std::string settings;
    CxCVLError ignored;
    // The levels are read from the session before it is closed, since the reopened session is
    // given them again.
    Session().GetQCategoryDetailLevelSettings(settings, ignored);
    m_engineSession.Close();
    m_engineSession.Open(ignored);
    Session().SetQCategoryDetailLevelSettings(settings, ignored);
    Session().AddComplaint(m_complaints, ignored);
    RefreshPreview();
}

bool CxInterviewTemplateEditor::Remove(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_complaints.size())
        return false;
    m_complaints.erase(m_complaints.begin() + index);
    // Removal rebuilds the session so that it no longer holds the removed complaint.
    Restart();
    return true;
}

bool CxInterviewTemplateEditor::Move(int index, int delta)
{
    const int to = index + delta;
    if (index < 0 || to < 0 || static_cast<size_t>(index) >= m_complaints.size() ||
        static_cast<size_t>(to) >= m_complaints.size())
        return false;
    // Example: Move(2, -1) swaps entries 2 and 1, and Move(0, -1) returns false. Reordering does
    // not restart the session.
    std::swap(m_complaints[static_cast<size_t>(index)], m_complaints[static_cast<size_t>(to)]);
    return true;
}

CxInterviewTemplate CxInterviewTemplateEditor::Build()
{
    CxInterviewTemplate t;
    // Name and description are trimmed; the comment is kept as typed.
    t.m_strName = vexa::Trim(name);
    t.m_strDescription = vexa::Trim(description);
    t.m_strComment = comment;
    t.m_bEnabled = bEnabled;
    t.m_complaints = m_complaints;
    CxCVLError ignored;
    Session().GetQCategoryDetailLevelSettings(t.m_strDetailLevelSettings, ignored);
    return t;
}

bool CxInterviewTemplateEditor::Save(std::string& message)
{
    message.clear();
    // A read-only template reports success without writing anything.
    if (m_bReadOnly)
        return true;
    if (vexa::Trim(name).empty()) {
        message = "Please enter a name.";
        return false;
    }
    message = CxInterviewTemplateManager::CheckName(vexa::Trim(name));
    if (!message.empty())
        return false;
    if (m_complaints.empty()) {
        message =
            "An interview template requires at least one complaint/interview. Please enter a complaint and "
            "click OK.";
        return false;
    }
    CxInterviewTemplate t = Build();
    // Create and copy both add a new template. Edit keeps the original creation date and replaces
    // the original entry.
    if (m_mode != modeEdit)
        return m_manager.AddTemplate(t, message);
    t.m_dtCreated = m_original.m_dtCreated;
    return m_manager.ReplaceTemplate(m_original, t, message);
}

bool CxInterviewTemplateEditor::SaveSystem(std::string& message)
{
    message.clear();
    CxInterviewTemplate t = Build();
    t.m_dtCreated = m_original.m_dtCreated;
    if (!m_manager.SaveSystemTemplate(m_original, t, message))
        return false;
    // The saved template, with the file name WriteNew chose, becomes the original, so a second
    // save replaces it rather than the older one.
    m_original = t;
    return true;
}
