#pragma once
// The wizard's "Interview Login" page: the patient types last name and date
// of birth, the registration folder is searched off the user-interface
// thread, and the record found gives the patient's identity. The rules live
// in CxAuthorizeLoginHL7Folder.
#include "station/admin/CxAuthorizeLoginHL7Folder.h"
#include "station/qt/CxComplaintSheet.h"

class QLineEdit;
class QPushButton;

class CxPageAuthorizeLoginHL7Folder : public CxComplaintPage {
    Q_OBJECT
public:
    explicit CxPageAuthorizeLoginHL7Folder(CxComplaintSheet& sheet);
    int32_t OnWizardNext() override;
    const CxAuthorizeLoginHL7Folder& Model() const { return m_model; }
    // "&Find My Record"; true when the search ran (an entry that passed).
    bool FindRecord();

private:
    void ShowRecord();

    CxAuthorizeLoginHL7Folder m_model;
    QLineEdit* m_pLastName;
    QLineEdit* m_pMonth;
    QLineEdit* m_pDay;
    QLineEdit* m_pYear;
    QLineEdit* m_pPatientID;
    QLineEdit* m_pName;
    QLineEdit* m_pGender;
    QLineEdit* m_pDOB;
    QPushButton* m_pNextRecord;
    QPushButton* m_pPreviousRecord;
};
