/*
 * Each record is a copyable CObject with DECLARE_SERIAL, using -1 for an id that is not set,
 * UTF-16 for the question and answer texts and UTF-8 for the others. A question holds its answers
 * by value and tracks two answer ids, the current and the original, and a difference between them
 * marks a changed answer. CxQuestionDone keeps one answered question as flat UTF-8 texts, and
 * CxNLQItem is filled from the engine's QNLQItemInfo record.
 */
#pragma once
// The station's copies of what the engine reports about an interview:
// question sets, questions with their answers, answered questions,
// properties, table-of-contents items, complaint-lookup results and
// screening properties. Each archives a 32-bit version first and reads its
// members only for a version it knows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"

// Declared here by name only; FromInfo reads its fixed-size character fields.
struct QNLQItemInfo;

// A question-set id; -1, the default, is the only value IsValid rejects.
class CxQSet : public CObject {
    DECLARE_SERIAL(CxQSet)
public:
    CxQSet() = default;
    explicit CxQSet(int32_t id) : m_id(id) {}
    CxQSet(const CxQSet&) = default;
    CxQSet& operator=(const CxQSet&) = default;
    int32_t GetID() const { return m_id; }
    void SetID(int32_t id) { m_id = id; }
    bool IsValid() const { return m_id != -1; }
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
};

// Answer kinds: the engine's answer categories.
enum : int32_t {
    // These are the values held in m_nKind and archived with an answer.
    kAnswerPositive = 1,
    kAnswerNegativeDenied = 2,
    kAnswerSometimes = 3,
    kAnswerDontKnow = 4,
    kAnswerNotApplicable = 5,
    kAnswerSkipped = 6,
    kAnswerNegativeReported = 7
};

// An answer of one question: an id that FindAnswer matches within the question, a hot-key
// character index, the text and a kind, which starts as not applicable.
class CxAnswer : public CObject {
    DECLARE_SERIAL(CxAnswer)
public:
    CxAnswer() = default;
    CxAnswer(const CxAnswer&) = default;
    CxAnswer& operator=(const CxAnswer&) = default;
    void Set(int32_t id, int32_t hotKeyIndex, const std::u16string& text);
    void SetKind(int32_t kind) { m_nKind = kind; }
    int32_t GetID() const { return m_id; }
    int32_t GetKind() const { return m_nKind; }
    int32_t GetHotKeyIndex() const { return m_nHotKey; }
    bool IsID(int32_t id) const { return m_id == id; }
    bool IsPositive() const { return m_nKind == kAnswerPositive; }
    bool IsNegativeDenied() const { return m_nKind == kAnswerNegativeDenied; }
    bool IsNegativeReported() const { return m_nKind == kAnswerNegativeReported; }
    // Denied and reported negatives both count, so kind 2 or 7 is negative, 1 is positive, and
    // every other kind is neither.
    bool IsNegative() const { return IsNegativeDenied() || IsNegativeReported(); }
    // With bMarkHotKey an "&" goes before the hot-key character.
    std::u16string GetText(bool bMarkHotKey = false) const;
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    // Index of the hot-key character in m_strText; GetText marks it only when it falls inside the
    // text.
    int32_t m_nHotKey = 0;
    std::u16string m_strText;
    int32_t m_nKind = kAnswerNotApplicable;
};

// Answer ids of a question: -1 not answered, -2 skipped.
class CxQuestion : public CObject {
    DECLARE_SERIAL(CxQuestion)
public:
    CxQuestion() = default;
    CxQuestion(const CxQuestion&) = default;
    CxQuestion& operator=(const CxQuestion&) = default;
    // Replaces the answer list with a copy of answers and resets both answer ids to not answered.
    void Set(int32_t id, const std::u16string& text, const std::vector<CxAnswer>& answers, bool bControl);
    int32_t GetID() const { return m_id; }
    const std::u16string& GetText() const { return m_strText; }
    bool IsControl() const { return m_bControl; }
    // The size is narrowed to 32 bits to match the int32_t ids and counts used here.
    int32_t GetAnswerCount() const { return static_cast<int32_t>(m_answers.size()); }
    // Copies the whole list into out; Answers gives a const reference instead.
    void GetAnswers(std::vector<CxAnswer>& out) const { out = m_answers; }
    const std::vector<CxAnswer>& Answers() const { return m_answers; }
    void SetCurrentAnswer(int32_t id) { m_idCurrent = id; }
    int32_t GetCurrentAnswer() const { return m_idCurrent; }
    void SetOriginalAnswer(int32_t id) { m_idOriginal = id; }
    int32_t GetOriginalAnswer() const { return m_idOriginal; }
    // True as soon as the ids differ, so setting a current answer while the original is still -1
    // counts as a change.
    bool IsAnswerChanged() const { return m_idCurrent != m_idOriginal; }
    bool FindAnswer(int32_t idAnswer, CxAnswer& out) const;
    // UTF-8 text of the current answer; "Skip" for -2.
    std::string GetAnswerText() const;
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    std::u16string m_strText;
    bool m_bControl = false;
    int32_t m_idCurrent = -1;
    int32_t m_idOriginal = -1;
    std::vector<CxAnswer> m_answers;
};

