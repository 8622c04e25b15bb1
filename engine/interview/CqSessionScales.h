#pragma once
// The session's scales: scoring every scale the answers feed, the scored
// scales for hosts, and what the scale scorer asks of the interview.
#include <cstdint>
#include <string>

#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"
#include "scales/CqScalePatient.h"
#include "scales/CqScalePtrArray.h"
#include "vexa/vexaapi.h"

class CqQSet;
class CqQSetQAIdKey;
class CqSession;
class CqStatus;

class CqSessionScales {
public:
    explicit CqSessionScales(CqSession& session) : m_session(session) {}
    CqSessionScales(const CqSessionScales&) = delete;
    CqSessionScales& operator=(const CqSessionScales&) = delete;

    // Scores the table-driven scales of the answered pairs and then the
    // code-driven scales of the answers' scale codes, sorts them by OID and
    // stores them in the screening data; *pcScales (may be null) gets their
    // number. Fails only without a knowledge base.
    bool ScoreAllScales(int32_t* pcScales, CqStatus& status);
    // The scored scale at that position: 137 null record, 138 wrong size,
    // 140 no such scale.
    bool GetScaleScore(int32_t iScale, QScaleScoreInfo* pInfo, CqStatus& status);
    // Whether a question set of the scale (its activating ones, then its
    // own) was asked in this interview; FALSE for a scale the map lacks.
    bool IsScaleAdministered(const std::string& strScaleId, const CqScalePtrArray::OidIndex& kbScales);
    // The question set is the current or a done one, or a group of the
    // interview; failing that, the same for the question sets of the parent
    // scale (the id without its last component), and so on up.
    bool IsScaleQSetUsed(const std::string& strScaleId, int32_t idQSet, const CqScalePtrArray::OidIndex& kbScales);
    // The values of the named variables that the answers' PED codes supply.
    void GetScaleVariables(const CStringArray& arrNames, CMapStringToString& mapValues);
    // The patient as the scales read it: gender known once the patient's
    // record was given, calendar ages, the body-mass index.
    CqScalePatient GetScalePatient() const;
    // Whether one of the question sets of the scale the map holds under the
    // id was asked (IsScaleQSetUsed); FALSE when the map lacks it.
    bool IsAnyScaleQSetUsed(const std::string& strScaleId, const CqScalePtrArray::OidIndex& kbScales);
    // Whether an answered item feeds a scale: its question set has
    // table-driven scales, or the answer carries scale codes.
    bool IsScaleItemKey(const CqQSet* pQSet, const CqQSetQAIdKey& key) const;

private:
    friend class CqSession;

    CqSession& m_session;
};
