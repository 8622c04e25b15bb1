#pragma once
// The session's complaint lookups (first and second generation, the
// complaint check) and its medical specialities: the speciality filter
// and the interviews a speciality offers.
#include <cstdint>
#include <string>
#include <vector>

#include "interview/CqQuestionnaireSettings.h"
#include "model/CqMedicalSpeciality.h"
#include "terminology/CqNLQItem.h"
#include "vexa/vexaapi.h"

class CqSession;
class CqStatus;

class CqSessionLookup {
public:
    explicit CqSessionLookup(CqSession& session);
    CqSessionLookup(const CqSessionLookup&) = delete;
    CqSessionLookup& operator=(const CqSessionLookup&) = delete;

    // The item id of a question set started by name with the debug prefix.
    static constexpr int32_t kQSetByNameItemId = 3000000;
    // The prefix "~~~" starts a question set by name only while this
    // session property, or the configuration's General key of the same
    // name, is "1"; otherwise it is an ordinary phrase.
    static constexpr const char* kQSetByNameSwitch = "Debug.QSetByName";
    // One match of the second-generation lookup.
    struct CqNLQMatch {
        std::string strPhrase;  // empty: a part that matched nothing
        std::string strQueryPart;
        float fScore = 0.0f;
        int32_t idInterview = -1;
        int32_t idItem = -1;
        int32_t idConcept = -1;
        bool bConceptFlag = false;
        int32_t nSpare = 0;
    };
    // The first-generation lookup of the record's phrase; the record and
    // itemOut receive the match. 182 no match, 225 not for the filter.
    [[nodiscard]] bool NLQLookup(QNLQItemInfo* pItem, CqNLQItem& itemOut, CqStatus& status);
    // The records stay valid until the next lookup of the session.
    [[nodiscard]] bool NLQLookupEx(const std::string& phrase, int32_t* pcItemsRet, const QNLQItemInfo** ppItemsRet,
                                   CqStatus& status);
    // The second-generation lookup; 144 without its knowledge-base lists.
    [[nodiscard]] bool NLQLookupEx2(const std::string& phrase, float fThreshold, bool bBestOnly,
                                    std::vector<CqNLQMatch>& matches, CqStatus& status);
    [[nodiscard]] bool NLQIsValidComplaint(const std::string& phrase, const char** ppszValidText, CqStatus& status);
    // The parts of a typed complaint: cut at " and ", " also ", ",", "&"
    // and ";" (letter case ignored), trimmed, empty parts dropped.
    static std::vector<std::string> SplitCompoundPhrase(const std::string& phrase);
    [[nodiscard]] bool SetSpecialtyFilter(const char* pszFilter, CqStatus& status);
    [[nodiscard]] bool GetSpecialtyFilter(const char** ppszFilter, CqStatus& status);
    [[nodiscard]] bool GetMedicalSpecialities(int32_t* pcItemsRet, const QMedicalSpecialityInfo** ppItemsRet,
                                              CqStatus& status);
    [[nodiscard]] bool GetSpecialtyInterviews(const std::string& specialty, int32_t nGender, int32_t nYear,
                                              int32_t nMonth, int32_t nDay, const char** ppszText, CqStatus& status);
    [[nodiscard]] bool GetSpecialtyInterview(int32_t idInterview, const char** ppszText, CqStatus& status);
    // The ids of the specialities the filter names.
    std::vector<int32_t> GetSpecialtyFilterIds() const;
    // The concept text of a UMLS concept (concept 1 when unknown), "|" and
    // the flag.
    std::string MakeNLQItemText(int32_t idConcept, bool bConceptFlag) const;
    bool IsQSetByNameOn() const;
    // The knowledge base's speciality list; null without one.
    const CqMedicalSpecialityPtrArray* GetMedicalSpecialities() const;
    // The text the last complaint check handed out is no longer needed.
    void ForgetComplaintCheck() { m_strComplaintCheck.clear(); }
    // The questionnaire settings the last lookup request carried.
    const CqQuestionnaireSettings& GetQuestionnaireSettings() const { return m_questionnaireSettings; }

private:
    CqSession& m_session;
    // The last lookup's items and the records handed out for them.
    CqNLQItemPtrArray m_arrNLQItems;
    std::vector<QNLQItemInfo> m_nlqItemInfos;
    std::string m_strComplaintCheck;
    CqMedicalSpecialityPtrArray m_arrSpecialtyFilter;  // not owning
    std::string m_strSpecialtyFilter;
    CqMedicalSpecialityPtrArray m_arrSpecialities;  // the session's copies
    std::string m_strSpecialtyInterviews;
    std::string m_strSpecialtyInterview;
    CqQuestionnaireSettings m_questionnaireSettings;
};
