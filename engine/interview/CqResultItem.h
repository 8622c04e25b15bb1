#pragma once
// One answered question of a screening: the question, the answer as first
// given and as it stands now, and the codes and categories the knowledge
// base attaches to the answer in its question set. The screening data owns
// the items and stores them in its archive, so the stored form is part of
// every screening-data block a host keeps.
//
// The item lives with the interview rather than the report engine because
// the screening data (and so every session) holds it; reports only read it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "platform/CStringArray.h"
#include "model/CqAnswer.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqMedicalCode.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetQAIdKey.h"
#include "model/CqSymptomModifier.h"
#include "model/CqWhenWhoCategory.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqPEDCodePropertyPtrArray;
class CqStatus;
class CqThreadedQuestion;

class CqResultQuestion : public CObject {
    DECLARE_SERIAL(CqResultQuestion)
public:
    static constexpr uint32_t kVersion = 1;

    CqResultQuestion() { Init(); }
    CqResultQuestion(const CqResultQuestion& other) : CObject() { Copy(other); }
    virtual CqResultQuestion& operator=(const CqResultQuestion& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~CqResultQuestion() override = default;

    void Init();
    void Copy(const CqResultQuestion& other);
    void SetFromThreadedQuestion(const CqThreadedQuestion* pEntry);

    int32_t GetThreadedQuestionId() const { return m_idThreadedQuestion; }
    int32_t GetQuestionId() const { return m_idQuestion; }
    const std::string& GetText() const { return m_strText; }
    bool IsControl() const { return m_bControl; }

    // Version 1; another stored version reads nothing more.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_idThreadedQuestion;
    int32_t m_idQuestion;
    std::string m_strText;
    bool m_bControl;
};

class CqResultItem : public CObject {
    DECLARE_SERIAL(CqResultItem)
public:
    static constexpr uint32_t kVersion = 7;

    CqResultItem();
    CqResultItem(const CqResultItem& other);
    CqResultItem& operator=(const CqResultItem& other);
    ~CqResultItem() override;

    void Clear();
    void Copy(const CqResultItem& other);

    CqThreadedQuestion* GetThreadedQuestion() const { return m_pThreadedQuestion; }
    // A null entry keeps the question as it was.
    void SetThreadedQuestion(CqThreadedQuestion* pEntry);
    int32_t GetQuestionId() const { return m_question.GetQuestionId(); }
    int32_t GetThreadedQuestionId() const { return m_question.GetThreadedQuestionId(); }
    std::string GetQuestionText() const { return m_question.GetText(); }
    bool IsControl() const { return m_question.IsControl(); }

