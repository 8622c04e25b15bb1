#pragma once
// The "Providers/Locations" page of the options sheet and its small
// dialogs (add a provider, change a provider's ID, add a location, choose
// a speciality). Every change goes to the sheet's options at once.
#include <QDialog>

#include <string>
#include <vector>

#include "station/admin/CxPageProvidersOptions.h"
#include "station/qt/CxOptionsSheetView.h"

class QLineEdit;
class QListWidget;

// A text asked in a small dialog: "Add Location", "Change Provider ID" and
// "Add Provider"; check, when set, refuses the text with a message.
class CxProviderTextDialog : public QDialog {
    Q_OBJECT
public:
    CxProviderTextDialog(const QString& title, const QString& label, const QString& text, int maxLength,
                         QWidget* parent = nullptr);
    QLineEdit* Edit() const { return m_pEdit; }
    QLineEdit* Second() const { return m_pSecond; }
    // Adds a second field (the provider's ID when adding a provider).
    void AddSecondField(const QString& label);
    void accept() override;
    std::function<std::string(const std::string&, const std::string&)> check;
    std::function<void(const QString&)> showMessage;

private:
    QLineEdit* m_pEdit = nullptr;
    QLineEdit* m_pSecond = nullptr;
};

// "Choose Speciality": one of the engine's medical specialities.
class CxChooseSpecialityDialog : public QDialog {
    Q_OBJECT
public:
    CxChooseSpecialityDialog(IxVexaEngine& engine, QWidget* parent = nullptr);
    QListWidget* List() const { return m_pList; }
    std::string m_strAbbreviation;
    std::string m_strName;
    void accept() override;
    std::function<void(const QString&)> showMessage;

private:
    std::vector<std::string> m_abbreviations, m_names, m_groups;
    QListWidget* m_pList = nullptr;
};

class CxProvidersPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxProvidersPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    QListWidget* Providers() const { return m_pProviders; }
    QListWidget* Locations() const { return m_pLocations; }

    void AddProvider();
    void RemoveProvider();
    void SetSpeciality();
    void ChangeProviderID();
    void AddLocation();
    void RemoveLocation();

private:
    void FillProviders();
    void FillLocations();
    std::vector<CxProviderEntry> ProviderList() const;
    // The changed list into the sheet's options, and the list box again.
    void StoreProviders(const std::vector<CxProviderEntry>& providers);
    // The provider entry of the selected line; -1 when none.
    int SelectedProvider() const;

    QListWidget* m_pProviders = nullptr;
    QListWidget* m_pLocations = nullptr;
};
