#pragma once
// Scores the code-driven scales of a screening. The knowledge base attaches
// scale codes to answers, "Scale;<name>;<scale id>;<item>;<value>[;<question
// id>;<answer id>]"; for every scale id the scorer creates one object of the
// class registered under it, feeds it the items of its codes, gives it the
// session variables it names and its final pass, and adds a copy of the
// knowledge-base scale of that id, carrying the computed results, to the
// output collection unless a scale of that id is there already (the
// table-driven result wins).
//
// The registry maps scale id texts (exact, case-sensitive) to classes; it
// holds the built-in table from its first use on and a later registration
// under the same id replaces the earlier one.
//
// A scorer lives for one call of its owner and owns nothing it points to.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "scales/CqScaleAnswer.h"
#include "scales/CqScalePatient.h"
#include "scales/CqScalePtrArray.h"

class CArchive;
class CqScale;
class CqScaleKnowledge;
class CqScaleSession;

// One row of the built-in registry table.
struct CqScaleRegistration {
    const char* pszScaleId;
    CRuntimeClass* pClass;
};

// The built-in registrations in their order (CqScaleRegistrations.cpp).
const std::vector<CqScaleRegistration>& GetBuiltInScaleRegistrations();

// The fields 1 to 6 of a scale code (field 0 is the word "Scale").
struct CqScaleCodeFields {
    std::string strName;
    std::string strScaleId;
    std::string strItem;
    std::string strValue;
    std::string strQuestionId;
    std::string strAnswerId;
};

class CqScaleScorer : public CObject {
    DECLARE_SERIAL(CqScaleScorer)
public:
    static constexpr uint32_t kVersion = 1;
    using Registry = std::map<std::string, const CRuntimeClass*>;

    CqScaleScorer() = default;
    CqScaleScorer(const CqScaleScorer& other) = default;
    CqScaleScorer& operator=(const CqScaleScorer& other) = default;
    ~CqScaleScorer() override = default;

    // Enters or replaces the class of the id; always true.
    static bool RegisterScale(const std::string& strScaleId, const CRuntimeClass* pClass);
    // A new object of the class registered under exactly that text; null for
    // an unknown id or a class that cannot be created as a scale.
    static std::unique_ptr<CqScale> CreateScale(const std::string& strScaleId);
    // A copy of the registry as it stands.
    static Registry GetRegistry();

    void SetSession(CqScaleSession* pSession) { m_pSession = pSession; }
    void SetDataFile(const CqScaleKnowledge* pKnowledge) { m_pKnowledge = pKnowledge; }
    void SetScales(CqScalePtrArray* pScales) { m_pScales = pScales; }
    void SetAnswers(const CqScaleAnswers* pAnswers) { m_pAnswers = pAnswers; }
    void SetUser(const CqScalePatient& patient) { m_user = patient; }

    // Needs the knowledge base, the output collection and the answers.
    void ScoreScales();
    // One object per scale id of the codes, fed, given its variables and
    // finalised; the objects are appended to arrCreated.
    void ComputeScales(const CqScalePtrArray::OidIndex& kbScales, const std::vector<std::string>& arrCodes,
                       CqScalePtrArray& arrCreated);
    // The same on codes split already, in their order.
    void ComputeScales(const CqScalePtrArray::OidIndex& kbScales, const std::vector<const CqScaleCodeFields*>& arrCodes,
                       CqScalePtrArray& arrCreated);
    // Empties the list, then appends the codes of every answered item.
    void CollectScaleCodes(std::vector<std::string>& arrCodes) const;
    // Appends the codes of one item: those of its PED codes, "{0}" filled
    // with the item's form value; only when they give none, those of its
    // PED code properties, filled the same way.
    void GetScaleCodes(const CqScaleAnswer& item, std::vector<std::string>& arrCodes) const;
    // Cut at ";", empty pieces skipped, each piece trimmed; missing fields
    // are empty.
    static CqScaleCodeFields SplitScaleCode(const std::string& strCode);
    // The question ids and answer-choice ids (fields 5 and 6) of the codes
    // of one scale, as two parallel lists; codes without field 5 add nothing.
    void GetScaleResponses(const CqScale& scale, std::vector<std::string>& arrQuestionIds,
                           std::vector<std::string>& arrAnswerIds) const;
    // Gives an existing scale the patient and the items of its codes; no
    // reset, no variables, no final pass.
    void ScoreScale(CqScale* pScale) const;

    void Serialize(CArchive& ar) override;

private:
    CqScaleSession* m_pSession = nullptr;
    const CqScaleKnowledge* m_pKnowledge = nullptr;
    CqScalePtrArray* m_pScales = nullptr;
    const CqScaleAnswers* m_pAnswers = nullptr;
    CqScalePatient m_user;
};
