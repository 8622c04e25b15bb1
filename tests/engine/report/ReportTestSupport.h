#pragma once
// Pieces the report tests share: a marker output format (every format code
// is its own name in brackets), registered as the default format so that
// every output type takes it, and a small screening of a woman with two
// complaints built by hand, whose two category lists differ.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "ReportSectionFixtures.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "model/CqComplaint.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "services/CqResourceManager.h"
#include "model/CqQSetCategory.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "report/CqReportTemplate.h"
#include "report/ReportRegistration.h"
#include "services/CqStatus.h"

namespace report_test {

class MarkerFormat : public CqReportTemplate {
public:
    static CObject* Create() { return new MarkerFormat; }
    static CRuntimeClass classMarkerFormat;
    const CRuntimeClass* GetRuntimeClass() const override { return &classMarkerFormat; }
    void FillFormatCodes(CMapStringToString& map) override
    {
        for (std::string_view key : report_keys::kFormats)
            map.SetAt(std::string(key), "[" + std::string(key) + "]");
    }
};

inline CRuntimeClass MarkerFormat::classMarkerFormat = {"CqReportTemplateTXT", 0, &MarkerFormat::Create,
                                                        RUNTIME_CLASS(CqReportTemplate)};

// The template-path types the report tests name, described as the layers
// above describe them (the formats and the forms register the real ones;
// the engine-wide test of every type compares them), all with the marker
// format.
inline void RegisterReportTestTypes()
{
    using T = CqOutputType;
    using L = CqReportLayout;
    struct Entry {
        const char* name;
        L layout;
        uint32_t flags;
    };
    const Entry entries[] = {
        {"TXT", L::Default, 0},
        {"A4RTF", L::A4Rtf, T::kPatientLineInHeader | T::kKeepIdentityTags},
        {"RTF", L::Default, T::kPatientLineInHeader | T::kEscapeBackslashes},
        {"RTFColumn", L::Default, T::kPatientLineInHeader | T::kRtfColumn},
        {"HTMLCSS", L::Default, T::kHtmlCss},
        {"HTMLCSSList", L::Default, T::kHtmlCss},
        {"HTMLBootstrap", L::Default, T::kHtmlBootstrap},
        {"PracticePartner8xTXT", L::PracticePartner8xText, T::kPracticePartnerText},
        {"PracticePartner8xRTF", L::PracticePartner8xRtf, T::kPracticePartnerRtf},
        {"PracticePartner8xEM", L::PracticePartner8xRtf, T::kPracticePartnerRtf | T::kPracticePartnerEM},
        {"PracticePartner9x", L::PracticePartner8xRtf, T::kPracticePartnerRtf | T::kPracticePartnerEM},
        {"PracticePartnerNarrative", L::PracticePartnerNarrative, T::kPracticePartnerNarrative},
        {"CernerClinicHTML", L::CernerClinicHtml, T::kNameInPatientIdCodes},
    };
    for (const Entry& e : entries)
        RegisterOutputType({.name = e.name, .layout = e.layout, .flags = e.flags});
}

inline void RegisterMarkerFormat()
{
    RegisterReportClasses();
    CqResourceManager::Initialize();
    CRuntimeClass::Register(&MarkerFormat::classMarkerFormat);
    SetDefaultOutputFormat(&MarkerFormat::classMarkerFormat);
    RegisterReportTestTypes();
}

// id, parent, level, title, tag, short name, flags 1 to 5.
inline CqQSetCategory MakeCategory(int32_t id, int32_t idParent, int32_t level, const std::string& title,
                                   const std::string& tag, const std::string& shortName, bool f1 = false,
                                   bool f2 = false, bool f3 = false, bool f4 = false, bool f5 = false)
{
    CqQSetCategory c;
    c.Set(0, id, idParent, 0.0f, title, tag, shortName, title, -1, level, 0, 1, true, f1, f2, f3, f4, f5, "");
    return c;
}

inline std::vector<CqQSetCategory> SampleCategories()
{
    return {
        MakeCategory(64, -1, 0, "All", "", "ROOT"),
        MakeCategory(100, 64, 1, "History of present illness", "HISTORY_OF_PRESENT_ILLNESS", "HPI", true, true),
        MakeCategory(101, 100, 2, "Onset", "ONSET", "Onset", true),
        MakeCategory(110, 64, 1, "Review of systems", "REVIEW_OF_SYSTEMS", "ROS", false, false, true),
        MakeCategory(111, 110, 2, "Neurological", "NEUROLOGICAL", "Neurological", false, false, true),
        MakeCategory(112, 110, 2, "Respiratory", "RESPIRATORY", "Respiratory", false, false, true),
        MakeCategory(119, 64, 1, "History", "HISTORY", "History", false, false, false, true),
        MakeCategory(140, 119, 2, "Social history", "SOCIAL_HISTORY", "Social_History", false, false, false, true),
    };
}

// The second list, the question categories: the same tree, where the
// respiratory section is called "Breathing" and two sections are known only
// here (sleep in the review of systems, prior treatments in the history).
inline std::vector<CqQSetCategory> SampleQuestionCategories()
{
    std::vector<CqQSetCategory> categories = SampleCategories();
    categories[5] = MakeCategory(112, 110, 2, "Breathing", "RESPIRATORY", "Respiratory", false, false, true);
    categories.insert(categories.begin() + 6, MakeCategory(113, 110, 2, "Sleep", "SLEEP", "Sleep", false, false, true));
    categories.push_back(MakeCategory(150, 119, 2, "Prior treatments", "PRIOR_TREATMENTS", "Prior_Treatments", false,
                                      false, false, true));
    return categories;
}

// The category of the id in the list (an empty category when none has it).
inline CqQSetCategory CategoryIn(const std::vector<CqQSetCategory>& categories, int32_t id)
{
    for (const CqQSetCategory& c : categories)
        if (c.GetId() == id)
            return c;
    return CqQSetCategory();
}

inline CqComplaint MakeComplaint(const std::string& text, int32_t idQSet, const CqQSetCategory& category)
{
    QComplaintInfo info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    info.idQSet = idQSet;
    std::strncpy(info.szText, text.c_str(), sizeof info.szText - 1);
    CqComplaint complaint;
    CqStatus status;
    complaint.FromInfo(&info, status);
    complaint.SetQSetCategory(category);
    return complaint;
}

// A finding: question, answer category (1 positive, 2 denied), its code's
// doctor text, its report category and symptom modifier (-1 none); the
// question reads "Question <id>?" unless a text is given.
inline CqResultItem* MakeItem(int32_t idQuestion, int32_t nAnswerCategory, const std::string& finding,
                              const CqQSetCategory& category, int32_t idModifier = -1, int32_t nSequence = 0,
                              const std::string& questionText = "")
{
    auto* p = new CqResultItem;
    // The item keeps the question's id and text, not the entry.
    CqQuestion question;
    question.Set(idQuestion, questionText.empty() ? "Question " + std::to_string(idQuestion) + "?" : questionText,
                 nullptr, nullptr, nullptr, false, "");
    CqThreadedQuestion entry;
    entry.Set(idQuestion, &question, nullptr, 0, 1);
    p->SetThreadedQuestion(&entry);
    p->SetThreadedQuestion(nullptr);
    CqAnswer answer;
    answer.Set(nAnswerCategory == 1 ? 1 : 2, nAnswerCategory, nAnswerCategory == 1 ? "Yes" : "No");
    p->SetOriginalAnswer(&answer);
    p->SetAnswer(&answer);
    p->SetCategory(&category);
    CqHVCode code;
    code.Set(1000 + idQuestion, finding, finding, finding);
    p->SetHVCode(code);
    if (idModifier != -1)
        p->SetSymptomModifier(CqSymptomModifier(idModifier, idModifier, "modifier"));
    p->SetSequence(nSequence == 0 ? idQuestion : nSequence);
    p->SetQSetId(1);
    return p;
}

// A finding the patient reported as negative ("Not that I know").
inline CqResultItem* MakeReportedItem(int32_t idQuestion, const std::string& finding, const CqQSetCategory& category,
                                      int32_t idModifier = -1)
{
    CqResultItem* p = MakeItem(idQuestion, 2, finding, category, idModifier);
    CqAnswer answer;
    answer.Set(3, CqAnswer::catNegativeReported, "Not that I know");
    p->SetOriginalAnswer(&answer);
    p->SetAnswer(&answer);
    return p;
}

// A woman of 45 with the complaints headache and cough and findings in the
// HPI, the review of systems and the social history.
inline CqScreeningData WomanWithTwoComplaints(const std::string& firstComplaint = "headache")
{
    CqScreeningData data = report_fixtures::WomanScreening("Maria Lindqvist", 1981, 6, 15);
    const std::vector<CqQSetCategory> categories = SampleCategories();
    data.Categories().SetQSetCategories(categories);
    data.Categories().SetQCategories(SampleQuestionCategories());
    auto cat = [&](int32_t id) {
        for (const CqQSetCategory& c : categories)
            if (c.GetId() == id)
                return c;
        return CqQSetCategory();
    };
    data.AddComplaint(MakeComplaint(firstComplaint, 2001, cat(111)), false);
    data.AddComplaint(MakeComplaint("cough", 2002, cat(112)), false);
    data.Results().AddResultItem(MakeItem(1, 1, "Headache", cat(111)));
    data.Results().AddResultItem(MakeItem(2, 1, "Present for a week", cat(111), 101));
    data.Results().AddResultItem(MakeItem(3, 2, "Neck stiffness", cat(111)));
    data.Results().AddResultItem(MakeItem(4, 1, "Productive cough", cat(112)));
    data.Results().AddResultItem(MakeItem(5, 2, "Tobacco smoker", cat(140)));
    return data;
}

// Reports of a template text with the marker format and its report frame
// left out, so that a test sees only what its tags wrote.
class MarkerReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMarkerFormat(); }

    // The data file, when given, is the knowledge base the report reads
    // its localized texts from.
    std::string Write(const std::string& text, const CqScreeningData& data, const CqDataFile* pDataFile = nullptr)
    {
        CqReportTemplate tmpl;
        tmpl.SetText("<%{VEXA_FMT_REPORT_BEGIN}=%><%{VEXA_FMT_REPORT_END}=%>" + text);
        m_report = std::make_unique<CqReport>();
        m_report->SetDataFile(pDataFile);
        m_report->SetReportTemplate(tmpl);
        m_report->SetScreeningData(data);
        m_report->CreateReport();
        return m_report->GetReport();
    }

    std::unique_ptr<CqReport> m_report;
};

}  // namespace report_test
