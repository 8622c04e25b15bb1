#pragma once
// The session's scales: scoring every scale the answers feed, the scored
// scales for hosts, and what the scale scorer asks of the interview.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"
#include "scales/CqScalePatient.h"
#include "scales/CqScalePtrArray.h"
#include "vexa/vexaapi.h"

class CqAnswer;
class CqDerivedChanges;
class CqQSet;
class CqQSetQAIdKey;
class CqThreadedQuestion;
struct CqScaleCodeFields;
class CqResultItemNotice;
class CqAnsweredQuestions;
class CqInterviewPage;
class CqSessionToDo;
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;

class CqSessionScales {
public:
    CqSessionScales(CqSession& session, CqSharedInterviewSlot& state, CqResultItemNotice& notice,
                    const CqSessionToDo& toDo, const CqInterviewPage& page, const CqAnsweredQuestions& answered);
    CqSessionScales(const CqSessionScales&) = delete;
    CqSessionScales& operator=(const CqSessionScales&) = delete;

    // Scores the table-driven scales of the answered pairs and then the
    // code-driven scales of the answers' scale codes, sorts them by OID and
    // stores them in the screening data; *pcScales (may be null) gets their
    // number. Fails only without a knowledge base.
    [[nodiscard]] bool ScoreAllScales(int32_t* pcScales, CqStatus& status);
    // After a change of the answers (CqSessionDerived): the code-driven
    // scales the changed items' codes name are scored again, with their
    // family (one OID the prefix of the other: a final pass reads the other)
    // and, when an item with a PED code that sets a variable came, went or
    // changed, the scales that read session variables, and those a newly
    // asked or undone question set administers or no longer does; the
    // others stay as scored, and none of them is walked. A rebuild, another
    // patient or a change of a table-driven pair scores everything.
    bool UpdateScales(const CqDerivedChanges& changes, bool bRebuild, CqStatus& status);
    // The scored scale at that position: 137 null record, 138 wrong size,
    // 140 no such scale.
    [[nodiscard]] bool GetScaleScore(int32_t iScale, QScaleScoreInfo* pInfo, CqStatus& status);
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
    // A code-driven scale id the current items' codes name.
    struct CodeScale {
        bool bAdministered = false;
    };
    // Where a scale's code is: the stamp and the code's place in it.
    struct CodeSite {
        size_t iStamp = 0;
        size_t iCode = 0;
        auto operator<=>(const CodeSite&) const = default;
    };
    using AnsweredPair = std::pair<const CqThreadedQuestion*, const CqAnswer*>;

    const CqScalePtrArray::OidIndex& KbScaleIndex();
    // The question sets whose use administers the scale (its own, those
    // that activate it, and so up its parents' ids).
    const std::vector<int32_t>& AdministeringQSets(const std::string& strScaleId);
    bool IsAdministeredNow(const std::string& strScaleId);
    // The question set is the current or a done one, or a group of the
    // interview.
    bool IsUsedQSet(int32_t idQSet) const;
    bool ReadsVariables(const std::string& strScaleId);
    // Whether an item that came, went or changed has a PED code that sets
    // a session variable (the only way a page changes what the scales'
    // variables read).
    bool VariablesChanged(const CqDerivedChanges& changes) const;
    // The code scales of the items after a full scoring.
    void RebuildCodeScales(const CqDerivedChanges& changes);
    void AddCodeScale(const std::string& strScaleId);
    // The code sites of those ids after a page's changes (ids: every id of
    // the codes of the stamps that came, went or changed).
    void UpdateCodeSites(const CqDerivedChanges& changes, const std::set<std::string>& ids);
    // Whether an answered pair that gives table-driven points changed.
    bool TablePairsChanged(const CqDerivedChanges& changes);
    // The used question sets (done, current, groups) that differ from the
    // last look.
    void ChangedUsedQSets(std::set<int32_t>& changed);
    // The code-driven scales of those ids scored again in place; false when
    // only a full scoring can place a result.
    bool ScoreCodeScales(const CqDerivedChanges& changes, const std::set<std::string>& ids);
    // The table-driven scales of every answered pair that gives points.
    void ScoreTableScales(const CqScalePatient& patient, CqScalePtrArray& scored);

    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    // What the scales read of the interview: the sets done and the groups,
    // the page's set, the answered pairs.
    const CqSessionToDo& m_toDo;
    const CqInterviewPage& m_page;
    const CqAnsweredQuestions& m_answered;
    // What the last scoring knew; m_bKnown false forces a full one.
    bool m_bKnown = false;
    const void* m_pKnownData = nullptr;
    CqScalePatient m_patient;
    std::map<std::string, CodeScale> m_codeScales;
    // The ids of m_codeScales that read session variables.
    std::set<std::string> m_variableReaders;
    // The sites of each id of m_codeScales in stamp order.
    std::map<std::string, std::vector<CodeSite>> m_codeSites;
    std::set<std::string> m_tableOids;
    std::map<std::string, std::vector<int32_t>> m_administering;
    std::map<std::string, bool> m_readsVariables;
    std::multimap<int32_t, std::string> m_qsetScales;
    // The answered pairs of the last look, entries and answers apart.
    std::vector<const CqThreadedQuestion*> m_answeredEntries;
    std::vector<const CqAnswer*> m_answeredAnswers;
    // How many of them give table-driven points.
    int64_t m_cScoringPairs = 0;
    // The used ids (groups, done sets, the current set) as the lists gave
    // them on the last look, and how often each is there.
    std::vector<int32_t> m_usedQSetsLast;
    std::vector<int32_t> m_usedQSetsListed;
    std::unordered_map<int32_t, int32_t> m_usedCounts;
    // While a page scores: IsScaleAdministered answers from m_codeScales.
    bool m_bAdministeredKept = false;
    const std::pair<const std::string, CodeScale>* m_pLastAdministered = nullptr;
    CqScalePtrArray::OidIndex m_kbIndex;
    const void* m_pIndexData = nullptr;
};
