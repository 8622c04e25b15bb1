#pragma once
// The questionnaire text of a scale as the patient saw it: instructions,
// nested sections, questions and their answer choices.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "scales/CqOwningPtrArray.h"

class CArchive;
class CqJsonObject;

class CqScaleDefinitionAnswerChoice : public CObject {
    DECLARE_SERIAL(CqScaleDefinitionAnswerChoice)
public:
    static constexpr uint32_t kVersion = 1;

    CqScaleDefinitionAnswerChoice() = default;
    CqScaleDefinitionAnswerChoice(const CqScaleDefinitionAnswerChoice& other);
    ~CqScaleDefinitionAnswerChoice() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqScaleDefinitionAnswerChoice& operator=(const CqScaleDefinitionAnswerChoice& other);

    const std::string& GetId() const { return m_strId; }
    const std::string& GetText() const { return m_strText; }
    const std::string& GetValue() const { return m_strValue; }
    // The setters trim white space at both ends.
    void SetId(const std::string& str);
    void SetText(const std::string& str);
    void SetValue(const std::string& str);
    bool IsEmpty() const { return m_strId.empty() && m_strText.empty() && m_strValue.empty(); }
    bool operator==(const CqScaleDefinitionAnswerChoice& other) const;

    void WriteJson(CqJsonObject& obj) const;

    std::string m_strId;
    std::string m_strText;
    std::string m_strValue;
};

class CqScaleDefinitionQuestion : public CObject {
    DECLARE_SERIAL(CqScaleDefinitionQuestion)
public:
    static constexpr uint32_t kVersion = 1;

    CqScaleDefinitionQuestion() = default;
    CqScaleDefinitionQuestion(const CqScaleDefinitionQuestion& other);
    ~CqScaleDefinitionQuestion() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqScaleDefinitionQuestion& operator=(const CqScaleDefinitionQuestion& other);

    const std::string& GetId() const { return m_strId; }
    const std::string& GetText() const { return m_strText; }
    bool IsResponseRequired() const { return m_bResponseRequired; }
    const std::vector<CqScaleDefinitionAnswerChoice>& GetAnswerChoices() const { return m_arrAnswerChoices; }
    void SetId(const std::string& str);
    void SetText(const std::string& str);
    void SetResponseRequired(bool b) { m_bResponseRequired = b; }
    void AddAnswerChoice(const CqScaleDefinitionAnswerChoice& choice) { m_arrAnswerChoices.push_back(choice); }
    bool operator==(const CqScaleDefinitionQuestion& other) const;

    void WriteJson(CqJsonObject& obj) const;

    std::string m_strId;
    std::string m_strText;
    bool m_bResponseRequired = true;
    std::vector<CqScaleDefinitionAnswerChoice> m_arrAnswerChoices;
};

class CqScaleDefinitionSection : public CObject {
    DECLARE_SERIAL(CqScaleDefinitionSection)
public:
    static constexpr uint32_t kVersion = 1;
    // Sections read from an archive nest at most this deep, so hostile data
    // cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    CqScaleDefinitionSection() = default;
    CqScaleDefinitionSection(const CqScaleDefinitionSection& other);
    ~CqScaleDefinitionSection() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqScaleDefinitionSection& operator=(const CqScaleDefinitionSection& other);

    const std::string& GetHeading() const { return m_strHeading; }
    const std::vector<CqScaleDefinitionQuestion>& GetQuestions() const { return m_arrQuestions; }
    const std::vector<CqScaleDefinitionSection>& GetSubsections() const { return m_arrSubsections; }
    void SetHeading(const std::string& str);
    void AddQuestion(const CqScaleDefinitionQuestion& q) { m_arrQuestions.push_back(q); }
    void AddSubsection(const CqScaleDefinitionSection& s) { m_arrSubsections.push_back(s); }
    bool operator==(const CqScaleDefinitionSection& other) const;

    void WriteJson(CqJsonObject& obj) const;
    // Own questions first, then each subsection's, depth first.
    void CollectQuestions(std::vector<CqScaleDefinitionQuestion>& arr) const;

    std::string m_strHeading;
    std::vector<CqScaleDefinitionQuestion> m_arrQuestions;
    std::vector<CqScaleDefinitionSection> m_arrSubsections;

private:
    void SerializeAtDepth(CArchive& ar, int depth);
};

class CqScaleDefinition : public CObject {
    DECLARE_SERIAL(CqScaleDefinition)
public:
    static constexpr uint32_t kVersion = 1;

    CqScaleDefinition() = default;
    CqScaleDefinition(const CqScaleDefinition& other);
    ~CqScaleDefinition() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqScaleDefinition& operator=(const CqScaleDefinition& other);

    void Clear();
    int32_t GetId() const { return m_lId; }
    void SetId(int32_t id) { m_lId = id; }
    const std::string& GetInstructions() const { return m_strInstructions; }
    void SetInstructions(const std::string& str);
    const std::vector<CqScaleDefinitionSection>& GetSections() const { return m_arrSections; }
    void AddSection(const CqScaleDefinitionSection& s) { m_arrSections.push_back(s); }
    bool operator==(const CqScaleDefinition& other) const;

    // Fills instructions and sections from the content of a
    // "ScaleDefinition" object; the id is the caller's to set. A text that
    // holds no object leaves the definition cleared.
    void ReadJson(const std::string& strJson);
    // Adds "ScaleDefinition" to the parent; nothing without a parent.
    void WriteJson(CqJsonObject* pParent) const;

    // Copies of every question in reading order, without answer choices.
    void GetAllQuestions(std::vector<CqScaleDefinitionQuestion>& arr) const;
    // The choice of the first question with the given question's id whose
    // id equals the value (both ignoring case); the choice stays as it was
    // when none does.
    void FindAnswerChoice(const CqScaleDefinitionQuestion& question, const std::string& strValue,
                          CqScaleDefinitionAnswerChoice& choice) const;
    // One choice per question (empty for no or an unknown response); the
    // flag, when given, is false when a required question has no response.
    void MatchResponses(const std::vector<std::string>& arrIds, const std::vector<std::string>& arrValues,
                        std::vector<CqScaleDefinitionQuestion>& arrQuestions,
                        std::vector<CqScaleDefinitionAnswerChoice>& arrChoices, bool* pbComplete) const;

    int32_t m_lId = -1;
    std::string m_strInstructions;
    std::vector<CqScaleDefinitionSection> m_arrSections;
};

// Owned form; reading adds each definition through Add. Indexed by scale
// id; a later definition with the same id takes the index entry.
class CqScaleDefinitionPtrArray : public CqOwningPtrArray<CqScaleDefinition, true> {
    DECLARE_SERIAL(CqScaleDefinitionPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    using CqTypedPtrArray<CqScaleDefinition, true>::Lookup;
    // False without an out-pointer or when the id is not indexed.
    bool Lookup(int32_t id, CqScaleDefinition** ppDefinition) const;

    void Serialize(CArchive& ar) override { SerializeOwnedCopying(ar); }
};
