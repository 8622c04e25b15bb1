#pragma once
// The patient's free-text comments of the Kelvara export: the values of the
// comment findings that the answers reach, gathered per chief complaint
// (by encounter information, or by dynamic-HPI complaint when there are
// any), joined into sentences and written as a "HOPI_notes" row of
// "HOPI_ex_" and a "comments<n>" entry of "Findings". The vendor's
// templates have six complaint positions; later ones get nothing.
#include <string>
#include <vector>

#include "exports/ehr/CqKelvaraVendorFindings.h"

class CqJsonObject;
struct CqKelvaraJsonData;
struct CqKelvaraPlaceholderValues;

class CqKelvaraComments {
public:
    static constexpr size_t kMaxGroups = 6;

    // "Pain is worse at night. No fever.": each text trimmed, its first
    // letter capitalised, empty ones left out.
    static std::string NoteText(const std::vector<std::string>& comments);

    // Only without dynamic-HPI complaints: comments grouped by the
    // encounter information of the answers' question sets, as written.
    static void WriteEncounterComments(CqJsonObject* pVendor, const CqKelvaraJsonData& data,
                                       const std::vector<std::string>& dhpiComplaints);
    // Only with dynamic-HPI complaints: comments grouped by the complaint
    // their code announces (new ones are collected), placeholders filled,
    // each text once whatever its letter case.
    // date: the export's own date ("%Y%m%d") for "{DATE}".
    static void WriteDhpiComments(CqJsonObject* pVendor, const CqKelvaraJsonData& data, CqKelvaraDhpiLists lists,
                                  const CqKelvaraPlaceholderValues& values, const std::string& date);
};