// One answered question as a flat record: its number, question set, question, answer and follow-up
// texts, all UTF-8. The UTF-16 setters convert their text, and the Utf8 ones store it as given.
class CxQuestionDone : public CObject {
    DECLARE_SERIAL(CxQuestionDone)
public:
    CxQuestionDone() = default;
    CxQuestionDone(const CxQuestionDone&) = default;
    CxQuestionDone& operator=(const CxQuestionDone&) = default;
    int32_t GetNumber() const { return m_nNumber; }
    int32_t GetQSetID() const { return m_idQSet; }
    const std::string& GetQSetName() const { return m_strQSetName; }
    int32_t GetQuestionID() const { return m_idQuestion; }
    const std::string& GetQuestionText() const { return m_strQuestionText; }
    const std::string& GetAnswerText() const { return m_strAnswerText; }
    const std::string& GetFollowUpText() const { return m_strFollowUp; }
    void SetNumber(int32_t n) { m_nNumber = n; }
    void SetQSetID(int32_t id) { m_idQSet = id; }
    void SetQSetName(const std::string& s) { m_strQSetName = s; }
    void SetQuestionID(int32_t id) { m_idQuestion = id; }
    void SetQuestionText(const std::u16string& s);
    void SetAnswerText(const std::u16string& s);
    void SetQuestionTextUtf8(const std::string& s) { m_strQuestionText = s; }
    void SetAnswerTextUtf8(const std::string& s) { m_strAnswerText = s; }
    void SetFollowUpText(const std::string& s) { m_strFollowUp = s; }
    void Serialize(CArchive& ar) override;

private:
    int32_t m_nNumber = 0;
    int32_t m_idQSet = 0;
    std::string m_strQSetName;
    int32_t m_idQuestion = 0;
    std::string m_strQuestionText;
    std::string m_strAnswerText;
    std::string m_strFollowUp;
};

// A named property whose values are addressed by index; setting a value past the end grows the
// list.
class CxQQAProps : public CObject {
    DECLARE_SERIAL(CxQQAProps)
public:
    CxQQAProps() = default;
    CxQQAProps(const CxQQAProps&) = default;
    CxQQAProps& operator=(const CxQQAProps&) = default;
    void SetName(const std::string& s) { m_strName = s; }
    const std::string& GetName() const { return m_strName; }
    void SetValue(int32_t index, const std::string& text);
    std::string GetValue(int32_t index) const;
    void Serialize(CArchive& ar) override;

private:
    std::string m_strName;
    std::vector<std::string> m_values;
};

// Question-set id 38 marks a heading, -1 an item that is not available.
class CxTOCItem : public CObject {
    DECLARE_SERIAL(CxTOCItem)
public:
    static constexpr int32_t kHeadingQSet = 38;
    CxTOCItem() = default;
    CxTOCItem(const CxTOCItem&) = default;
    CxTOCItem& operator=(const CxTOCItem&) = default;
    void Set(int32_t depth, int32_t idQSet, const std::string& name, const std::string& text2);
    int32_t GetDepth() const { return m_nDepth; }
    int32_t GetQSetID() const { return m_idQSet; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetText2() const { return m_strText2; }
    void Serialize(CArchive& ar) override;

private:
    int32_t m_nDepth = 0;
    // A new item reads as not available until Set gives it a question set.
    int32_t m_idQSet = -1;
    std::string m_strName;
    std::string m_strText2;
};

// One result of a complaint lookup: the question set it leads to, the phrase as typed and as
// corrected, a code, its text, a number and a queue key. Only the two phrases can be changed after
// FromInfo.
class CxNLQItem : public CObject {
    DECLARE_SERIAL(CxNLQItem)
public:
    CxNLQItem() = default;
    CxNLQItem(const CxNLQItem&) = default;
    CxNLQItem& operator=(const CxNLQItem&) = default;
    void FromInfo(const QNLQItemInfo* pInfo);
    // The id returned is the question-set id the result leads to.
    int32_t GetID() const { return m_idQSet; }
    const std::string& GetPhrase() const { return m_strPhrase; }
    const std::string& GetCorrectedPhrase() const { return m_strCorrected; }
    const std::string& GetCode() const { return m_strCode; }
    const std::string& GetText() const { return m_strText; }
    int32_t GetNumber() const { return m_nNumber; }
    const std::string& GetQueueKey() const { return m_strQueueKey; }
    void SetPhrase(const std::string& s) { m_strPhrase = s; }
    void SetCorrectedPhrase(const std::string& s) { m_strCorrected = s; }
    void Serialize(CArchive& ar) override;

private:
    int32_t m_idQSet = -1;
    std::string m_strPhrase;
    std::string m_strCorrected;
    std::string m_strCode;
    std::string m_strText;
    int32_t m_nNumber = 0;
    std::string m_strQueueKey;
};

// A screening property: a name, a value and a text, all UTF-8.
class CxScreeningProperty : public CObject {
    DECLARE_SERIAL(CxScreeningProperty)
public:
    CxScreeningProperty() = default;
    CxScreeningProperty(const CxScreeningProperty&) = default;
    CxScreeningProperty& operator=(const CxScreeningProperty&) = default;
    const std::string& GetName() const { return m_strName; }
    const std::string& GetValue() const { return m_strValue; }
    const std::string& GetText() const { return m_strText; }
    void SetName(const std::string& s) { m_strName = s; }
    void SetValue(const std::string& s) { m_strValue = s; }
    void SetText(const std::string& s) { m_strText = s; }
    void Serialize(CArchive& ar) override;

private:
    std::string m_strName;
    std::string m_strValue;
    std::string m_strText;
};
