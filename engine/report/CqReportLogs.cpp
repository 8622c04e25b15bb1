// The interview logs: "log" (one tab-separated line per answered item),
// "log2" (interview header, category detail levels, then the item lines)
// and "JsonLog" (one JSON object of the whole interview). Lines end with LF;
// saving the report turns each into the platform's line end.
#include <algorithm>
#include <string>
#include <vector>

#include "common/TextEscape.h"
#include "platform/OleDateTime.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "services/CqJsonDocument.h"

namespace {

// Month, day and four-digit year, with a 24-hour clock in the first format.
constexpr const char* kLogDateTimeFormat = "%m/%d/%Y %H:%M:%S";
constexpr const char* kLogDateFormat = "%m/%d/%Y";

// The item table of a log: the header line (none without items), then one
// line per item, each ended by LF.
std::string ResultLogTable(const std::vector<CqResultItem>& items, std::string (CqResultItem::*toLine)(bool) const)
{
    std::string text;
    // The header line comes from the first item's line method called with true, so a list with no
    // items gives an empty table.
    if (!items.empty())
        text = (items.front().*toLine)(true) + "\n";
    for (const CqResultItem& item : items)
        text += (item.*toLine)(false) + "\n";
    return text;
}

}  // namespace

std::vector<CqResultItem> CqReportLogs::GetLogItems() const
{
    std::vector<CqResultItem> items;
    // Option 0 copies the items for the logs; the stable sort by sequence keeps items with an
    // equal sequence in their copied order.
    m_ctx.Screening().Results().CopyResultItems(0, items);
    std::stable_sort(items.begin(), items.end(), [](const CqResultItem& a, const CqResultItem& b) {
        return CompareResultItemsBySequence(a, b) < 0;
    });
    return items;
}

std::string CqReportLogs::WriteLog() const
{
    // The plain log is the item table alone.
    return ResultLogTable(GetLogItems(), &CqResultItem::ToLogLine);
}

std::string CqReportLogs::WriteLog2() const
{
    const std::vector<CqResultItem> items = GetLogItems();
    // The value row is headed by this fixed line; the item count sits under "Complaints".
    std::string text = "Version\tID\tCreated\tDOB\tAge\tGender\tInterview Date\tComplaints\n";
    // Nine values under eight names: the complaint list has no column name.
    const std::vector<std::string> values = {
        "3",
        m_ctx.Screening().People().GetPatientGuid(),
        COleDateTime::GetCurrentTime().Format(kLogDateTimeFormat),
        m_ctx.Screening().People().GetPatientBirthDate().Format(kLogDateFormat),
        vexa::FormatInt(m_ctx.Screening().People().GetPatientAgeDays()),
        m_ctx.Screening().People().GetPatientGender().GetName(),
        m_ctx.Screening().Encounter().GetStartTime().Format(kLogDateTimeFormat),
        vexa::FormatInt(static_cast<int64_t>(items.size())),
        m_patientSections.GetChiefComplaintList(),
    };
    // The complaints are what the patient typed: a TAB or line break in
    // them stays inside the value.
    for (const std::string& value : values)
        text += vexa::TabSeparatedField(value) + "\t";
    // Each value, the last one included, is followed by a TAB before the line end.
    text += "\n";
    std::string keys = "Version";
    std::string levels = "2";
    // A second two-row block follows: the category settings keys under a "Version" cell, and their
    // detail levels under a "2" cell, in the order the categories are returned.
    for (const CqQSetCategory& category : m_ctx.Screening().Categories().GetQSetCategories()) {
        keys += "\t" + vexa::TabSeparatedField(category.GetSettingsKey());
        levels += "\t" + vexa::FormatInt(category.GetDetailLevel());
    }
    text += keys + "\n" + levels + "\n";
    return text + ResultLogTable(items, &CqResultItem::ToLog2Line);
}

