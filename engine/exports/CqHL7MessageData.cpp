/*
 * Flattens a report into the plain record the HL7 writers read. Patient, provider, complaint and
 * observation fields come from the screening data, the HL7 parameter values from the report
 * template, and the narrative, chief-complaint list and section texts from the report itself.
 * Property and SectionText give an empty string for a missing key, so writers need not test
 * whether a key is present.
 */
#include "exports/CqHL7MessageData.h"

#include "interview/CqScreeningData.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"

std::string CqHL7MessageData::Property(const std::string& key) const
{
    auto it = properties.find(key);
    return it != properties.end() ? it->second : std::string();
}

std::string CqHL7MessageData::SectionText(const std::string& tagName) const
{
    auto it = sectionTexts.find(tagName);
    return it != sectionTexts.end() ? it->second : std::string();
}

CqHL7MessageData CqHL7MessageData::FromReport(CqReport& report, const std::vector<std::string>& sectionTags)
{
    CqHL7MessageData data;
    const CqScreeningData& screening = report.GetReportScreeningData();
    data.patientId = screening.GetPatientId();
    data.lastName = screening.GetPatientLastName();
    data.firstName = screening.GetPatientFirstName();
    data.middleName = screening.GetPatientMiddleName();
    data.birthDate = screening.GetPatientBirthDate();
    data.nGender = screening.GetPatientGender().GetGender();
    data.providerId = screening.GetProvider().GetId();
    data.providerName = screening.GetProvider().GetName();
    data.providerLocation = screening.GetProvider().GetLocation();
    data.startTime = screening.GetStartTime();
    // Complaints keep screening order, each stored as its text followed by its name.
    for (const CqComplaint& complaint : screening.GetComplaints())
        data.complaints.push_back({complaint.GetText(), complaint.GetName()});
    data.properties = screening.GetStringProperties();

    const CqReportTemplate& tmpl = report.GetTemplate();
    data.interviewType = tmpl.GetValue("VEXA_PARAM_INTERVIEW_TYPE");
    data.pid18 = tmpl.GetValue("VEXA_PARAM_HL7_PID18");
    data.txa10 = tmpl.GetValue("VEXA_PARAM_HL7_TXA10");
    data.txa15 = tmpl.GetValue("VEXA_PARAM_HL7_TXA15");
    data.obx4 = tmpl.GetValue("VEXA_PARAM_HL7_OBX4");
    data.obr18 = tmpl.GetValue(VEXA_PARAM_HL7_OBR18);
    data.nCategoryVersion = report.GetDocCategoryVersion();

    data.narrative = report.GetReport();

    // Each Logician observation becomes one row, in screening order, holding the term code, term
    // description, value text and units.
    for (const CqLogicianObservation& o : screening.GetLogicianObservations())
        data.observations.push_back(
            {o.GetTerm().GetCode(), o.GetTerm().GetDescription(), o.GetValueText(), o.GetUnits()});
    data.chiefComplaintList = report.GetChiefComplaintList();
    // Each requested tag is looked up once. A tag with empty text gets no entry, so SectionText
    // answers empty for it just as for a tag never requested. A repeated tag only rewrites the
    // same entry.
    for (const std::string& tag : sectionTags) {
        std::string text = report.GetObservationText(tag);
        if (!text.empty())
            data.sectionTexts[tag] = std::move(text);
    }
    return data;
}
