#pragma once
// The Interview Login page's model: the patient types last name and date of
// birth, the registration folder is searched for the ADT^A04 messages that
// authorise that patient, and the record on display gives the patient's
// identity. The page shows only what the patient needs to confirm.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"
#include "station/admin/CxHL7Message.h"
#include "station/app/CxPatient.h"

class CxOptions;

struct CxLoginEntryCheck {
    enum Field { fieldNone, fieldLastName, fieldMonth, fieldDay, fieldYear };
    bool bOk = false;
    Field field = fieldNone;
    int32_t nMessageId = 0;  // string-table number of the message
    std::string strMessage;
    std::string strLastName;  // trimmed
    COleDateTime dob;
};

class CxAuthorizeLoginHL7Folder {
public:
    static constexpr char kNotAuthorizedText[] =
        "The last name and date of birth you entered is not authorized to start an interview. Please check the data "
        "and try again.";
    static constexpr char kNoRecordText[] =
        "Please enter your last name and date of birth to find your login record and then click Next.";

    // The entry's checks in order; now is the moment the date must not lie
    // after.
    static CxLoginEntryCheck ValidateEntry(const std::string& lastName, const std::string& month,
                                           const std::string& day, const std::string& year, const COleDateTime& now);
    // The search itself, safe to run off the user-interface thread: the
    // matching ADT^A04 messages of the folder, without those older than
    // maxAgeHours (0: no limit) by their MSH-7 time. Files that could not
    // be read are skipped; their texts go to pReadErrors when given.
    static std::vector<CxHL7Message> Search(const std::string& folder, const std::string& lastName,
                                            const COleDateTime& dob, int32_t maxAgeHours, const COleDateTime& now,
                                            std::vector<std::string>* pReadErrors = nullptr);
    // The folder and age limit of the options.
    static std::vector<CxHL7Message> Search(const CxOptions& options, const std::string& lastName,
                                            const COleDateTime& dob, const COleDateTime& now,
                                            std::vector<std::string>* pReadErrors = nullptr);

    // Replaces the found records; the first is shown.
    void SetFound(std::vector<CxHL7Message> found);
    const std::vector<CxHL7Message>& GetFound() const { return m_arrFound; }
    int32_t GetCurrent() const { return m_nCurrent; }
    bool HasRecord() const { return m_nCurrent >= 0 && m_nCurrent < static_cast<int32_t>(m_arrFound.size()); }
    const CxHL7Message& CurrentRecord() const { return m_arrFound.at(static_cast<size_t>(m_nCurrent)); }
    void ViewNext();
    void ViewPrevious();
    bool ShowViewButtons() const { return m_arrFound.size() > 1; }

    // The four fields shown for the record on display (empty without one).
    struct Display {
        std::string strPatientID, strName, strGender, strDOB;
    };
    Display GetDisplay() const { return m_display; }

    // The patient a record stands for (the typed name is not used).
    static CxPatient PatientFromRecord(const CxHL7Message& record);

private:
    void Show();

    std::vector<CxHL7Message> m_arrFound;
    int32_t m_nCurrent = 0;
    Display m_display;
};
