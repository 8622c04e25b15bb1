/*
 * Builds the observations ORU message. It writes the header, PID, PV1 and OBR, then one OBX for
 * each coded observation, the chief complaint, each non-empty row of the fixed section table, a
 * sex-specific genitourinary row and each non-empty composed row. Each table row maps one category
 * tag to one code, while a composed row joins several tagged texts, each behind its label, into
 * one OBX. GetSectionTagNames lists every tag these rows read. SectionText returns empty for any
 * tag the record did not load, and an empty text drops its row.
 */
#include "exports/hl7/CqHL7LogicianObservationsWriter.h"

#include <array>

#include "platform/StringUtil.h"

namespace {

// One OBX row: the tag whose section text fills OBX-5, the code and name that are joined as OBX-3,
// and whether the row exists only in category list version 2.
struct ObservationSectionRow {
    const char* pszTag;          // category tag name (category list version 1)
    const char* pszTagVersion2;  // null when version 2 uses the same name
    const char* pszCode;
    const char* pszName;
    bool bVersion2Only;
};

// Array order is OBX order: rows are written top to bottom, and each takes the next set id.
constexpr std::array<ObservationSectionRow, 43> kObservationSectionRows = {{
    {"HISTORY_OF_PRESENT_ILLNESS", nullptr, "AS4-2000.02", "HPI", false},
    {"HPI_ASSOCIATED_SIGNS", nullptr, "MLI-4398.46", "HPI ASSOC SX", false},
    {"HPI_CONTEXT", nullptr, "MLI-4398.48", "HPI CONTEXT", false},
    {"HPI_DURATION", nullptr, "MLI-4398.49", "HPI DURATION", false},
    {"HPI_LOCATION", nullptr, "MLI-4398.51", "HPI LOCATION", false},
    {"HPI_MODIFYING_FACTORS", nullptr, "MLI-4398.52", "HPI MOD FACT", false},
    {"HPI_QUALITY", nullptr, "MLI-4398.53", "HPI QUALITY", false},
    {"HPI_SEVERITY", nullptr, "MLI-4398.54", "HPI SEVERITY", false},
    {"HPI_TIMING", nullptr, "MLI-4398.55", "HPI TIMING", false},
    {"ENDOCRINE", nullptr, "MLI-4398.92", "ROS ENDO", false},
    {"EAR_NOSE_THROAT", nullptr, "MLI-4398.93", "ROS ENT", false},
    {"EYE", nullptr, "MLI-4398.94", "ROS EYES", false},
    {"HEMATOLOGICAL", "HEMATOLOGICAL_AND_LYMPHATIC", "MLI-4398.95", "ROS HEME", false},
    {"SKIN", nullptr, "MLI-4398.96", "ROS SKIN", false},
    {"CARDIOVASCULAR", nullptr, "MLI-111197.6", "ROS: CARDIAC", false},
    {"GASTROINTESTINAL", nullptr, "MLI-111197.8", "ROS: GI", false},
    {"GENITOURINARY", nullptr, "MLI-111197.9", "ROS: GU", false},
    {"NEUROLOGICAL", "NEUROLOGIC", "MLI-111297.3", "ROS: NEURO", false},
    {"PSYCHIATRIC", nullptr, "MLI-111297.5", "ROS: PSYCH", false},
    {"MUSCULOSKELETAL", nullptr, "MLI-111297.2", "ROS: MUSCSKEL", false},
    {"CONSTITUTIONAL", nullptr, "MLI-111197.5", "ROS:GENERAL", false},
    {"RESPIRATORY", nullptr, "MLI-111197.7", "ROS:PULMON", false},
    {"PEDIATRIC_HISTORY", nullptr, "MLI-11476", "PEDIATRIC HX", false},
    {"FATHER", nullptr, "CVL-6367", "CVL DAD PMH", false},
    {"MOTHER", nullptr, "CVL-6364", "CVL MOM PMH", false},
    {"DAUGHTER", nullptr, "CVL-6481", "CVL DAU PMH", false},
    {"SON", nullptr, "CVL-6480", "CVL SON PMH", false},
    {"PAST_MEDICAL_HISTORY", nullptr, "MLI-2000.09A", "PAST MED HX", false},
    {"ACTIVITIES_FOR_DAILY_LIVING", nullptr, "MLI-22598.21", "FUNCT STATUS", true},
    {"BATHING", nullptr, "MLI-698.1048", "ADL:BATHING", true},
    {"DRESSING", nullptr, "MLI-698.1049", "ADL:DRESSING", true},
    {"TOILET", nullptr, "MLI-698.1050", "ADL:TOILET", true},
    {"EATING", nullptr, "MLI-698.1052", "ADL:EATING", true},
    {"MOVEMENT", nullptr, "MLI-9803", "ADL:WALKING", true},
    {"HOUSEKEEPING", nullptr, "MLI-698.1095", "IADL CLEANIN", true},
    {"MEAL_PREPARATION", nullptr, "MLI-698.1092", "IADLMEALPREP", true},
    {"HEALTH_MANAGEMENT", nullptr, "MLI-698.1097", "IADL:SELFMED", true},
    {"SHOPPING", nullptr, "MLI-698.1094", "IADL:SHOPPIN", true},
    {"COMMUNICATION_DEVICE_USE", nullptr, "MLI-698.1096", "IADL:PHONE", true},
    {"FINANCIAL_MANAGEMENT", nullptr, "MLI-698.1098", "IADL:FINANCE", true},
    // The receiver's vocabulary gives these two rows one code; the names
    // differ by one letter.
    {"CHILD_REARING", nullptr, "MLI-31288", "IADLSOCACTIV", true},
    {"TRANSPORTATION", nullptr, "MLI-9802", "IADL:TRAVEL", true},
    {"SAFETY_PROCEDURES", nullptr, "MLI-31288", "IADLSOCACTIVE", true},
}};

// One tagged text inside a composed row, written as its label, then the text, then ". ".
struct ComposedPart {
    const char* pszTag;
    const char* pszLabel;
    int nVersion;  // 0 both category list versions, else only that one
};

// Several parts whose texts are concatenated into a single OBX under one code and name.
struct ComposedRow {
    std::vector<ComposedPart> parts;
    const char* pszCode;
    const char* pszName;
};

// A function-local static, built on the first call and shared by both member functions after that.
const std::vector<ComposedRow>& ComposedRows()
{
    static const std::vector<ComposedRow> rows = {
        {{{"PATERNAL_GRANDFATHER", "Paternal grandfather: ", 0},
          {"PATERNAL_GRANDMOTHER", "Paternal grandmother: ", 0},
          {"MATERNAL_GRANDFATHER", "Maternal grandfather: ", 0},
          {"MATERNAL_GRANDMOTHER", "Maternal grandmother: ", 0}},
         "CVL-6370",
         "CVL GP PMH"},
        {{{"BROTHER", "Brother: ", 0}, {"SISTER", "Sister: ", 0}}, "CVL-6372", "CVL SIB PMH"},
        {{{"ALLERGY_HISTORY", "", 0},
          {"MEDICATION_ALLERGIES", "Medical Allergies: ", 0},
          {"AEROALLERGEN_TRIGGERS", " Aeroallergen Triggers: ", 0},
          {"FOOD_REACTIONS", "Food Reactions: ", 0},
          {"ANIMAL_EXPOSURES", "Animal Exposures: ", 0},
          {"INSECT_ALLERGIES", "Insect Allergies: ", 0},
          {"PHYSICAL_TRIGGERS", "Physical Triggers: ", 0},
          {"CONTACT_ALLERGIES", "Contact Allergies: ", 0},
          {"NONSPECIFIC_TRIGGERS", "Nonspecific Triggers: ", 0},
          {"ALLERGY_TESTING", "Allergy Testing: ", 0}},
         "MLI-4398.91",
         "ROS ALLERG"},
        {{{"SOCIAL_HISTORY", "Social History: ", 0},
          {"ACTIVITIES_FOR_DAILY_LIVING", "Activities for Daily Living: ", 1},
          {"DRUG_USAGE", "Drug Usage: ", 0},
          {"HOBBIES", "Hobbies: ", 0},
          {"ENVIRONMENTAL_HAZARDS", "Environmental Hazards: ", 0},
          {"GEOGRAPHICAL_ISSUES", "Geographical Issues: ", 0},
          {"CHILD_SAFETY", "Child Safety: ", 0},
          {"PARENTING_ISSUES", "Parenting Issues: ", 0}},
         "AS4-2000.04",
         "SOCIAL HX"},
        {{{"SEXUAL_HISTORY", "Sexual History: ", 0}}, "LOC-9007.0", "SH SEXUAL"},
        {{{"TOBACCO_USE", "Tobacco Use: ", 0}}, "SNO-S-32030", "Cigaret smkg"},
        {{{"ALCOHOL", "Alcohol: ", 0}}, "SNO-S-32100", "ALCOHOL USE"},
        {{{"CAFFEINE", "Caffeine: ", 0}}, "SNO-C-65550", "Caffeine Use"},
        {{{"PHYSICAL_CONDITIONING", "Exercise: ", 0}}, "SNO-A-70500", "Exercise"},
    };
    return rows;
}

}  // namespace

