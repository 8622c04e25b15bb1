#pragma once
// A question shown to the host as one JSON form: a model of typed
// variables with their rules and a layout. Questions without a form of
// their own get a generated one-variable form whose values stand for the
// answers of the question's answer set.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CMapStringToString.h"
#include "platform/CObject.h"
#include "services/CqJsonDocument.h"
#include "model/CqQuestionFormResponse.h"
#include "model/CqTypedPtrArray.h"
#include "common/CxLanguage.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqAnswer;
class CqJsonArray;
class CqJsonObject;
class CqJsonValue;
class CqQuestion;
class CqQuestionPtrArray;
class CqStatus;
class CqThreadedQuestion;

class CqQuestionForm : public CObject {
    DECLARE_SERIAL(CqQuestionForm)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kGeneratedVariable = "CVL-Variable-0";

    CqQuestionForm();
    // A form from a stored definition (reports).
    CqQuestionForm(int32_t idQuestion, const std::string& strDefinition);
    // The session's form of a thread entry, in the language's wording when
    // the per-language array holds the question.
    CqQuestionForm(const CqThreadedQuestion& entry, const CxLanguage& language, const CqQuestionPtrArray* pQuestions);
    CqQuestionForm(const CqQuestionForm& other);
    virtual CqQuestionForm& operator=(const CqQuestionForm& other);
    ~CqQuestionForm() override;

    void Reset();
    // Copies every field; the document is parsed again from the definition.
    void Copy(const CqQuestionForm& other);

    int32_t GetQuestionId() const { return m_idQuestion; }
    int32_t GetId() const { return m_idQuestion; }
    int32_t GetAgeRangeId() const { return m_idAgeRange; }
    int32_t GetGenderId() const { return m_idGender; }
    bool GetControl() const { return m_bControl; }
    bool IsAlwaysAsk() const { return m_bAlwaysAsk; }
    int32_t GetThreadEntryId() const { return m_idThreadEntry; }
    int32_t GetDetailLevel() const { return m_nDetailLevel; }
    const std::string& GetDefinitionText() const { return m_strDefinition; }
    const CxLanguage& GetLanguage() const { return m_language; }
    void SetLanguage(const CxLanguage& language) { m_language = language; }
    bool IsGenerated() const { return m_bGenerated; }

    // The definition.
    std::string GetText() const;
    CqJsonArray* GetVariables() const;
    CqJsonArray* GetFormLayoutItems() const;
    CqJsonArray* GetVariableLayoutItems() const;
    CqJsonObject* FindVariable(const std::string& name) const;
    CqJsonObject* FindVariableLayoutItem(const std::string& name) const;
    CqJsonObject* FindLayoutItemForVariable(const std::string& name) const;
    void GetGroupDisplayName(const std::string& name, std::string& text) const;
    void GetGridHeaders(const std::string& name, std::string& rowHeader, std::string& colHeader) const;
    void GetLabels(std::vector<std::string>& labels) const;
    void GetBoolVariableNames(std::vector<std::string>& names) const;
    void SetVariableLabel(const std::string& name, const std::string& label);
    std::string GetFormText() const;

    // Session and reports.
    void ExpandGrids();
    bool CopyTo(QQuestionInfo* pInfo, CqStatus& status);
    void GetAnswerTexts(const CqAnswer& answer, std::string& labelText, std::string& valueText) const;
    void GetResponseValueTexts(std::vector<std::string>& texts) const;
    void ReplaceVariablePlaceholders(std::string& text, bool& bPlaceholder, bool& bValue, std::string& lastValue) const;
    const CqJsonValue* GetResponseValue(const std::string& name) const { return m_response.GetVariableValue(name); }
    void GetResponseVariableNames(std::vector<std::string>& names) const { m_response.GetVariableNames(names); }
    bool IsSkipped() const { return m_response.IsSkip(); }
    const CqQuestionFormResponse& GetResponse() const { return m_response; }

    // Responses.
    void SetResponse(const std::string& text);
    bool Validate(CqStatus& status);
    void ClearCurrentValues();
    int32_t GetLastAnswerIndex() const;
    const std::vector<uint32_t>& GetAnswerHistory() const { return m_answerHistory; }
    const CMapStringToString& GetValidationMessages() const { return m_mapValidationMessages; }
    // The question's answers the applied response stands for: the last
    // chosen one of a generated form, else per variable the answer found
    // for its name and value (a boolean false gives none). Empty for a
    // skipped response or one without variables.
    void GetResponseAnswers(const CqQuestion& question, std::vector<CqAnswer*>& answers) const;

    static bool IsFormText(const std::string& text);
    static std::string FormatDisplayText(const std::string& text);
    static std::string GetAnswerVariableName(const std::string& answerText);
    static std::string BuildFormFromQuestion(const CqQuestion& question);

    // Version 1; any other stored version fails the read.
    void Serialize(CArchive& ar) override;

private:
    void ParseFormText();
    void SetQuestionIdInDocument();
    bool ValidateVariable(const CqJsonObject& variable);
    bool ValidateInteger(const CqJsonObject& variable);
    bool ValidateString(const CqJsonObject& variable);
    void AddMessage(const std::string& name, int32_t nId, const std::vector<std::string>& args);
    void SetValidationMessages();

    bool m_bGenerated;
    int32_t m_idQuestion;
    int32_t m_idAgeRange;
    int32_t m_idGender;
    bool m_bControl;
    bool m_bAlwaysAsk;
    int32_t m_idThreadEntry;
    int32_t m_nDetailLevel;
    std::string m_strQuestionText;
    std::string m_strDefinition;
    CqJsonDocument m_document;
    CqQuestionFormResponse m_response;
    CMapStringToString m_mapValidationMessages;
    bool m_bTextStale;
    std::string m_strRecordText;
    std::vector<uint32_t> m_answerHistory;
    CxLanguage m_language;
};

// Owned form, indexed by each form's question id.
class CqQuestionFormPtrArray : public CqTypedPtrArray<CqQuestionForm, true> {
    DECLARE_SERIAL(CqQuestionFormPtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    // Position of the first form of the question, or -1.
    int32_t Find(int32_t idQuestion) const { return IndexOfId(idQuestion); }
};