std::string CqReportLogs::WriteJsonLog() const
{
    const std::vector<CqResultItem> items = GetLogItems();
    const CqScreeningData& data = m_ctx.Screening();
    CqJsonDocument doc;
    CqJsonObject* pRoot = doc.GetRoot();
    // The JSON log carries its own version, 2, separate from the 3 written by log2.
    pRoot->AddInt("Version", 2);
    pRoot->AddString("EncounterId", data.People().GetPatientGuid());
    pRoot->AddString("Created", COleDateTime::GetCurrentTime().Format(kLogDateTimeFormat));
    // The start time is written both with its offset and as a UTC stamp, with the patient and
    // engine timezone biases beside them.
    pRoot->AddString("InterviewStartTimeAsOffset", data.Encounter().GetStartTimeWithOffset());
    pRoot->AddString("InterviewStartTimeUtc", data.Encounter().GetStartStamp());
    pRoot->AddString("PatientDob", data.People().GetPatientBirthDate().Format(kLogDateFormat));
    pRoot->AddInt("PatientAgeInDays", data.People().GetPatientAgeDays());
    pRoot->AddString("PatientSex", data.People().GetPatientGender().GetName());
    // QuestionsDoneCount is the number of logged items, the same count log2 writes.
    pRoot->AddInt("QuestionsDoneCount", static_cast<int32_t>(items.size()));
    pRoot->AddInt("PatientTimezoneBias", data.Encounter().GetPatientTimezoneBias());
    pRoot->AddInt("VexaTimezoneBias", data.Encounter().GetEngineTimezoneBias());

    const CqEncounterSettings& settings = data.Encounter().GetEncounterSettings();
    // Nested objects are built first and attached as a key followed by its value.
    auto* pSettings = new CqJsonObject;
    pSettings->AddBool("QuestionFormModeOn", settings.GetClientSupportsFormQuestions());
    pSettings->AddBool("QuestionFormConvertGridsToGroupsOn", settings.GetConvertGridsToGroups());
    pSettings->AddString("CultureName", settings.GetCulture());
    auto* pNamespace = new CqJsonObject;
    const CqQSetNamespace ns = settings.GetNamespace();
    static constexpr const char* kNamespaceKeys[CqQSetNamespace::kPartCount] = {
        "Root", "Company", "Organization", "Location", "Department", "Group", "Provider"};
    // One key is written per namespace part, in part order.
    for (int i = 0; i < CqQSetNamespace::kPartCount; ++i)
        pNamespace->AddString(kNamespaceKeys[i], ns.GetPart(i));
    pSettings->AddKey("Namespace");
    pSettings->AddValue(pNamespace);
    pRoot->AddKey("EncounterSettings");
    pRoot->AddValue(pSettings);

    // Each array is added to the root before its entries, which are appended in source order.
    CqJsonArray* pQuestionnaires = pRoot->AddArray("Questionnaires");
    for (const CqComplaint& complaint : data.GetComplaints()) {
        // A complaint is named by its text, or else by its name; one with neither is left out.
        const std::string name = complaint.GetText().empty() ? complaint.GetName() : complaint.GetText();
        if (name.empty())
            continue;
        auto* pEntry = new CqJsonObject;
        pEntry->AddString("Name", name);
        if (!complaint.GetReportName().empty())
            pEntry->AddString("ReportName", complaint.GetReportName());
        pQuestionnaires->Add(pEntry);
    }

    CqJsonArray* pProperties = pRoot->AddArray("SessionProperties");
    std::vector<std::string> names, values;
    data.Properties().GetStringArraysInInsertionOrder(names, values);
    // Pairs stop at the shorter of the two arrays, so an unmatched name or value is dropped.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        auto* pEntry = new CqJsonObject;
        pEntry->AddString("Key", names[i]);
        pEntry->AddString("Value", values[i]);
        pProperties->Add(pEntry);
    }

    CqJsonArray* pScales = pRoot->AddArray("Scales");
    for (const CqScale& scale : data.Derived().GetScales()) {
        auto* pEntry = new CqJsonObject;
        pEntry->AddInt("ScaleId", scale.GetId());
        pEntry->AddString("ScaleTitle", scale.GetName());
        pScales->Add(pEntry);
    }

    CqJsonArray* pTemplates = pRoot->AddArray("KelvaraTemplates");
    for (const std::string& name : data.Kelvara().GetStringList()) {
        auto* pEntry = new CqJsonObject;
        pEntry->AddString("TemplateName", name);
        pTemplates->Add(pEntry);
    }

    CqJsonArray* pItems = pRoot->AddArray("ResultItems");
    for (const CqResultItem& item : items) {
        auto* pEntry = new CqJsonObject;
        pEntry->AddInt("SequenceNumber", item.GetSequence());
        pEntry->AddInt("QSetId", item.GetQSetId());
        pEntry->AddInt("QuestionId", item.GetQuestionId());
        // The control flag is written as 0 or 1, while the scale flag is a JSON boolean.
        pEntry->AddInt("ControlQuestion", item.IsControl() ? 1 : 0);
        pEntry->AddString("QuestionText", item.GetQuestionText());
        pEntry->AddInt("AnswerId", item.GetAnswerRef().GetId());
        pEntry->AddString("AnswerText", item.GetAnswerRef().GetText());
        pEntry->AddInt("AnswerCategoryId", item.GetAnswerRef().GetCategory());
        // DocCategoryId is the id of the item's category; AnswerCategoryId comes from the answer
        // reference.
        pEntry->AddInt("DocCategoryId", item.GetCategory().GetId());
        pEntry->AddInt("HvCodeId", item.GetHVCodeRef().GetId());
        pEntry->AddInt("SymptomModifierId", item.GetSymptomModifier().GetId());
        pEntry->AddBool("ScaleQuestion", item.IsScaleItem());
        pItems->Add(pEntry);
    }
    // The whole document is serialized into one string, and its items follow the same sequence
    // order as the text logs.
    return doc.ToString();
}
