#pragma once
// "Edit Interview Template": name, description, comment, the enabled flag,
// the complaints in order, the detail level of each question category and a
// live preview of the questions the engine would ask. The editor model
// (CxInterviewTemplateEditor) runs the engine session and saves.
#include <QDialog>

#include <functional>

#include "station/admin/CxInterviewTemplateEditor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTreeWidget;
class CxPreviewQuestionListView;

class CxEditInterviewTemplateDlg : public QDialog {
    Q_OBJECT
public:
    CxEditInterviewTemplateDlg(IxVexaEngine& engine, const CxInterviewTemplateManager& manager,
                               QWidget* parent = nullptr);
    // Before Open(): the mode and, for edit and copy, the template.
    CxInterviewTemplateEditor& Model() { return m_model; }
    // Fills the controls from the model (runs the engine session).
    void Open();

    std::function<void(const QString&)> showMessage;
    std::function<bool(QDialog&)> runModal;

    void accept() override;
    void AddComplaints();
    void RemoveComplaint();
    void MoveComplaint(int delta);
    void SelectCategory();
    void SetSelectedLevel(int level);
    void UnlockSystemTemplate();
    void SaveSystemTemplate();

    QListWidget* ComplaintList() const { return m_pComplaints; }
    QTreeWidget* CategoryTree() const { return m_pTree; }
    CxPreviewQuestionListView* Preview() const { return m_pPreview; }
    QSlider* Slider() const { return m_pSlider; }

private:
    void Message(const QString& text);
    // The selected complaint's row; -1 (after the message) when none is.
    int SelectedComplaint();
    void ReadFields();
    void FillComplaints(int select = -1);
    void FillTree();
    void RefreshPreview();
    void ColourPreview();
    void ShowSliderLevel(int level, bool bEnabled);
    void RefreshTreeTexts();
    void OnCategorySelected();
    void SetEditable(bool b);

    CxInterviewTemplateEditor m_model;
    QLineEdit* m_pName;
    QLineEdit* m_pDescription;
    QLineEdit* m_pComment;
    QCheckBox* m_pEnabled;
    QListWidget* m_pComplaints;
    QPushButton* m_pAdd;
    QPushButton* m_pRemove;
    QPushButton* m_pUp;
    QPushButton* m_pDown;
    QTreeWidget* m_pTree;
    QSlider* m_pSlider;
    QWidget* m_pSliderLabels;
    QCheckBox* m_pShowAll;
    CxPreviewQuestionListView* m_pPreview;
    QPushButton* m_pEdit;
    QPushButton* m_pSave;
};