    int32_t GetQSetId() const { return m_idQSet; }
    void SetQSetId(int32_t id) { m_idQSet = id; }
    CqAnswer GetOriginalAnswer() const { return m_answerOriginal; }
    const CqAnswer& GetOriginalAnswerRef() const { return m_answerOriginal; }
    // A null answer changes nothing.
    void SetOriginalAnswer(const CqAnswer* pAnswer);
    CqAnswer GetAnswer() const { return m_answer; }
    const CqAnswer& GetAnswerRef() const { return m_answer; }
    void SetAnswer(const CqAnswer* pAnswer);
    // The empty category (id -1) when the item has none.
    const CqQSetCategory& GetCategory() const { return m_pCategory ? *m_pCategory : EmptyCategory(); }
    // Null gives an empty category (id -1); else the item keeps a copy.
    void SetCategory(const CqQSetCategory* pCategory);
    // Items of the same category share one copy of it: a category is never
    // changed once an item holds it.
    void SetCategory(std::shared_ptr<const CqQSetCategory> pCategory) { m_pCategory = std::move(pCategory); }
    CqWhoCategory GetWhoCategory() const { return m_who; }
    void SetWhoCategory(const CqWhoCategory& who) { m_who = who; }
    CqWhenCategory GetWhenCategory() const { return m_when; }
    void SetWhenCategory(const CqWhenCategory& when) { m_when = when; }
    CqHVCode GetHVCode() const { return m_hvCode; }
    const CqHVCode& GetHVCodeRef() const { return m_hvCode; }
    void SetHVCode(const CqHVCode& code) { m_hvCode = code; }
    // For processing, which fills the code in place.
    CqHVCode& GetHVCodeToFill() { return m_hvCode; }
    CqICD9CMCode GetICD9CMCode() const { return m_icd9cmCode; }
    void SetICD9CMCode(const CqICD9CMCode& code) { m_icd9cmCode = code; }
    CqMedcinCode GetMedcinCode() const { return m_medcinCode; }
    void SetMedcinCode(const CqMedcinCode& code) { m_medcinCode = code; }
    CqSymptomModifier GetSymptomModifier() const { return m_symptomModifier; }
    void SetSymptomModifier(const CqSymptomModifier& modifier) { m_symptomModifier = modifier; }
    bool IsScaleItem() const { return m_bScale; }
    void SetScale(bool bScale) { m_bScale = bScale; }
    int32_t GetSequence() const { return m_nSequence; }
    void SetSequence(int32_t n) { m_nSequence = n; }
    CqA4ComplaintCode GetA4ComplaintCode() const { return m_a4ComplaintCode; }
    void SetA4ComplaintCode(const CqA4ComplaintCode& code) { m_a4ComplaintCode = code; }
    CqA4DetailCode GetA4DetailCode() const { return m_a4DetailCode; }
    void SetA4DetailCode(const CqA4DetailCode& code) { m_a4DetailCode = code; }
    CqHVCode GetA4HVCode() const { return m_a4HVCode; }
    void SetA4HVCode(const CqHVCode& code) { m_a4HVCode = code; }
    // The answer's text when the flag is set, else empty.
    std::string GetA4AnswerText() const;
    bool GetA4AnswerTextFlag() const { return m_bA4AnswerText; }
    void SetA4AnswerText(bool b) { m_bA4AnswerText = b; }
    CqMediNotesCode GetMediNotesCode() const { return m_mediNotesCode; }
    void SetMediNotesCode(const CqMediNotesCode& code) { m_mediNotesCode = code; }
    // The item keeps ownership; null when none.
    CqPEDCodePropertyPtrArray* GetPEDCodeProperties() const { return m_pPEDCodeProperties.get(); }
    // The item takes ownership, deleting an array it held.
    void SetPEDCodeProperties(CqPEDCodePropertyPtrArray* p);
    std::string GetFormLabel() const { return m_strFormLabel; }
    void SetFormLabel(const std::string& s) { m_strFormLabel = s; }
    std::string GetFormValue() const { return m_strFormValue; }
    const std::string& GetFormValueRef() const { return m_strFormValue; }
    void SetFormValue(const std::string& s) { m_strFormValue = s; }
    void GetFormVariables(CStringArray& lines) const { lines.Copy(m_arrFormVariables); }
    void SetFormVariables(const CStringArray& lines) { m_arrFormVariables.Copy(lines); }

    CqQSetQAIdKey GetQSetQAIdKey() const { return {m_idQSet, GetQuestionId(), m_answer.GetId()}; }
    bool IsPositive() const { return m_answer.GetCategory() == CqAnswer::catPositive; }
    bool IsNegativeDenied() const { return m_answer.GetCategory() == CqAnswer::catNegativeDenied; }
    bool IsNegativeReported() const { return m_answer.GetCategory() == CqAnswer::catNegativeReported; }
    bool IsNegative() const { return IsNegativeDenied() || IsNegativeReported(); }
    bool HasAnswerCategory(int32_t n) const { return m_answer.GetCategory() == n; }
    bool IsSkipped() const { return m_answer.GetId() == -2; }

    // 129 for a record whose size is not 44; the record is then untouched.
    bool CopyToApiRecord(QResultItemInfo* pInfo, CqStatus& status) const;

