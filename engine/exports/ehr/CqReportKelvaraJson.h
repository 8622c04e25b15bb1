#pragma once
// The "KelvaraJson" export: one compact JSON document that tells the
// Kelvara EHR who the patient and provider are, which encounter it is and,
// for every piece of the interview its database can hold, the table,
// column and value to write. The document's skeleton and the vendor
// object's order live here; the template and intake sections are
// collaborators, and every section writes its rows through CqKelvaraRows.
// The JSON findings report runs the same writer under the object "Data"
// with the five optional sections off.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "exports/ehr/CqKelvaraJsonData.h"
#include "exports/ehr/CqKelvaraEncounterTemplates.h"
#include "exports/ehr/CqKelvaraIntakeSections.h"
#include "exports/ehr/CqKelvaraVendorFindings.h"
#include "kelvara/CqKelvaraRows.h"
#include "kelvara/CqKelvaraFinding.h"
#include "platform/CObject.h"
#include "services/CqJsonDocument.h"

class CArchive;
class CqExportEnvironment;
class CqJsonObject;
class CqReport;

class CqReportKelvaraJson : public CObject {
    DECLARE_SERIAL(CqReportKelvaraJson)
public:
    static const char* const kDefaultObjectName;  // "Kelvara"
    static const char* const kHopiCommentsTable;

    CqReportKelvaraJson();
    // Copies the options only: the rest is working state of one report.
    CqReportKelvaraJson(const CqReportKelvaraJson& other);
    ~CqReportKelvaraJson() override;
    virtual CqReportKelvaraJson& operator=(const CqReportKelvaraJson& other);
    // Only the version number 1.
    void Serialize(CArchive& ar) override;

    void Reset();
    void CopyOptions(const CqReportKelvaraJson& other);

    void SetIncludeSoapTemplate(bool b) { m_bIncludeSoapTemplate = b; }
    void SetIncludeDocgenHopi(bool b) { m_bIncludeDocgenHopi = b; }
    void SetIncludeComplaintsHopi(bool b) { m_bIncludeComplaintsHopi = b; }
    void SetIncludeMasterIntake(bool b) { m_bIncludeMasterIntake = b; }
    void SetIncludeTemplateAudit(bool b) { m_bIncludeTemplateAudit = b; }
    void SetEncounterObjectName(const std::string& name) { m_strEncounterObjectName = name; }
    const std::string& GetEncounterObjectName() const { return m_strEncounterObjectName; }

    // Puts the document in place of the report's text. A report that this
    // export reaches again while it writes (on the same thread) gets an
    // empty text instead of a second export.
    void WriteReport(CqReport& report);
    // The document of the data.
    std::string Write(const CqKelvaraJsonData& data, const CqExportEnvironment& environment);
    // True while an export runs on this thread.
    static bool IsWriting();

