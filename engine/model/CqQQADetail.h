#pragma once
// The codes and report settings of one question-set/question/answer
// combination. Every reference points at a record owned elsewhere (the
// knowledge base's arrays and maps, or the file being loaded) and is never
// freed by the detail.
#include <cstdint>
#include <string>

#include "platform/CMap.h"
#include "platform/CObject.h"
#include "platform/CStringArray.h"

class CArchive;
class CqA4ComplaintCode;
class CqA4DetailCode;
class CqHVCode;
class CqICD9CMCode;
class CqLogicianCode;
class CqMedWord;
class CqMediNotesCode;
class CqMedicalCondition;
class CqQSetCategory;
class CqSymptomModifier;

class CqQQADetail : public CObject {
    DECLARE_SERIAL(CqQQADetail)
public:
    static constexpr uint32_t kVersion = 8;

    CqQQADetail() { Clear(); }
    CqQQADetail(const CqQQADetail& other) : CObject() { Copy(other); }
    ~CqQQADetail() override = default;
    virtual CqQQADetail& operator=(const CqQQADetail& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Clear();
    // References are copied as references: both details then point at the
    // same records.
    void Copy(const CqQQADetail& other);

    CqA4ComplaintCode* GetA4ComplaintCode() const { return m_pA4ComplaintCode; }
    void SetA4ComplaintCode(CqA4ComplaintCode* p) { m_pA4ComplaintCode = p; }
    CqA4DetailCode* GetA4DetailCode() const { return m_pA4DetailCode; }
    void SetA4DetailCode(CqA4DetailCode* p) { m_pA4DetailCode = p; }
    CqHVCode* GetHVCode() const { return m_pHVCode; }
    void SetHVCode(CqHVCode* p) { m_pHVCode = p; }
    bool HasAnswerText() const { return m_bAnswerText; }
    void SetAnswerText(bool b) { m_bAnswerText = b; }
    CqQSetCategory* GetCategory() const { return m_pCategory; }
    void SetCategory(CqQSetCategory* p) { m_pCategory = p; }
    CqQSetCategory* GetReportCategory() const { return m_pReportCategory; }
    void SetReportCategory(CqQSetCategory* p) { m_pReportCategory = p; }
    CqSymptomModifier* GetSymptomModifier() const { return m_pSymptomModifier; }
    void SetSymptomModifier(CqSymptomModifier* p) { m_pSymptomModifier = p; }
    CqHVCode* GetReportHVCode() const { return m_pReportHVCode; }
    void SetReportHVCode(CqHVCode* p) { m_pReportHVCode = p; }
    int32_t GetMedcinCode() const { return m_lMedcinCode; }
    void SetMedcinCode(int32_t n) { m_lMedcinCode = n; }
    CqICD9CMCode* GetICD9CMCode() const { return m_pICD9CMCode; }
    void SetICD9CMCode(CqICD9CMCode* p) { m_pICD9CMCode = p; }
    CqLogicianCode* GetLogicianCode() const { return m_pLogicianCode; }
    void SetLogicianCode(CqLogicianCode* p) { m_pLogicianCode = p; }
    CqMedicalCondition* GetMedicalCondition() const { return m_pMedicalCondition; }
    void SetMedicalCondition(CqMedicalCondition* p) { m_pMedicalCondition = p; }
    CqMediNotesCode* GetMediNotesCode() const { return m_pMediNotesCode; }
    void SetMediNotesCode(CqMediNotesCode* p) { m_pMediNotesCode = p; }
    CqMedWord* GetMedWord() const { return m_pMedWord; }
    void SetMedWord(CqMedWord* p) { m_pMedWord = p; }
    const std::string& GetInterviewCommands() const { return m_strInterviewCommands; }
    void SetInterviewCommands(const std::string& s) { m_strInterviewCommands = s; }
    // Each entry: a health-risk name, "^", a value. The target is emptied
    // first.
    void GetHealthRisks(CStringArray& target) const { target.Copy(m_rgstrHealthRisks); }
    void SetHealthRisks(const CStringArray& source) { m_rgstrHealthRisks.Copy(source); }

    // Report HV code, category, report category, symptom modifier and
    // MediNotes code become the map's values for them, or null when the map
    // has none; the other references stay as they are.
    void RemapReferences(const CMap<void*, void*, void*, void*>& mapPointers);

    // Writes version 8. Reads versions 1 to 8 (older versions hold fewer
    // fields; those keep their values); any other version fails with
    // CArchiveException(badSchema). A failed read leaves the detail as it
    // was.
    void Serialize(CArchive& ar) override;

private:
    CqA4ComplaintCode* m_pA4ComplaintCode;
    CqA4DetailCode* m_pA4DetailCode;
    CqHVCode* m_pHVCode;
    bool m_bAnswerText;
    CqQSetCategory* m_pCategory;
    CqQSetCategory* m_pReportCategory;
    CqSymptomModifier* m_pSymptomModifier;
    CqHVCode* m_pReportHVCode;
    int32_t m_lMedcinCode;
    CqICD9CMCode* m_pICD9CMCode;
    CqLogicianCode* m_pLogicianCode;
    CqMedicalCondition* m_pMedicalCondition;
    CqMediNotesCode* m_pMediNotesCode;
    CqMedWord* m_pMedWord;
    CStringArray m_rgstrHealthRisks;
    std::string m_strInterviewCommands;
};
