#pragma once
// The Kelvara export's intake and HOPI template objects: "master_im_",
// "fts_soap_" and "reason_for_visit_" with the host's context values, the
// patient's age and the encounter's chief complaints, and "HOPI_" and
// "HOPI_ex_" that hand the chief complaints to the vendor's history of
// present illness templates.
class CqJsonObject;
class CqReportKelvaraJson;

class CqKelvaraIntakeSections {
public:
    // Chief complaints written by number (the vendor's templates have six).
    static constexpr int kNumberedComplaints = 6;

    explicit CqKelvaraIntakeSections(CqReportKelvaraJson& writer) : m_writer(writer) {}

    void WriteMasterIntake(CqJsonObject& vendor);
    void WriteSoapTemplate(CqJsonObject& vendor);
    void WriteReasonForVisit(CqJsonObject& vendor);
    void WriteDocgenHopi(CqJsonObject& vendor);
    void WriteComplaintsHopi(CqJsonObject& vendor);

private:
    CqReportKelvaraJson& m_writer;
};
