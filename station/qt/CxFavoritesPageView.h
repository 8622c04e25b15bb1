#pragma once
// The "Favorites" page of the options sheet with its list, the favorites
// file export and import, and the Favorite Properties dialog.
#include <QDialog>

#include "station/admin/CxFavoriteProperties.h"
#include "station/admin/CxPageFavoritesOptions.h"
#include "station/qt/CxOptionsSheetView.h"
#include "station/qt/TxListCtrl.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The favorites of the page: name, description, screenings, DOB, where
// shown, always asked and status; texts compare exactly.
class CxFavoritesOptionsList : public TxListCtrl {
    Q_OBJECT
public:
    explicit CxFavoritesOptionsList(QWidget* parent = nullptr);
    void SetFavorites(const std::vector<CxFavorite>* pFavorites) { m_pFavorites = pFavorites; }
    void Refresh();
    // The selected favorite's index; -1 when none.
    int GetSelectedFavorite() const;
    QString GetColumnText(qint64 data, int column) const override;
    int CompareItems(qint64 a, qint64 b, int column) const override;

private:
    const std::vector<CxFavorite>* m_pFavorites = nullptr;
};

class CxFavoritePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // editIndex -1 adds a favorite to the list.
    CxFavoritePropertiesDialog(std::vector<CxFavorite>& list, int editIndex, IxVexaEngine& engine,
                               QWidget* parent = nullptr);
    QLineEdit* Name() const { return m_pName; }
    QPlainTextEdit* Screenings() const { return m_pScreenings; }
    QLineEdit* DateField(int i) const { return m_pDate[i]; }
    void accept() override;
    void SetAdvanced(bool bShow);

    std::function<void(const QString&)> showMessage;
    std::function<bool(const QString&)> askYesNo;
    std::function<bool(QDialog&)> runModal;
    // "Choose Screenings...": the table of contents' chosen names joined
    // by " & " replace the screenings text.
    void ChooseScreenings();

private:
    void Read();
    void ApplyEnabling();
    void Focus(CxFavoriteProperties::Field field);

    std::vector<CxFavorite>& m_list;
    int m_nEditIndex;
    IxVexaEngine& m_engine;
    CxFavoriteProperties m_form;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pDescription = nullptr;
    QPlainTextEdit* m_pScreenings = nullptr;
    QPushButton* m_pAdvancedButton = nullptr;
    QWidget* m_pAdvanced = nullptr;
    QLineEdit* m_pDate[3] = {};  // month, day, year
    QCheckBox* m_pAlwaysAsk = nullptr;
    QButtonGroup* m_pWhen = nullptr;
    QButtonGroup* m_pWhere = nullptr;
    QWidget* m_pWhereGroup = nullptr;
    QCheckBox* m_pDisabled = nullptr;
};

class CxFavoritesPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxFavoritesPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    void StoreOK() override;
    CxFavoritesOptionsList* List() const { return m_pList; }
    CxPageFavoritesOptions& Page() { return m_page; }

    void Add();
    void Edit();
    void Delete();
    void Export();
    void Import();

private:
    bool RunProperties(int editIndex);

    CxPageFavoritesOptions m_page;
    CxFavoritesOptionsList* m_pList = nullptr;
};
