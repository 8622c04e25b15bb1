#include "KbBuilder.h"

#include <memory>

#include "kbfiles/CqDataFile.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqGender.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQSetQAIdKey.h"
#include "model/CqQuestion.h"
#include "model/CqSymptomModifier.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "platform/CStringArray.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"

namespace kbbuild {

// The lists the question sets fill, handed to the knowledge base as they
// are made (it owns them), and what the sections share while filling them.
struct KbBuilder::QSetTables {
    CqQSetPtrArray* pQSets = new CqQSetPtrArray;
    CqThreadedQuestionPtrArray* pThreads = new CqThreadedQuestionPtrArray;
    CqQuestionPtrArray* pQuestions = new CqQuestionPtrArray;
    CqQuestionPtrArray* pQuestionsSv = new CqQuestionPtrArray;
    CqMapQSetQAToFollowupQSetPtr* pFollowups = new CqMapQSetQAToFollowupQSetPtr;
    CqMapQSetQAToDetailPtr* pDetails = new CqMapQSetQAToDetailPtr;
    CqPEDCodeNamePtrArray* pPedNames = new CqPEDCodeNamePtrArray;
    CqPEDCodeValuePtrArray* pPedValues = new CqPEDCodeValuePtrArray;
    CqMapQQAToPEDCodePropertyPtrArray* pPedProperties = new CqMapQQAToPEDCodePropertyPtrArray;
    CqPEDCodePtrArray* pPedCodes = new CqPEDCodePtrArray;
    CqMapQQAToPEDCodePtrArray* pPedCodeMap = new CqMapQQAToPEDCodePtrArray;
    CqICD9CMCodePtrArray* pIcd9Codes = new CqICD9CMCodePtrArray;
    std::map<std::string, CqICD9CMCode*> icd9ByCode;
    // "pedCodes" by id, kept apart until the numbered codes are in.
    std::map<int32_t, CqPEDCode*> fixedCodes;
    std::vector<std::unique_ptr<CqPEDCode>> fixedOwned;
    int32_t idEntry = 1;
};

// The scales a question feeds, with its item number in each: "scaleItem"
// of the question set's scale, or "scaleItems" pairs of scale code and item.
std::vector<std::pair<const json*, int>> KbBuilder::ScaleItemsOf(const json& qset, const json& q) const
{
    std::vector<std::pair<const json*, int>> items;
    auto scaleOf = [this](const std::string& code) {
        auto it = scaleSources.find(code);
        if (it == scaleSources.end())
            throw std::runtime_error("unknown scale " + code);
        return it->second;
    };
    if (q.contains("scaleItem"))
        items.emplace_back(scaleOf(qset["scale"].get<std::string>()), q["scaleItem"].get<int>());
    if (q.contains("scaleItems"))
        for (const auto& pair : q["scaleItems"])
            items.emplace_back(scaleOf(pair.at(0).get<std::string>()), pair.at(1).get<int>());
    return items;
}

// The value of each answer of the question for a scale: the question's
// own "values", else the scale's, else the shared "scaleCodeValues";
// only answers the question offers.
std::vector<std::pair<int32_t, int32_t>> KbBuilder::ItemValues(const json& scale, const json& q,
                                                               const CqQuestion* pQ) const
{
    const json& values = q.contains("values")       ? q["values"]
                         : scale.contains("values") ? scale["values"]
                                                    : src["scaleCodeValues"];
    std::vector<std::pair<int32_t, int32_t>> result;
    const CqAnswerSet* pSet = pQ->GetAnswerSet();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int32_t idAnswer = std::stoi(it.key());
        bool bOffered = false;
        for (int32_t i = 0; pSet != nullptr && i < pSet->GetAnswerCount(); ++i)
            bOffered = bOffered || (pSet->GetAnswer(i) != nullptr && pSet->GetAnswer(i)->GetId() == idAnswer);
        if (bOffered)
            result.emplace_back(idAnswer, it.value().get<int32_t>());
    }
    return result;
}