    // --- for the sections (valid while Write runs) ---
    const CqKelvaraJsonData& Data() const { return *m_pData; }
    const CqExportEnvironment& Environment() const { return *m_pEnvironment; }
    const CqJsonObject* GetContext() const { return m_docContext.GetRoot(); }
    // The screening's encounter lists as the export sees them (its own copy,
    // which the template preparation may replace).
    std::vector<std::string>& TemplateNames() { return m_arrTemplateNames; }
    std::vector<std::string>& ChiefComplaints() { return m_arrChiefComplaints; }
    std::vector<bool>& Followups() { return m_arrFollowups; }
    bool IsGenericTemplate() const { return m_bGenericTemplate; }
    void SetGenericTemplate(bool b) { m_bGenericTemplate = b; }
    std::string& GenericTemplateName() { return m_strGenericTemplate; }
    CqKelvaraFinding& GenericNarrativeFinding() { return m_findingGenericNarrative; }
    CqKelvaraFinding& GenericConcernFinding() { return m_findingGenericConcern; }
    // The local date and time of this export: the clock is read once per
    // Write, so every date and time of one document agree.
    COleDateTime Now() const { return m_now; }
    // A new GUID without braces.
    std::string NewGuid() const;
    // What the findings and vendor-finding sections share.
    bool IsOutputIds() const { return m_bOutputIds; }
    const std::string& GetNamespace() const { return m_strNamespace; }
    const std::map<std::string, std::string>& CodeProperties() const { return m_mapCodeProperties; }
    const std::map<std::string, std::string>& TableToObjectName() const { return m_mapTableToObjectName; }
    std::vector<std::string>& DhpiReasons() { return m_arrDhpiReasons; }
    std::vector<std::string>& DhpiComplaints() { return m_arrDhpiComplaints; }
    std::vector<std::string>& DhpiSpecialties() { return m_arrDhpiSpecialties; }
    CqKelvaraDhpiLists DhpiLists() { return {m_arrDhpiComplaints, m_arrDhpiReasons, m_arrDhpiSpecialties}; }
    CqKelvaraFindingPtrArray& HopiUpdateFindings() { return m_arrHopiUpdateFindings; }
    // The identifiers, age phrase and GUIDs that fill a command list.
    CqKelvaraPlaceholderValues PlaceholderValues() const;
    CqJsonDocument& Document() { return m_doc; }

private:
    void LoadContextData();
    void WriteReportInfo(CqJsonObject& root);
    void WritePatient(CqJsonObject& root);
    void WriteProvider(CqJsonObject& root);
    void WriteEncounter(CqJsonObject& root);
    void WriteQuestionnaires(CqJsonObject& encounter);
    void WriteVendorObject(CqJsonObject& encounter);
    void WriteTemplateNames(CqJsonObject& vendor);
    void WriteTemplateAudit(CqJsonObject& vendor);
    void WriteDocument(CqJsonObject& vendor);

    // The findings, chief-complaint command, scale, comment, vendor-object
    // and group-visit sections.
    void WriteGenericFindings(CqJsonObject& vendor);
    void WriteMappedFindings(CqJsonObject& vendor);
    void WriteChiefComplaintCommands(CqJsonObject& vendor);
    void WriteScaleResults(CqJsonObject& vendor);
    void WriteEncounterComments(CqJsonObject& vendor);
    void WriteDhpiComments(CqJsonObject& vendor);
    void ApplyKelvaraObjects(CqJsonObject& vendor);
    void WriteGroupVisitTotal(CqJsonObject& vendor);

    CqJsonDocument m_doc;
    bool m_bOutputIds = false;
    CqJsonDocument m_docContext;
    bool m_bGenericTemplate = false;
    std::string m_strGenericTemplate;
    CqKelvaraFinding m_findingGenericNarrative;
    CqKelvaraFinding m_findingGenericConcern;
    std::map<std::string, std::string> m_mapTableToObjectName;
    std::map<std::string, std::string> m_mapCodeProperties;
    bool m_bIncludeSoapTemplate = true;
    bool m_bIncludeDocgenHopi = true;
    bool m_bIncludeComplaintsHopi = true;
    bool m_bIncludeMasterIntake = true;
    bool m_bIncludeTemplateAudit = true;
    std::string m_strEncounterObjectName;
    std::string m_strNamespace;
    std::vector<std::string> m_arrDhpiReasons;
    std::vector<std::string> m_arrDhpiComplaints;
    std::vector<std::string> m_arrDhpiSpecialties;
    CqKelvaraFindingPtrArray m_arrHopiUpdateFindings;

    std::vector<std::string> m_arrTemplateNames;
    std::vector<std::string> m_arrChiefComplaints;
    std::vector<bool> m_arrFollowups;
    const CqKelvaraJsonData* m_pData = nullptr;           // during Write only
    const CqExportEnvironment* m_pEnvironment = nullptr;  // during Write only
    COleDateTime m_now;                                   // read once per Write
    CqKelvaraEncounterTemplates m_templates{*this};
    CqKelvaraIntakeSections m_intake{*this};
};
