#pragma once
// The template editor's model: its own engine session with a placeholder
// patient, the template's complaints in order, the session's question
// categories and preview questions, and saving in create, copy, edit and
// system-save forms. The dialog (station/qt) presents it.
#include <map>
#include <string>
#include <vector>

#include "station/admin/CxInterviewTemplateManager.h"
#include "station/admin/CxOptionsEngineSession.h"
#include "station/app/CxQCategory.h"
#include "station/app/CxPreviewQuestion.h"

class CxInterviewTemplateEditor {
public:
    enum Mode { modeCreate, modeEdit, modeCopy };

    CxInterviewTemplateEditor(IxVexaEngine& engine, const CxInterviewTemplateManager& manager);

    // Edit and copy: the template to start from (copy: already renamed).
    void Start(Mode mode, const CxInterviewTemplate& t = {});
    // Opens the session and gives it the template; false with the text to
    // show when the categories cannot be read.
    bool Open(std::string& message);

    Mode GetMode() const { return m_mode; }
    bool IsReadOnly() const { return m_bReadOnly; }
    const CxInterviewTemplate& Original() const { return m_original; }
    CxVexaSession& Session() { return m_engineSession.Session(); }

    std::vector<CxComplaint>& Complaints() { return m_complaints; }
    // After complaints were added or removed: a fresh session with the
    // same levels, and every complaint given to it again.
    void Restart();
    // False when there is nothing there to remove or move.
    bool Remove(int index);
    bool Move(int index, int delta);

    const std::vector<CxQCategory>& Categories() const { return m_categories; }
    const std::vector<CxPreviewQuestion>& PreviewQuestions() const { return m_preview; }
    const std::map<std::string, int32_t>& CategoryLevels() const { return m_levels; }
    bool IsPreviewed(const std::string& category) const { return m_previewed.count(category) != 0; }
    void RefreshCategories(std::string& message);
    void RefreshPreview();
    void SetLevel(size_t categoryIndex, int32_t level);

    // The fields of the dialog.
    std::string name, description, comment;
    bool bEnabled = true;

    // OK: true when the template was saved (read-only: at once, unsaved).
    bool Save(std::string& message);
    // "! Save" of a system template into its own folder.
    bool SaveSystem(std::string& message);

private:
    void GiveSession();
    CxInterviewTemplate Build();

    const CxInterviewTemplateManager& m_manager;
    CxOptionsEngineSession m_engineSession;
    Mode m_mode = modeCreate;
    bool m_bReadOnly = false;
    CxInterviewTemplate m_original;
    std::vector<CxComplaint> m_complaints;
    std::vector<CxQCategory> m_categories;
    std::vector<CxPreviewQuestion> m_preview;
    std::map<std::string, int32_t> m_levels;
    std::map<std::string, bool> m_previewed;
};