// One value object per distinct scale-code text.
CqPEDCodeValue* KbBuilder::ScaleValue(const std::string& text, CqPEDCodeValuePtrArray& values)
{
    CqPEDCodeValue*& pValue = scaleValues[text];
    if (pValue == nullptr) {
        pValue = new CqPEDCodeValue;
        const int32_t idValue = static_cast<int32_t>(scaleValues.size());
        pValue->Set(idValue, CqOID("4.2.1." + std::to_string(idValue)), text);
        values.Add(pValue);
    }
    return pValue;
}

// Coded answers ("ped"): one name object per OID, one value object per
// OID and text; the OIDs are the identity the engine's readers use.
CqPEDCodeName* KbBuilder::CodedName(const std::string& oid, CqPEDCodeNamePtrArray& names)
{
    CqPEDCodeName*& pName = codedNames[oid];
    if (pName == nullptr) {
        pName = new CqPEDCodeName;
        pName->Set(100 + static_cast<int32_t>(codedNames.size()), CqOID(oid), oid, 1);
        names.Add(pName);
    }
    return pName;
}

CqPEDCodeValue* KbBuilder::CodedValue(const std::string& oid, const std::string& text, CqPEDCodeValuePtrArray& values)
{
    CqPEDCodeValue*& pValue = codedValues[{oid, text}];
    if (pValue == nullptr) {
        pValue = new CqPEDCodeValue;
        pValue->Set(100000 + static_cast<int32_t>(codedValues.size()), CqOID(oid), text);
        values.Add(pValue);
    }
    return pValue;
}

void KbBuilder::BuildQSets()
{
    QSetTables t;
    kb.SetQSets(t.pQSets);
    kb.SetThreadedQuestions(t.pThreads);
    kb.SetQuestions(enUS, t.pQuestions);
    kb.SetQuestions(svSE, t.pQuestionsSv);
    kb.SetQSetQAToFollowupQSetMap(t.pFollowups);
    kb.SetQSetQAToDetailMap(t.pDetails);
    kb.SetPEDCodeNames(t.pPedNames);
    kb.SetPEDCodeValues(t.pPedValues);
    kb.SetQQAToPEDCodePropertyMap(t.pPedProperties);
    t.pPedCodes->SetOwnsElements(true);
    kb.SetPEDCodes(t.pPedCodes);
    kb.SetQQAToPEDCodeMap(t.pPedCodeMap);
    kb.SetICD9CMCodes(t.pIcd9Codes);

    // Scale codes: the property name that marks a scale item is the
    // one the engine's scale readers look for, by its OID.
    pScaleName = new CqPEDCodeName;
    pScaleName->Set(1, CqOID("3.2.5.5"), "Scale code", 1);
    t.pPedNames->Add(pScaleName);

    AddFixedPEDCodes(t);
    AddQSetRecords(t);
    for (const auto& s : src["qsets"]) {
        CqQSet* pQSet = qsets[s["id"]];
        for (const auto& q : s["questions"]) {
            const CqQuestion* pQ = AddQuestion(t, pQSet, q);
            AddAnswerDetails(t, pQSet, q);
            AddCodedProperties(t, pQSet, q);
            AddVariables(t, pQSet, q);
            AddScaleCodes(t, pQSet, s, q, pQ);
        }
    }
    AppendFixedPEDCodes(t);
    // The engine's own order for values kept sorted, and tables sized
    // as a reload sizes them, so a reloaded file saves to the same bytes.
    t.pPedValues->SortByOid();
}

// "pedCodes": codes with ids of their own (the ids the engine's built-in PED
// rules name), each [name OID, value OID, value text] pair by pair; answers
// name them by id in "pedCodeIds". They join the code list after the
// numbered ones.
void KbBuilder::AddFixedPEDCodes(QSetTables& t)
{
    for (const auto& c : src.value("pedCodes", json::array())) {
        auto pCode = std::make_unique<CqPEDCode>();
        pCode->SetId(c.at("id").get<int32_t>());
        for (const auto& triple : c.at("pairs"))
            pCode->Add(CodedName(triple.at(0).get<std::string>(), *t.pPedNames),
                       CodedValue(triple.at(1).get<std::string>(), triple.at(2).get<std::string>(), *t.pPedValues));
        if (!t.fixedCodes.emplace(pCode->GetId(), pCode.get()).second)
            throw std::runtime_error("PED code " + std::to_string(pCode->GetId()) + " defined twice");
        t.fixedOwned.push_back(std::move(pCode));
    }
}

