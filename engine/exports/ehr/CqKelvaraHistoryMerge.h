#pragma once
// The vendor's history tables keep one record per surgery, diagnosis or
// pregnancy, while the findings write one entry per answer: these passes
// give the entries of one record a common sequence number or fold them
// into one entry. They run after the findings, in the order of Run.
#include <functional>
#include <string>

class CqJsonArray;

class CqKelvaraHistoryMerge {
public:
    // The five passes in their order; newGuid gives a GUID without braces.
    static void Run(CqJsonArray* pFindings, const std::function<std::string()>& newGuid);

    // Entries with equal "code_medical" in "Histories_Master_" rows share
    // the first one's "HistoriesMasterSeqNo".
    static void ShareMedicalHistorySeqNo(CqJsonArray* pFindings);
    // The last "[SHx_environment_pop_]" row of every later entry moves into
    // the first entry that has one (which gets a new "HistoriesMasterSeqNo");
    // the entries it left are deleted with whatever else they held.
    static void CombineSocialHistoryRows(CqJsonArray* pFindings, const std::function<std::string()>& newGuid);
    // Entries with equal "diseaseNum" in "OB_postpartPregHx_extended_" rows
    // share the first one's "ObPostPartPregHxExtendedSeqNo".
    static void ShareObHistorySeqNo(CqJsonArray* pFindings);
    // Entries with equal code and family member in "Family_Hx_Dtl_" rows
    // merge into the first: their other rows are appended to it and they
    // are deleted.
    static void CombineFamilyHistoryRows(CqJsonArray* pFindings);
    // Surgeries with equal procedure, management code and side merge, then
    // those with equal procedure and management code that name no side.
    static void CombineSurgicalHistoryRows(CqJsonArray* pFindings);

private:
    static void ShareSeqNo(CqJsonArray* pFindings, const std::string& seqKey, const std::string& table,
                           const std::string& column);
};
