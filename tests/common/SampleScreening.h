#pragma once
// The sample screening the report tests read: a woman of 45 with two
// complaints (headache and cough) who answers the sample's questions as a
// table says, lists her regular medicine, answers a short mood check and
// asks for a follow-up appointment, on a fixed clock, through the C
// interface.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Clock.h"
#include "tests/engine/interview/InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace report_test {

using interview_test::Record;

inline const char* SamplePath()
{
    return VEXA_BINARY_DIR "/vexadata.vkd";
}

// Answers of the sample (data/kb/base.json).
constexpr int32_t Yes = 1, No = 2, Moderate = 22, OneToSevenDays = 41, MoreThanAWeek = 42;

struct Patient {
    std::string patientName = "Maria Lindqvist";
    std::string firstName = "Maria";
    std::string lastName = "Lindqvist";
    std::string patientId = "MRN-0045";
    int32_t nYear = 1981, nMonth = 6, nDay = 15;
    // Question set, what the patient typed, the complaint's name.
    std::vector<std::tuple<int32_t, std::string, std::string>> complaints = {{2001, "headache", "Headache"},
                                                                             {2002, "cough", "Cough"}};
    // Answers to questions beyond the woman's table (other complaints).
    std::map<int32_t, int32_t> moreAnswers;
    // Answers that replace the woman's own (checked before her table).
    std::map<int32_t, int32_t> changedAnswers;
    // The interview language (a Windows language id; 0 keeps the session's).
    uint16_t wLangId = 0;
    // A client that shows question forms: every question comes as a form
    // and is answered through QAnswerQuestionForm, so the sample's forms
    // (medication review, next appointment) are asked and typed into.
    bool bFormClient = false;
    // Form responses in place of the woman's (WomanFormResponses), by
    // question.
    std::map<int32_t, std::string> formResponses;
};

// The answers the woman gives, by question; a question not listed is
// skipped (answer id -2).
inline const std::map<int32_t, int32_t>& WomanAnswers()
{
    static const std::map<int32_t, int32_t> answers = {
        {1001, Yes},
        {1002, Yes},
        {1003, No},
        {1004, No},
        {2101, Yes},
        {2102, OneToSevenDays},
        {2103, Moderate},
        {2104, No},
        {2105, Yes},
        {2106, No},
        {2111, No},
        {2112, No},
        {2113, Yes},
        {2114, No},
        {2115, No},
        {2201, Yes},
        {2202, MoreThanAWeek},
        {2203, Yes},
        {2204, No},
        {2205, No},
        {2211, Yes},
        {2212, No},
        {2213, -2},
        {1101, No},
        {1102, Yes},
    };
    return answers;
}

// The woman's answers on the medicines-and-next-visit path the headache
// leads to (data/kb/narrative-sample.json): she lists her regular medicine,
// answers the short mood check and asks for a follow-up appointment. Her
// own table and the patient's more answers come first.
inline const std::map<int32_t, int32_t>& WomanVisitReviewAnswers()
{
    static const std::map<int32_t, int32_t> answers = {
        {92114, Yes}, {92115, Yes}, {92116, Yes}, {3101, 31 /* several days */}, {3102, 30 /* not at all */},
    };
    return answers;
}

// What the woman types into the sample's question forms (medication review
// and next appointment), answered through QAnswerQuestionForm.
inline const std::map<int32_t, std::string>& WomanFormResponses()
{
    static const std::map<int32_t, std::string> responses = {
        {91313, R"({"PatientAnswer":{"Variables":{"CVL-Variable-1":"Sumatriptan","CVL-Variable-2":"50 mg",)"
                R"("CVL-Variable-3":"at the start of a headache"}}})"},
        {92117, R"({"PatientAnswer":{"Variables":{"CVL-Variable-1":"03/23/2026","CVL-Variable-2":"Dr. Hallberg"}}})"},
    };
    return responses;
}

// Initializes the engine with the sample knowledge base; the error code
// (0 when it worked).
inline int32_t InitializeSampleEngine()
{
    QInitInfo init = Record<QInitInfo>();
    std::strncpy(init.szDataFile, SamplePath(), sizeof init.szDataFile - 1);
    int32_t erc = -1;
    return QInitialize(&init, &erc) ? 0 : (erc == 0 ? -1 : erc);
}

// The response of a form-showing client to an ordinary question: the
// form lists the answers as "CVL-Answer-<position>" with their texts; the
// answer is chosen by its text, a skip when it is not there.
inline std::string GeneratedFormResponse(QHSESSION h, int32_t idQuestion, int32_t idAnswer)
{
    QQuestionInfo question = Record<QQuestionInfo>();
    QAnswerInfo answer = Record<QAnswerInfo>();
    int32_t erc = -1;
    if (idAnswer >= 0 && QGetQuestionInfo(h, idQuestion, &question, &erc) && question.pszText != nullptr &&
        QGetAnswerInfo(h, idAnswer, &answer, &erc) && answer.pszText != nullptr) {
        const std::string form = question.pszText;
        for (int i = 0; i < 64; ++i) {
            const std::string position = "CVL-Answer-" + std::to_string(i);
            if (form.find("\"" + position + "\":\"" + answer.pszText + "\"") != std::string::npos)
                return R"({"PatientAnswer":{"Variables":{"CVL-Variable-0":")" + position + "\"}}}";
        }
    }
    return R"({"PatientAnswer":{"Skip":true}})";
}