    // One line of the "log" (23 columns) or "log2" (18 columns) item table,
    // tab-separated, without the line end; with bHeader the column names.
    // Texts go in as they are (a tab or line break in them splits the
    // line); only the log2 question turns CR LF into "<br>" and drops CRs.
    std::string ToLogLine(bool bHeader) const;
    std::string ToLog2Line(bool bHeader) const;

    // Writes version 7; reads 1 to 7 (older ones hold fewer fields); any
    // other version reads nothing more and leaves the item cleared.
    void Serialize(CArchive& ar) override;

private:
    static const CqQSetCategory& EmptyCategory();

    CqThreadedQuestion* m_pThreadedQuestion;  // not owned, not stored
    CqResultQuestion m_question;
    int32_t m_idQSet;
    CqAnswer m_answerOriginal;
    CqAnswer m_answer;
    // Shared with the copies of the item; null for the empty category.
    std::shared_ptr<const CqQSetCategory> m_pCategory;
    CqWhoCategory m_who;
    CqWhenCategory m_when;
    CqHVCode m_hvCode;
    CqICD9CMCode m_icd9cmCode;
    CqMedcinCode m_medcinCode;
    CqSymptomModifier m_symptomModifier;
    bool m_bScale;
    int32_t m_nSequence;
    CqA4ComplaintCode m_a4ComplaintCode;
    CqA4DetailCode m_a4DetailCode;
    CqHVCode m_a4HVCode;
    bool m_bA4AnswerText;
    CqMediNotesCode m_mediNotesCode;
    std::unique_ptr<CqPEDCodePropertyPtrArray> m_pPEDCodeProperties;
    std::string m_strFormLabel;
    std::string m_strFormValue;
    CStringArray m_arrFormVariables;
};

// The order of answering: by sequence number, smaller first (-1, 0, 1).
int CompareResultItemsBySequence(const CqResultItem& a, const CqResultItem& b);

// The owning list of a screening's result items (owns unless told
// otherwise). Stored form: version 1, owns flag, count, the items as object
// references.
class CqResultItemPtrArray : public CObject {
    DECLARE_SERIAL(CqResultItemPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    CqResultItemPtrArray() = default;
    CqResultItemPtrArray(const CqResultItemPtrArray&) = delete;
    CqResultItemPtrArray& operator=(const CqResultItemPtrArray&) = delete;
    ~CqResultItemPtrArray() override;

    int32_t GetSize() const { return static_cast<int32_t>(m_arr.size()); }
    bool IsEmpty() const { return m_arr.empty(); }
    CqResultItem* GetAt(int32_t n) const { return m_arr.at(static_cast<size_t>(n)); }
    const std::vector<CqResultItem*>& GetElements() const { return m_arr; }
    int32_t Add(CqResultItem* p)
    {
        m_arr.push_back(p);
        return GetSize() - 1;
    }
    void SetOwnsElements(bool b) { m_bOwnsElements = b; }
    bool GetOwnsElements() const { return m_bOwnsElements; }
    // Removes without deleting.
    void RemoveAll() { m_arr.clear(); }
    void DeleteAll() { DeleteFrom(0); }
    // Deletes the items from position n on.
    void DeleteFrom(int32_t n);
    bool ContainsKey(const CqQSetQAIdKey& key) const;

    // One 44-byte record per item; null for an empty array. Owned by the
    // array until the next build, FreeApiRecords or its destruction.
    const QResultItemInfo* BuildApiRecords();
    void FreeApiRecords() { m_pApiRecords.reset(); }

    // An unknown stored version reads nothing more. A failed read leaves
    // the array as it was and deletes what it had read.
    void Serialize(CArchive& ar) override;

private:
    bool m_bOwnsElements = true;
    std::vector<CqResultItem*> m_arr;
    std::unique_ptr<QResultItemInfo[]> m_pApiRecords;
};
