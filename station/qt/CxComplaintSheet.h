#pragma once
// The screening wizard's frame: a title, the pages in a stacked widget and
// Back, Next, Finish and Cancel. The pages' Next and Back answer with a
// page id (-1 stay, 0 the next page in order); the rule behind Next lives
// in CxWizardNavigator, the collected data in CxComplaintSheetData. Bare
// letter and digit keys press the current page's mnemonics when the focus
// is not in a text field.
#include <QDialog>
#include <QWidget>

#include <functional>
#include <vector>

#include "station/admin/CxHL7Message.h"
#include "station/interview/CxComplaintSheetData.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class CxComplaintSheet;

// Bare letter and digit keys press the mnemonic of a button (or focus the
// buddy of a label) in the watched dialog, when no text field has the focus.
class CxBareMnemonicFilter : public QObject {
    Q_OBJECT
public:
    explicit CxBareMnemonicFilter(QWidget* watched);
    bool eventFilter(QObject* object, QEvent* event) override;
    // True when the key pressed a mnemonic in scope.
    static bool Handle(QWidget* scope, QKeyEvent* event);
    // A field that takes typed text (line, text or number field); one that
    // is read-only counts only when bReadOnly is set.
    static bool IsTextField(const QWidget* widget, bool bReadOnly);
};

class CxComplaintPage : public QWidget {
    Q_OBJECT
public:
    enum Buttons { btnBack = 1, btnNext = 2, btnFinish = 4 };

    CxComplaintPage(CxComplaintSheet& sheet, int32_t id, const QString& title);
    int32_t Id() const { return m_id; }
    const QString& Title() const { return m_title; }

    virtual int ShownButtons() const { return btnBack | btnNext; }
    virtual void OnSetActive() {}
    virtual int32_t OnWizardNext();
    virtual int32_t OnWizardBack();
    virtual bool OnWizardFinish() { return true; }

protected:
    CxComplaintSheet& Sheet() { return m_sheet; }
    CxComplaintSheetData& Data();
    // A message about the patient's input, titled with the page's title.
    void Message(const QString& text);

private:
    CxComplaintSheet& m_sheet;
    int32_t m_id;
    QString m_title;
};

class CxComplaintSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWizardFinish = 12325;

    CxComplaintSheet(CxVexaSession* pSession, const CxOptions& options, bool bChiefComplaint,
                     QWidget* parent = nullptr);
    ~CxComplaintSheet() override;

    // The pages of the two sheets, in their order.
    void BuildChiefComplaintPages();
    void BuildAdditionalComplaintPages();
    void AddPage(CxComplaintPage* page);

    CxComplaintSheetData& Data() { return m_data; }
    // The registration message the patient logged in with; its fields go
    // to the sheet's data.
    void SetHL7Login(const CxHL7Message& message);
    const CxHL7Message& GetHL7Login() const { return m_hl7Login; }
    CxComplaintPage* CurrentPage() const;
    int32_t CurrentPageId() const;
    CxComplaintPage* Page(int32_t id) const;
    QPushButton* BackButton() const { return m_pBack; }
    QPushButton* NextButton() const { return m_pNext; }
    QPushButton* FinishButton() const { return m_pFinish; }
    QPushButton* CancelButton() const { return m_pCancel; }

    void PressNext();
    void PressBack();
    void PressFinish();
    // Ends the sheet as finished (12325) without running the page's Finish.
    void EndFinished();
    bool Finished() const { return m_bFinished; }
    void SetNextEnabled(bool b);

    // Messages go here when set (tests); otherwise to a message box.
    std::function<void(const QString& title, const QString& text)> messageSink;
    // Nested dialogs (table of contents, password) run through this when set.
    std::function<bool(QDialog&)> runModal;
    // Asks the application password for Cancel when the options want it.
    std::function<bool()> askCancelPassword;
    // The interview templates the choose-interview page offers.
    std::function<std::vector<CxInterviewTemplate>()> loadTemplates;

    void ShowMessage(const QString& title, const QString& text);
    bool RunNested(QDialog& dialog);

    // Presses the button or focuses the field whose mnemonic is the key.
    static bool TriggerMnemonic(QWidget* scope, QChar key);

    // Cancel: asks the application password first when the options want it.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Activate(int index);
    // Puts the keyboard on the current page: into its first field that
    // takes text, where a page has one, so that what the patient types goes
    // there and never reaches the letters of the buttons.
    void FocusCurrentPage();
    void GoTo(int32_t result, int depth = 0);
    void UpdateButtons();

    CxComplaintSheetData m_data;
    CxHL7Message m_hl7Login;
    std::vector<CxComplaintPage*> m_pages;
    QLabel* m_pTitle;
    QStackedWidget* m_pStack;
    QPushButton* m_pBack;
    QPushButton* m_pNext;
    QPushButton* m_pFinish;
    QPushButton* m_pCancel;
    bool m_bFinished = false;
};
