#pragma once
// The options sheet: one modal dialog with the ten option pages as tabs and
// only OK and Cancel. The pages edit the sheet's working copy of the
// options (CxOptionsSheet); a page is made when it is first shown and
// only made pages take part in OK. Leaving a page checks its values; OK
// checks and stores every made page in tab order and keeps the sheet open
// at the first page that refuses.
#include <QDialog>
#include <QWidget>

#include <functional>
#include <vector>

#include "station/admin/CxOptionsSheet.h"

class IxVexaEngine;
class QTabWidget;
class QVBoxLayout;
class CxOptionsSheetView;

// The base of the pages: reads and writes the sheet's working copy.
class CxOptionsPageView : public QWidget {
    Q_OBJECT
public:
    explicit CxOptionsPageView(CxOptionsSheetView& sheet);
    // Fills the controls from a copy of the sheet's options (first shown).
    virtual void InitPage() = 0;
    // Takes the controls' values and checks them; shows the message and
    // returns false when they cannot be taken. bApply: the sheet's OK.
    virtual bool TakeValues(bool bApply);
    // Stores the page's values into a fresh copy of the sheet's options.
    virtual void StoreOK() {}

protected:
    CxOptionsSheetView& Sheet() const { return m_sheet; }
    CxOptions GetOptions() const;
    void SetOptions(const CxOptions& options);
    CxOptionsSheet& Model() const;
    void Inform(const QString& text) const;
    bool AskYesNo(const QString& text, const QString& caption) const;

private:
    CxOptionsSheetView& m_sheet;
};

class CxOptionsSheetView : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 10;

    CxOptionsSheetView(const CxOptions& options, IxVexaEngine& engine, QWidget* parent = nullptr);
    ~CxOptionsSheetView() override;

    CxOptionsSheet& Model() { return m_model; }
    CxOptions GetOptions() const { return m_model.GetOptions(); }
    IxVexaEngine& Engine() const { return m_engine; }
    QTabWidget* Tabs() const { return m_pTabs; }
    // The page at a tab, made on first use.
    CxOptionsPageView* Page(int index);
    bool ShowPage(int index);
    // The sheet's OK: true when every made page took its values.
    bool ApplyPages();

    void accept() override;

    // Messages and questions (tests replace them).
    std::function<void(const QString&)> showMessage;
    std::function<bool(const QString&, const QString&)> askYesNo;
    // Replaces the file dialogs (tests): bSave, title; empty for Cancel.
    std::function<QString(bool, const QString&)> pickFile;
    // Replaces exec() of the dialogs that the pages open (tests).
    std::function<bool(QDialog&)> runModal;
    bool RunModal(QDialog& dialog);

private:
    CxOptionsPageView* MakePage(int index);
    void OnTabChanged(int index);

    CxOptionsSheet m_model;
    IxVexaEngine& m_engine;
    QTabWidget* m_pTabs = nullptr;
    std::vector<CxOptionsPageView*> m_pages;
    std::vector<QVBoxLayout*> m_holders;
    int m_nCurrent = 0;
    bool m_bSwitching = false;
};
