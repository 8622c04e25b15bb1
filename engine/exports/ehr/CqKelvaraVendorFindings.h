#pragma once
// What the Kelvara export does to a vendor finding it turns into rows: the
// dynamic-HPI chief complaint its PED code announces, the placeholders of
// its value filled from the answer, the command list it carries in place
// of a value, and the vendor template its table belongs to in the
// template audit list. The findings, chief-complaint and comment sections
// all go through these.
#include <string>
#include <vector>

class CqJsonObject;
class CqKelvaraFinding;
class CqPEDCode;
class CqReportKelvaraJson;
class CqResultItem;
struct CqKelvaraPlaceholderValues;

// The writer's three parallel DHPI lists: index i of each is one complaint.
struct CqKelvaraDhpiLists {
    std::vector<std::string>& complaints;
    std::vector<std::string>& reasons;
    std::vector<std::string>& specialties;
};

class CqKelvaraVendorFindings {
public:
    explicit CqKelvaraVendorFindings(CqReportKelvaraJson& writer) : m_writer(writer) {}

    // True when both exist and the code carries DHPI information: the out
    // texts then hold its reason and complaint, and a complaint not yet
    // listed (letter case ignored) joins the three DHPI lists with its
    // reason and specialty. The reason is always emptied first.
    bool CollectDhpiComplaint(const CqPEDCode* pCode, const CqKelvaraFinding* pFinding, std::string& reason,
                              std::string& complaint);
    static bool CollectDhpiComplaint(CqKelvaraDhpiLists lists, const CqPEDCode* pCode, const CqKelvaraFinding* pFinding,
                                     std::string& reason, std::string& complaint);
    // Fills "{0}", "{1}", ..., "{GUID}", "{DATE}" and "{PHONE:n}" of a plain
    // value from the item's form variables, or the placeholders of a
    // command document, and stores the result through the finding's value
    // formatting. The writer's form takes the export's GUIDs and date.
    void ApplyValuePlaceholders(const CqResultItem& item, CqKelvaraFinding* pFinding);
    // date: the export's own date, "%Y%m%d", for "{DATE}".
    static void ApplyValuePlaceholders(const std::vector<std::string>& variables,
                                       const CqKelvaraPlaceholderValues& values, const std::string& date,
                                       CqKelvaraFinding* pFinding);
    // Moves the "Commands" array of a command value into the target; a
    // "Commands" key the target already holds is replaced, never repeated.
    static void CopyCommands(CqJsonObject* pTarget, const CqKelvaraFinding* pFinding);
    // Appends the template the table maps to to "Kelvara"."template_audit".
    // "Templates" unless it is listed there (letter case ignored).
    void RegisterTemplateForTable(const std::string& table);

private:
    CqReportKelvaraJson& m_writer;
};
