#pragma once
// The findings section of the Kelvara export: every answered item followed
// through the knowledge base (its PED codes, the medical finding of each
// code and answer category, that finding's vendor finding) into entries of
// the vendor object's "Findings" array, with the answers that reach no
// vendor finding listed under "Errors" when the report asks for
// "OutputIDs"; or, in generic mode, the narrative and concern entries of
// the generic template.
#include <cstdint>
#include <string>

class CqJsonObject;
class CqKelvaraFinding;
class CqPEDCode;
class CqReportKelvaraJson;
class CqResultItem;

class CqKelvaraFindings {
public:
    static const char* const kBirthHistoryTable;

    explicit CqKelvaraFindings(CqReportKelvaraJson& writer) : m_writer(writer) {}

    // Nothing without the knowledge base's code, finding, question-set and
    // category lists (not even "Findings").
    void WriteMappedFindings(CqJsonObject& vendor);
    void WriteGenericFindings(CqJsonObject& vendor);

    // The error texts of an answer that reaches no vendor finding (pCode
    // null: the answer has no PED code).
    enum class Miss { kNoPedCode, kNoMedicalFinding, kNoKelvaraFinding };
    std::string ErrorText(Miss miss, const CqPEDCode* pCode, const CqResultItem& item) const;

private:
    // The rules that keep a vendor finding out of the rows (comment
    // findings, a birth-history term the gestational age contradicts, the
    // coding-update table kept aside for the chief-complaint commands).
    bool IsDropped(const CqKelvaraFinding& finding);

    CqReportKelvaraJson& m_writer;
};
