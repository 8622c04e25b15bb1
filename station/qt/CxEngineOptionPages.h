/*
 * Declares the Qt views and dialogs that edit options needing engine data. Each page view derives
 * from CxOptionsPageView and holds a model from station/admin that keeps the values, while the
 * view holds only widget pointers. Dialogs expose their result through a public member or accessor
 * that is read after a modal run. An optional std::function lets the host take over a dialog's
 * message display.
 */
#pragma once
// The options sheet's pages that ask the engine: "Complaints" (with the
// "Choose Medical Specialties" dialog), "Screening Detail Level" and
// "Scales" (with the "Edit Scale Category" dialog).
#include <QDialog>

#include <memory>

#include "station/admin/CxPageComplaintOptions.h"
#include "station/admin/CxPageDetailLevelOptions.h"
#include "station/admin/CxPageScaleCategoryOptions.h"
#include "station/qt/CxOptionsSheetView.h"
#include "station/qt/TxListCtrl.h"

// Forward declarations suffice because the members hold only pointers to these widgets.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;
class CxSpecialtiesListCtrl;

class CxChooseSpecialtiesDialog : public QDialog {
    Q_OBJECT
public:
    CxChooseSpecialtiesDialog(IxVexaEngine& engine, const std::string& filter, QWidget* parent = nullptr);
    CxSpecialtiesListCtrl* List() const { return m_pList; }
    // Set from the constructor's argument and overwritten with the checked abbreviations only on
    // OK.
    std::string m_strFilter;
    void accept() override;

private:
    CxSpecialtiesListCtrl* m_pList = nullptr;
};

class CxComplaintOptionsPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxComplaintOptionsPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    bool TakeValues(bool bApply) override;
    void StoreOK() override;
    void Lookup();
    void SelectSpecialties();
    QLineEdit* ComplaintEdit() const { return m_pTyped; }
    QLineEdit* DefaultEdit() const { return m_pDefault; }

private:
    void Read();
    void ApplyEnabling();

    // Holds the page's values between InitPage, reads from the widgets and StoreOK.
    CxPageComplaintOptions m_page;
    QButtonGroup* m_pInitial = nullptr;
    QLineEdit* m_pDefault = nullptr;
    QLineEdit* m_pTyped = nullptr;
    QPushButton* m_pLookup = nullptr;
    // Widgets enabled and disabled together according to the model.
    QList<QWidget*> m_defaultControls;
    QCheckBox* m_pFilterOn = nullptr;
    QLineEdit* m_pFilter = nullptr;
    QPushButton* m_pSelect = nullptr;
};

class CxDetailLevelPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxDetailLevelPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    void StoreOK() override;
    QTreeWidget* Tree() const { return m_pTree; }
    QSlider* Slider() const { return m_pSlider; }
    QLineEdit* SetAllValue() const { return m_pSetAll; }
    CxPageDetailLevelOptions& Page() { return m_page; }
    void SetAll();
    void CopyToSubcategories();

private:
    void FillTree();
    void RenewTexts();
    void UpdateProgress();
    int SelectedIndex() const;

    CxPageDetailLevelOptions m_page;
    QTreeWidget* m_pTree = nullptr;
    QSlider* m_pSlider = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLineEdit* m_pSetAll = nullptr;
    std::vector<QTreeWidgetItem*> m_items;  // by category index; null when not shown
};

class CxScaleCategoriesList : public TxListCtrl {
    Q_OBJECT
public:
    explicit CxScaleCategoriesList(QWidget* parent = nullptr);
    // The pointer is not owned and must stay valid while the list is shown; null gives an empty
    // list.
    void SetCategories(const std::vector<CxScaleCategory>* p) { m_pCategories = p; }
    void Refresh();
    QString GetColumnText(qint64 data, int column) const override;
    int CompareItems(qint64 a, qint64 b, int column) const override;

private:
    const std::vector<CxScaleCategory>* m_pCategories = nullptr;
};

class CxEditScaleCategoryDialog : public QDialog {
    Q_OBJECT
public:
    CxEditScaleCategoryDialog(IxVexaEngine& engine, const CxScaleCategory& category, QWidget* parent = nullptr);
    QListWidget* List() const { return m_pList; }
    QCheckBox* ShowAll() const { return m_pShowAll; }
    int32_t ChosenScale() const { return m_idScale; }
    void accept() override;
    // When set, it replaces the message box in accept.
    std::function<void(const QString&)> showMessage;

private:
    void FillList();

    IxVexaEngine& m_engine;
    // A copy, so the dialog does not depend on the caller's category object.
    CxScaleCategory m_category;
    // Starts as the category's scale and changes only when OK passes the selection check.
    int32_t m_idScale;
    QListWidget* m_pList = nullptr;
    QCheckBox* m_pShowAll = nullptr;
};

class CxScaleCategoryPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxScaleCategoryPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    void StoreOK() override;
    CxScaleCategoriesList* List() const { return m_pList; }
    CxPageScaleCategoryOptions& Page() { return *m_pPage; }
    void Edit();
    void TurnOff();
    void RestoreDefaults();

private:
    void Refill();

    // Created with the sheet's engine; the list points at the Categories vector inside this model.
    std::unique_ptr<CxPageScaleCategoryOptions> m_pPage;
    QComboBox* m_pFilter = nullptr;
    QCheckBox* m_pResearch = nullptr;
    CxScaleCategoriesList* m_pList = nullptr;
};