// The list holds the version 1 names, then any version 2 alternatives, then every composed part.
// ACTIVITIES_FOR_DAILY_LIVING appears twice, once from the table and once from the social-history
// row. FromReport stores the texts in a map, so a repeated tag only rewrites the same key.
std::vector<std::string> CqHL7LogicianObservationsWriter::GetSectionTagNames()
{
    std::vector<std::string> tags;
    for (const ObservationSectionRow& row : kObservationSectionRows) {
        tags.push_back(row.pszTag);
        if (row.pszTagVersion2 != nullptr)
            tags.push_back(row.pszTagVersion2);
    }
    for (const ComposedRow& row : ComposedRows())
        for (const ComposedPart& part : row.parts)
            tags.push_back(part.pszTag);
    return tags;
}

std::string CqHL7LogicianObservationsWriter::WriteLogicianObservations(
    const std::map<std::string, std::string>& options) const
{
    const CqHL7MessageData& data = m_c.Data();
    const std::string start = m_c.StartStamp();
    const std::string now = m_c.CurrentStamp();
    const std::string lf(CqHL7Segment::kLF);
    // Table rows treat any version other than 2 as version 1, while composed parts compare
    // nCategoryVersion exactly.
    const bool bVersion2 = data.nCategoryVersion == 2;

    const CqHL7Segment msh = m_c.FixedIdHeaderSegment("CVLObservations", "ORU", "NE");

    auto obr18 = options.find("OBR-18");
    CqHL7Segment obr("OBR", 25);
    obr.Set(1, "1").Set(7, start).Set(16, data.providerId);
    // The option is used only when it is present and non-empty.
    obr.Set(18, obr18 != options.end() && !obr18->second.empty() ? obr18->second : std::string("OV"));
    obr.Set(22, start).Set(25, "P");

    std::string message = msh.ToString(lf) + m_c.PatientSegment(now, "").ToString(lf) +
                          m_c.OutpatientVisitSegment().ToString(lf) + obr.ToString(lf);

    // Appends one OBX to message, which is captured by reference, so the order of calls is the
    // order of segments. Every row is type ST with result status R, observed at the screening
    // start.
    auto row = [&](int nSetId, const std::string& code, const std::string& name, const std::string& text,
                   const std::string& units) {
        CqHL7Segment obx("OBX", 14);
        obx.Set(1, vexa::FormatInt(nSetId)).Set(2, "ST").SetComponents(3, {code, name});
        obx.Set(5, text).Set(6, units).Set(11, "R").Set(14, start);
        message += obx.ToString(lf);
    };

    int nSetId = 0;
    // Coded observations take set ids 1 to n, in the order the record holds them.
    for (const CqHL7Observation& o : data.observations)
        row(++nSetId, o.code, o.name, o.value, o.units);
    // This increment always happens. With 3 observations the chief complaint gets 4 and the first
    // section row gets 5; without a chief complaint, 4 is simply skipped. With no observations the
    // sections start at 2.
    ++nSetId;
    if (!data.chiefComplaintList.empty())
        row(nSetId, "SNO-F-01205", "CHIEF COMPLNT", data.chiefComplaintList, "");

    for (const ObservationSectionRow& r : kObservationSectionRows) {
        if (r.bVersion2Only && !bVersion2)
            continue;
        // For example, version 2 reads NEUROLOGIC instead of NEUROLOGICAL, and rows without a
        // version 2 name read the same tag under both versions.
        const char* pszTag = bVersion2 && r.pszTagVersion2 != nullptr ? r.pszTagVersion2 : r.pszTag;
        const std::string text = data.SectionText(pszTag);
        if (!text.empty())
            row(++nSetId, r.pszCode, r.pszName, text, "");
    }
    // The genitourinary text, already written as ROS: GU by the table, is written a second time
    // under a sex-specific code.
    const std::string gu = data.SectionText("GENITOURINARY");
    if (!gu.empty()) {
        // Only gender 1 gives the male row; 2, 3 and 0 all take the female code.
        if (data.nGender == 1)
            row(++nSetId, "MLI-111297.0", "ROS: MALE", gu, "");
        else
            row(++nSetId, "MLI-111297.1", "ROS: FEMALE", gu, "");
    }
    for (const ComposedRow& r : ComposedRows()) {
        std::string text;
        for (const ComposedPart& part : r.parts) {
            // A part with nVersion 1 is read only under version 1. So ACTIVITIES_FOR_DAILY_LIVING
            // joins SOCIAL HX in version 1 and has its own FUNCT STATUS table row in version 2.
            if (part.nVersion != 0 && part.nVersion != data.nCategoryVersion)
                continue;
            const std::string section = data.SectionText(part.pszTag);
            // An empty section adds nothing, label included: a Brother text of "asthma" with no
            // Sister text gives "Brother: asthma. ".
            if (!section.empty())
                text += std::string(part.pszLabel) + section + ". ";
        }
        // A composed row whose parts are all empty is not written and takes no set id.
        if (!text.empty())
            row(++nSetId, r.pszCode, r.pszName, text, "");
    }
    return message;
}
