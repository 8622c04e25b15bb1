#pragma once
// E-visit rules: a rule fires when an answered item of its answer category
// carries its PED code; the first firing rule in list order decides.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/CObject.h"

class CArchive;
class CqPEDCode;
class CqPEDCodePtrArray;

class CqPEDRule : public CObject {
    DECLARE_SERIAL(CqPEDRule)
public:
    static constexpr uint32_t kVersion = 1;

    CqPEDRule() = default;
    CqPEDRule(const CqPEDRule& other) : CObject() { *this = other; }
    ~CqPEDRule() override = default;
    // Rules are never stored.
    void Serialize(CArchive&) override {}
    virtual CqPEDRule& operator=(const CqPEDRule& other)
    {
        if (this != &other) {
            m_pPEDCode = other.m_pPEDCode;
            m_nAnswerCategory = other.m_nAnswerCategory;
            m_nStatus = other.m_nStatus;
            m_nReason = other.m_nReason;
        }
        return *this;
    }

    void Set(const CqPEDCode* pCode, int32_t nAnswerCategory, int32_t nStatus, int32_t nReason)
    {
        m_pPEDCode = pCode;
        m_nAnswerCategory = nAnswerCategory;
        m_nStatus = nStatus;
        m_nReason = nReason;
    }
    const CqPEDCode* GetPEDCode() const { return m_pPEDCode; }
    int32_t GetAnswerCategory() const { return m_nAnswerCategory; }
    int32_t GetStatus() const { return m_nStatus; }
    int32_t GetReason() const { return m_nReason; }

private:
    const CqPEDCode* m_pPEDCode = nullptr;  // not owned
    int32_t m_nAnswerCategory = 4;
    int32_t m_nStatus = 0;
    int32_t m_nReason = 0;
};

// What the search needs of one answered item: its answer category and its
// (question set, question, answer) key.
struct CqPEDRuleItem {
    int32_t nAnswerCategory = -1;
    int32_t idQSet = -1;
    int32_t idQuestion = -1;
    int32_t idAnswer = -1;
};

// The knowledge base's map from an item key to the PED codes of the answer;
// returns nullptr when the key has none.
using CqPEDCodeLookup = std::function<const CqPEDCodePtrArray*(int32_t idQSet, int32_t idQuestion, int32_t idAnswer)>;

class CqPEDRuleManager : public CObject {
    DECLARE_SERIAL(CqPEDRuleManager)
public:
    static constexpr uint32_t kVersion = 1;

    CqPEDRuleManager() = default;
    ~CqPEDRuleManager() override = default;
    void Serialize(CArchive&) override {}
    virtual CqPEDRuleManager& operator=(const CqPEDRuleManager&) { return *this; }

    // Index of the first firing rule, or -1.
    int32_t FindFirstMatch(const std::vector<CqPEDRule*>* pRules, const std::vector<CqPEDRuleItem>* pItems,
                           const CqPEDCodeLookup& lookup) const;
};