// Logs on, runs the whole interview and leaves the session open. The clock
// must stay installed while reports of the session are made.
inline QHSESSION RunSampleScreening(const Patient& patient = Patient())
{
    QHSESSION h = 0;
    int32_t erc = -1;
    EXPECT_TRUE(QLogonEx("sample-report", &h, &erc)) << erc;
    if (patient.wLangId != 0)
        QSetLanguage(h, patient.wLangId, &erc);  // the caller checks a language the sample lacks
    if (patient.bFormClient) {
        EXPECT_TRUE(QSetClientParameters(h, 2, &erc)) << erc;
    }
    QUserInfo info = Record<QUserInfo>();
    info.nGender = 2;
    info.nUserType = 2;
    info.nYearOfBirth = patient.nYear;
    info.nMonthOfBirth = patient.nMonth;
    info.nDayOfBirth = patient.nDay;
    std::strncpy(info.szPatientName, patient.patientName.c_str(), sizeof info.szPatientName - 1);
    std::strncpy(info.szFirstName, patient.firstName.c_str(), sizeof info.szFirstName - 1);
    std::strncpy(info.szLastName, patient.lastName.c_str(), sizeof info.szLastName - 1);
    std::strncpy(info.szPatientId, patient.patientId.c_str(), sizeof info.szPatientId - 1);
    EXPECT_TRUE(QSetUserInfo(h, &info, &erc)) << erc;
    for (const auto& [idQSet, text, name] : patient.complaints) {
        QComplaintInfo complaint = Record<QComplaintInfo>();
        complaint.idQSet = idQSet;
        std::strncpy(complaint.szText, text.c_str(), sizeof complaint.szText - 1);
        std::strncpy(complaint.szName, name.c_str(), sizeof complaint.szName - 1);
        EXPECT_TRUE(QAddComplaint(h, &complaint, &erc)) << erc;
    }
    for (int page = 0; page < 50; ++page) {
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        if (!QGetNextQuestionIds(h, &pIds, &cIds, &erc)) {
            EXPECT_EQ(erc, VEXA_ERC_NO_MORE_QUESTIONS);
            break;
        }
        const std::vector<int32_t> ids(pIds, pIds + cIds);
        for (int32_t id : ids) {
            auto it = WomanAnswers().find(id);
            auto more = patient.moreAnswers.find(id);
            auto review = WomanVisitReviewAnswers().find(id);
            auto form = WomanFormResponses().find(id);
            auto changed = patient.changedAnswers.find(id);
            const int32_t answer = changed != patient.changedAnswers.end()     ? changed->second
                                   : it != WomanAnswers().end()                ? it->second
                                   : more != patient.moreAnswers.end()         ? more->second
                                   : review != WomanVisitReviewAnswers().end() ? review->second
                                                                               : -2;
            if (patient.bFormClient) {
                const auto own = patient.formResponses.find(id);
                const std::string response = own != patient.formResponses.end() ? own->second
                                             : form != WomanFormResponses().end()
                                                 ? form->second
                                                 : GeneratedFormResponse(h, id, answer);
                const char* pszValidation = nullptr;
                EXPECT_TRUE(QAnswerQuestionForm(h, id, response.c_str(), &pszValidation, &erc))
                    << id << " " << erc << " " << (pszValidation != nullptr ? pszValidation : "");
                continue;
            }
            EXPECT_TRUE(QAnswerQuestion(h, id, answer, &erc)) << id << " " << erc;
        }
        EXPECT_TRUE(QProcessAnswers(h, &erc)) << erc;
    }
    return h;
}

// The report text of a template through QCreateReport (empty on failure,
// the code in erc).
inline std::string CreateReport(QHSESSION h, const char* pszTemplate, int32_t nKind, int32_t& erc,
                                const char* pszFile = nullptr)
{
    QReportTemplateInfo tmpl = Record<QReportTemplateInfo>();
    tmpl.lKind = nKind;
    tmpl.pszTemplate = pszTemplate;
    QReportInfo report = Record<QReportInfo>();
    report.pszFile = pszFile;
    erc = -1;
    const QBOOL b = QCreateReport(h, nullptr, &tmpl, &report, &erc);
    if (!b && report.pszReportRet == nullptr)
        return {};
    return report.pszReportRet != nullptr ? std::string(report.pszReportRet) : std::string();
}

// A report of a template of the caller's (kind 0) for the output type;
// the call must succeed.
inline std::string CreateTypedReport(QHSESSION h, const std::string& outputType, const std::string& body)
{
    const std::string tmpl = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + outputType + "%>" + body;
    int32_t erc = -1;
    std::string text = CreateReport(h, tmpl.c_str(), 0, erc);
    EXPECT_EQ(erc, 0);
    return text;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace report_test
