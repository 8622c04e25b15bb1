#pragma once
// The three screenings the HL7 writers are checked on, a frozen clock and
// GUID, and the writers by output type.
#include <functional>
#include <map>
#include <string>

#include "exports/CqExportEnvironment.h"
#include "exports/hl7/CqHL7CernerWriter.h"
#include "exports/hl7/CqHL7CernerZIBWriter.h"
#include "exports/hl7/CqHL7Conventions.h"
#include "exports/hl7/CqHL7EpicCareWriter.h"
#include "exports/hl7/CqHL7KelvaraWriter.h"
#include "exports/hl7/CqHL7LogicianNarrativeWriter.h"
#include "exports/hl7/CqHL7LogicianObservationsWriter.h"
#include "exports/hl7/CqHL7MessageData.h"

namespace hl7_test {

// 5 January 2024, 10:02:03 local, 7 ms into the second, one fixed GUID.
class FrozenEnvironment : public CqExportEnvironment {
public:
    explicit FrozenEnvironment(int32_t nMillisecond = 7) : m_nMillisecond(nMillisecond) {}
    COleDateTime GetLocalTime(int32_t& nMillisecond) const override
    {
        nMillisecond = m_nMillisecond;
        return COleDateTime(2024, 1, 5, 10, 2, 3);
    }
    int32_t GetTimeZoneBias() const override { return 300; }
    std::string CreateGuidText() const override { return "{6B29FC40-CA47-1067-B31D-00DD010662DA}"; }

private:
    int32_t m_nMillisecond;
};

// A woman with three names, two complaints, three coded observations and
// sections of the review of systems and the histories.
inline CqHL7MessageData FullData()
{
    CqHL7MessageData d;
    d.patientId = "MRN-0045";
    d.lastName = "Lindqvist";
    d.firstName = "Maria";
    d.middleName = "Anne";
    d.birthDate = COleDateTime(1981, 6, 15, 0, 0, 0);
    d.nGender = 2;
    d.providerId = "DR-0042";
    d.providerName = "Ines Okafor";
    d.providerLocation = "North Clinic";
    d.startTime = COleDateTime(2024, 1, 5, 9, 30, 12);
    d.complaints = {{"headache", "Headache"}, {"", "Cough"}};
    d.narrative = "{\\rtf1\\ansi\\deff0 {\\b Chief Complaint}\\par Headache for three days.\\par}";
    d.observations = {{"BP-SYS", "SYSTOLIC BP", "128", "mmHg"},
                      {"BP-DIA", "DIASTOLIC BP", "84", "mmHg"},
                      {"PAIN", "PAIN SCORE", "6", ""}};
    d.chiefComplaintList = "headache, Headache, Cough";
    d.sectionTexts = {{"HISTORY_OF_PRESENT_ILLNESS", "Headache for three days."},
                      {"GENITOURINARY", "Denied: painful urination."},
                      {"RESPIRATORY", "Productive cough."},
                      {"HOBBIES", "Gardening."},
                      {"AEROALLERGEN_TRIGGERS", "Pollen."},
                      {"ACTIVITIES_FOR_DAILY_LIVING", "Walks without help."},
                      {"BROTHER", "Asthma."}};
    return d;
}

// A man without first name or patient id, no complaints, no observations.
inline CqHL7MessageData NoComplaintsNoFirstName()
{
    CqHL7MessageData d;
    d.lastName = "Okafor";
    d.middleName = "James";
    d.birthDate = COleDateTime(1958, 11, 2, 0, 0, 0);
    d.nGender = 1;
    d.providerId = "DR-0007";
    d.startTime = COleDateTime(2024, 1, 5, 9, 30, 12);
    d.narrative = "{\\rtf1\\ansi No complaints today.\\par}";
    d.sectionTexts = {{"GENITOURINARY", "Nocturia."}};
    return d;
}

// An invalid birth date, with the interview type, every HL7 parameter and
// the visit properties set, and the second category list.
inline CqHL7MessageData InvalidBirthDateWithSettings()
{
    CqHL7MessageData d = FullData();
    d.birthDate = COleDateTime(2024, 2, 30, 0, 0, 0);
    d.interviewType = "Annual visit";
    d.pid18 = "ACC-771";
    d.txa10 = "AUTH-9";
    d.txa15 = "PARENT-1";
    d.obx4 = "SUB-2";
    d.obr18 = "CM";
    d.nCategoryVersion = 2;
    d.properties = {{"MSH.3", "VEXAHOST"},
                    {"MSH.4.2", "HALV-01"},
                    {"PV1.3", "Room 4"},
                    {"PV1.7", "DR-0099"},
                    {"PV1.19", "VISIT-5521"}};
    d.sectionTexts["HEMATOLOGICAL_AND_LYMPHATIC"] = "Easy bruising.";
    d.sectionTexts["BATHING"] = "Bathes without help.";
    return d;
}

using WriteFn = std::function<std::string(const CqHL7Conventions&)>;

// The writer of each output type, as the report dispatcher runs it.
inline const std::map<std::string, WriteFn>& Writers()
{
    static const std::map<std::string, WriteFn> writers = {
        {"CernerHL7", [](const CqHL7Conventions& c) { return CqHL7CernerWriter(c).WriteCernerHL7(); }},
        {"CernerHL7Custom1", [](const CqHL7Conventions& c) { return CqHL7CernerWriter(c).WriteCernerHL7Custom1(); }},
        {"CernerHL7ZIB", [](const CqHL7Conventions& c) { return CqHL7CernerZIBWriter(c).WriteCernerHL7ZIB(); }},
        {"KelvaraHL7", [](const CqHL7Conventions& c) { return CqHL7KelvaraWriter(c).WriteKelvaraHL7(); }},
        {"EpicCare", [](const CqHL7Conventions& c) { return CqHL7EpicCareWriter(c).WriteEpicCareHL7(false); }},
        {"EpicCareLocal", [](const CqHL7Conventions& c) { return CqHL7EpicCareWriter(c).WriteEpicCareHL7(true); }},
        {"LogicianNarrative",
         [](const CqHL7Conventions& c) { return CqHL7LogicianNarrativeWriter(c).WriteLogicianNarrativeHL7(); }},
        {"LogicianObservations",
         [](const CqHL7Conventions& c) { return CqHL7LogicianObservationsWriter(c).WriteLogicianObservations({}); }},
        {"GECentricityCorrespondenceObservations",
         [](const CqHL7Conventions& c) {
             const std::string obr18 = c.Data().obr18.empty() ? std::string("CM") : c.Data().obr18;
             return CqHL7LogicianObservationsWriter(c).WriteLogicianObservations({{"OBR-18", obr18}});
         }},
    };
    return writers;
}

// The narrative in the form the report engine writes for the type: HTML
// for EpicCare, HL7 formatted text for the ZIB message, RTF (the fixture's
// own) for the others.
inline CqHL7MessageData WithNarrativeOfType(const std::string& type, CqHL7MessageData data)
{
    if (type.starts_with("EpicCare"))
        data.narrative = "<p><b>Chief Complaint</b></p>\n<p>Headache &amp; cough.</p>";
    else if (type == "CernerHL7ZIB")
        data.narrative = "CHIEF COMPLAINT\\.br\\  Headache for three days.\\.br\\";
    return data;
}

// The type's message of the fixture; the narrative is used as given.
inline std::string Write(const std::string& type, const CqHL7MessageData& data,
                         const CqExportEnvironment& environment = FrozenEnvironment())
{
    const CqHL7Conventions conventions(data, environment);
    return Writers().at(type)(conventions);
}

}  // namespace hl7_test
