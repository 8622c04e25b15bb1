#pragma once
// The "Providers/Locations" page of the options sheet and its small
// dialogs (add a provider, change a provider's ID, add a location, choose
// a speciality). Every change goes to the sheet's options at once.
#include <QDialog>

#include <string>
#include <vector>

#include "station/admin/CxChooseSpeciality.h"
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
    // The chosen speciality after OK.
    const CxChooseSpeciality& Model() const { return m_model; }
    void accept() override;
    std::function<void(const QString&)> showMessage;

private:
    CxChooseSpeciality m_model;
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
    // A refusal is shown; else the changed lists go into the sheet's
    // options and the list boxes are filled again.
    bool Apply(const std::string& message);
    // The provider entry of the selected line; -1 when none.
    int32_t SelectedProvider() const;

    CxPageProvidersOptions m_page;

    QListWidget* m_pProviders = nullptr;
    QListWidget* m_pLocations = nullptr;
};