void KbBuilder::AppendFixedPEDCodes(QSetTables& t)
{
    for (auto& pCode : t.fixedOwned) {
        for (int32_t i = 0; i < t.pPedCodes->GetSize(); ++i)
            if (t.pPedCodes->GetAt(i)->GetId() == pCode->GetId())
                throw std::runtime_error("PED code " + std::to_string(pCode->GetId()) + " clashes with a numbered one");
        t.pPedCodes->Add(pCode.release());
    }
}

// Every set before any question, so a question may lead to a later set.
void KbBuilder::AddQSetRecords(QSetTables& t)
{
    for (const auto& s : src["qsets"]) {
        auto* p = new CqQSet;
        // "smartNode": the node a group's placeholder runs, named in the
        // description's settings as the engine reads them.
        std::string description = s.value("description", std::string());
        if (s.contains("smartNode"))
            description =
                "{\"SmartNode\":{\"Name\":" + json(s["smartNode"].get<std::string>()).dump() + "}}" + description;
        p->Set(s["id"], s["name"].get<std::string>(), description, s.value("repeatable", false),
               s.value("category", 64), "", "", "");
        p->SetRefName(s["name"].get<std::string>());
        // A script the set runs when the interview starts it.
        if (s.contains("interviewCommands"))
            p->SetInterviewCommands(s["interviewCommands"].dump());
        t.pQSets->Add(p);
        qsets[p->GetId()] = p;
    }
}

// The question (US English and Swedish) and its entry in the set.
CqQuestion* KbBuilder::AddQuestion(QSetTables& t, CqQSet* pQSet, const json& q)
{
    const int32_t id = q["q"];
    CqQuestion* pQ = nullptr;
    if (!q.contains("text")) {
        // An entry without a text asks a question of an earlier
        // set again, in this set.
        pQ = Require(questions, id, "question");
    } else {
        if (questions.count(id) != 0)
            throw std::runtime_error("question " + std::to_string(id) + " defined twice");
        // A question without a gender or age range is for everyone:
        // a question without filters would be shown to no patient.
        CqGender* pGender = Require(genders, q.value("gender", kGenderBoth), "gender");
        CqAgeRange* pAge = Require(ageRanges, q.value("ageRange", kAgeRangeAll), "age range");
        const bool bControl = q.value("control", false);
        pQ = new CqQuestion;
        pQ->Set(id, q["text"].get<std::string>(), Require(answerSets[0], q["set"], "answer set"), pGender, pAge,
                bControl, "");
        t.pQuestions->Add(pQ);
        questions[id] = pQ;
        auto* pSv = new CqQuestion;
        pSv->Set(id, q.value("sv", q["text"].get<std::string>()), Require(answerSets[1], q["set"], "answer set"),
                 pGender, pAge, bControl, "");
        t.pQuestionsSv->Add(pSv);
    }

    // "thenAsk": the set a Positive answer leads to when the
    // follow-up map has no entry for the answer.
    CqQSet* pThreadFollowup =
        q.contains("thenAsk") ? Require(qsets, q["thenAsk"].get<int32_t>(), "question set") : nullptr;
    auto* pEntry = new CqThreadedQuestion;
    pEntry->Set(t.idEntry++, pQ, pThreadFollowup, 0, q.value("detail", 1));
    t.pThreads->Add(pEntry);
    pQSet->AddQuestion(pEntry);
    return pQ;
}

