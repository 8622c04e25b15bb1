/*
 * Declares a copyable, serializable results record whose public fields callers fill and read
 * directly, while Serialize hands the field order to a private routine that storing and loading
 * both use.
 */
#pragma once
// An archived record of a screening's patient, result items, scales and
// complaints.
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "station/app/CxPatient.h"
#include "station/app/CxResultItem.h"
#include "station/app/CxScaleRecords.h"
#include "station/app/CxComplaint.h"

class CxResultsFile : public CObject {
    DECLARE_SERIAL(CxResultsFile)
public:
    CxResultsFile() = default;
    CxResultsFile(const CxResultsFile&) = default;
    CxResultsFile& operator=(const CxResultsFile&) = default;
    void Serialize(CArchive& ar) override;

    std::string m_strText;
    CxPatient m_patient;
    std::vector<CxResultItem> m_resultItems;
    std::vector<CxScale> m_scales;
    std::vector<CxComplaint> m_complaints;

private:
    void SerializeMembers(CArchive& ar);
};
