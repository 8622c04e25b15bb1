#pragma once
// The host's answer to a question form:
// {"PatientAnswer":{"Variables":{...},"Skip":...}}. Variables are kept in
// ascending order of the number after the last "-" of their names.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "services/CqJsonDocument.h"

class CArchive;
class CqJsonValue;

class CqQuestionFormResponse : public CObject {
    DECLARE_SERIAL(CqQuestionFormResponse)
public:
    static constexpr uint32_t kVersion = 1;

    CqQuestionFormResponse() = default;
    explicit CqQuestionFormResponse(const std::string& text);
    CqQuestionFormResponse(const CqQuestionFormResponse& other);
    virtual CqQuestionFormResponse& operator=(const CqQuestionFormResponse& other);
    ~CqQuestionFormResponse() override = default;

    void Reset();
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_strText; }
    void Parse();
    void SortVariables();
    void CopyFrom(const CqQuestionFormResponse& other);

    void GetVariableNames(std::vector<std::string>& names) const;
    // Case-sensitive; null when the response has no such variable.
    const CqJsonValue* GetVariableValue(const std::string& name) const;
    bool IsSkip() const { return m_bSkip; }

    // Version 1 and the text; any other stored version fails the read.
    void Serialize(CArchive& ar) override;

    // The number after the last "-" of a variable name, 0 when there is none.
    static int32_t VariableNumber(const std::string& name);

private:
    std::string m_strText;
    CqJsonDocument m_document;
    bool m_bSkip = false;
};