// What each answer leads to and does: follow-up sets, report categories,
// scripts, symptom modifiers, codes and health risks.
void KbBuilder::AddAnswerDetails(QSetTables& t, CqQSet* pQSet, const json& q)
{
    const int32_t id = q["q"];
    if (q.contains("follow"))
        for (auto it = q["follow"].begin(); it != q["follow"].end(); ++it)
            (*t.pFollowups)[CqQSetQAIdKey(pQSet->GetId(), id, std::stoi(it.key()))] =
                Require(qsets, it.value().get<int32_t>(), "question set");

    std::map<int32_t, CqQQADetail*> details;
    auto detailFor = [&](int32_t idAnswer) {
        CqQQADetail*& pDetail = details[idAnswer];
        if (pDetail == nullptr) {
            pDetail = new CqQQADetail;
            (*t.pDetails)[CqQSetQAIdKey(pQSet->GetId(), id, idAnswer)] = pDetail;
        }
        return pDetail;
    };
    if (q.contains("report"))
        for (auto it = q["report"].begin(); it != q["report"].end(); ++it)
            detailFor(std::stoi(it.key()))
                ->SetReportCategory(Require(reportCategories, it.value().get<int32_t>(), "category"));
    // A script an answer runs when it is processed.
    if (q.contains("commands"))
        for (auto it = q["commands"].begin(); it != q["commands"].end(); ++it)
            detailFor(std::stoi(it.key()))
                ->SetInterviewCommands(it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
    if (q.contains("modifier"))
        for (auto it = q["modifier"].begin(); it != q["modifier"].end(); ++it)
            detailFor(std::stoi(it.key()))
                ->SetSymptomModifier(Require(symptomModifiers, it.value().get<int32_t>(), "symptom modifier"));
    if (q.contains("hv"))
        for (auto it = q["hv"].begin(); it != q["hv"].end(); ++it) {
            // The code of the finding the report writes, and the
            // answer's code of the code mappings.
            CqHVCode* pCode = Require(hvCodes, it.value().get<int32_t>(), "HV code");
            detailFor(std::stoi(it.key()))->SetHVCode(pCode);
            detailFor(std::stoi(it.key()))->SetReportHVCode(pCode);
        }
    // "codes": the terminology codes of an answer's finding,
    // {"medcin": id, "icd9": [code, description]}.
    if (q.contains("codes"))
        for (auto it = q["codes"].begin(); it != q["codes"].end(); ++it) {
            CqQQADetail* pDetail = detailFor(std::stoi(it.key()));
            if (it.value().contains("medcin"))
                pDetail->SetMedcinCode(it.value()["medcin"].get<int32_t>());
            if (it.value().contains("icd9")) {
                const std::string code = it.value()["icd9"].at(0).get<std::string>();
                CqICD9CMCode*& pCode = t.icd9ByCode[code];
                if (pCode == nullptr) {
                    pCode = new CqICD9CMCode;
                    pCode->Set(static_cast<int32_t>(t.icd9ByCode.size()) + 100, code,
                               it.value()["icd9"].at(1).get<std::string>());
                    t.pIcd9Codes->Add(pCode);
                }
                pDetail->SetICD9CMCode(pCode);
            }
        }

    // "risk": the health-risk factors ("risk^factor") an answer
    // scores.
    if (q.contains("risk"))
        for (auto it = q["risk"].begin(); it != q["risk"].end(); ++it) {
            CStringArray lines;
            for (const auto& line : it.value())
                lines.Add(line.get<std::string>());
            detailFor(std::stoi(it.key()))->SetHealthRisks(lines);
        }
}

// "ped": the coded properties of an answer, each [name OID, value OID,
// value text]; "pedCodeIds": the fixed codes an answer carries.
void KbBuilder::AddCodedProperties(QSetTables& t, CqQSet* pQSet, const json& q)
{
    const int32_t id = q["q"];
    if (q.contains("ped"))
        for (auto it = q["ped"].begin(); it != q["ped"].end(); ++it) {
            CqPEDCodePropertyPtrArray*& pArray =
                (*t.pPedProperties)[CqQSetQAIdKey(pQSet->GetId(), id, std::stoi(it.key()))];
            if (pArray == nullptr)
                pArray = new CqPEDCodePropertyPtrArray;
            for (const auto& triple : it.value()) {
                auto* pProperty = new CqPEDCodeProperty;
                pProperty->Set(
                    CodedName(triple.at(0).get<std::string>(), *t.pPedNames),
                    CodedValue(triple.at(1).get<std::string>(), triple.at(2).get<std::string>(), *t.pPedValues));
                pArray->Add(pProperty);
            }
        }
    if (q.contains("pedCodeIds"))
        for (auto it = q["pedCodeIds"].begin(); it != q["pedCodeIds"].end(); ++it) {
            CqPEDCodePtrArray*& pArray = (*t.pPedCodeMap)[CqQSetQAIdKey(pQSet->GetId(), id, std::stoi(it.key()))];
            if (pArray == nullptr) {
                pArray = new CqPEDCodePtrArray;
                pArray->SetOwnsElements(false);
            }
            for (const auto& idCode : it.value())
                pArray->Add(Require(t.fixedCodes, idCode.get<int32_t>(), "PED code"));
        }
}

// "vars": the named variables an answer sets for smart nodes, each [name,
// value]; "%1" in a value stands for the answer's typed value.
void KbBuilder::AddVariables(QSetTables& t, CqQSet* pQSet, const json& q)
{
    if (!q.contains("vars"))
        return;
    const int32_t id = q["q"];
    for (auto it = q["vars"].begin(); it != q["vars"].end(); ++it) {
        const CqQSetQAIdKey key(pQSet->GetId(), id, std::stoi(it.key()));
        for (const auto& pair : it.value()) {
            auto* pCode = new CqPEDCode;
            pCode->SetId(t.pPedCodes->GetSize() + 1);
            CqPEDCodeName* pName = CodedName("3.2.9.1", *t.pPedNames);
            pCode->Add(pName, CodedValue("4.2.2.1", "variable", *t.pPedValues));
            pCode->Add(pName, CodedValue("4.2.2.2", pair.at(0).get<std::string>(), *t.pPedValues));
            pCode->Add(pName, CodedValue("4.2.2.3", pair.at(1).get<std::string>(), *t.pPedValues));
            t.pPedCodes->Add(pCode);
            CqPEDCodePtrArray*& pArray = (*t.pPedCodeMap)[key];
            if (pArray == nullptr) {
                pArray = new CqPEDCodePtrArray;
                pArray->SetOwnsElements(false);
            }
            pArray->Add(pCode);
        }
    }
}

// Scale;<scale code>;<scale OID>;<item>;<value> for each answer that
// scores: the scorer reads OID, item and value.
void KbBuilder::AddScaleCodes(QSetTables& t, CqQSet* pQSet, const json& s, const json& q, const CqQuestion* pQ)
{
    const int32_t id = q["q"];
    const bool bOnCodes = s.value("scaleCodesOnPEDCodes", false);
    for (const auto& [pScale, nItem] : ScaleItemsOf(s, q)) {
        if (!pScale->value("codes", true))
            continue;
        for (const auto& [idAnswer, lValue] : ItemValues(*pScale, q, pQ)) {
            // A defined scale's reports match its questions and choices by
            // the ids its codes carry.
            const std::string ids =
                HasScaleDefinition(*pScale) ? ";" + std::to_string(id) + ";" + std::to_string(idAnswer) : std::string();
            const std::string text = "Scale;" + (*pScale)["code"].get<std::string>() + ";" +
                                     (*pScale)["oid"].get<std::string>() + ";" + std::to_string(nItem) + ";" +
                                     std::to_string(lValue) + ids;
            CqPEDCodeValue* pValue = ScaleValue(text, *t.pPedValues);
            const CqQSetQAIdKey key(pQSet->GetId(), id, idAnswer);
            if (bOnCodes) {
                auto* pCode = new CqPEDCode;
                pCode->SetId(t.pPedCodes->GetSize() + 1);
                pCode->Add(pScaleName, pValue);
                t.pPedCodes->Add(pCode);
                CqPEDCodePtrArray*& pArray = (*t.pPedCodeMap)[key];
                if (pArray == nullptr) {
                    // The codes belong to the knowledge base's code list.
                    pArray = new CqPEDCodePtrArray;
                    pArray->SetOwnsElements(false);
                }
                pArray->Add(pCode);
            } else {
                auto* pProperty = new CqPEDCodeProperty;
                pProperty->Set(pScaleName, pValue);
                CqPEDCodePropertyPtrArray*& pArray = (*t.pPedProperties)[key];
                if (pArray == nullptr)
                    pArray = new CqPEDCodePropertyPtrArray;
                pArray->Add(pProperty);
            }
        }
    }
}

}  // namespace kbbuild
