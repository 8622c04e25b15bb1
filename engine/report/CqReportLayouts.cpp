// The built-in screening layouts that stand for "<%{VEXA_DATA_SCREENING_ALL}=
// ...%>": for each output type a fixed sequence of data tags, literal texts
// and Practice Partner markers, kept as data.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/StringUtil.h"
#include "report/CqReportParts.h"

namespace {

// How GetScreeningLayout renders each piece: a Tag becomes a data tag built from its text, a Text
// is copied as it stands, the four marker kinds insert the matching CqReportLayouts marker
// strings, and VersionTail inserts tags chosen by the document category version.
enum class LayoutPieceKind { Tag, Text, RTF2Start, RTF2Stop, PMHStart, PMHStop, VersionTail };

struct LayoutPiece {
    LayoutPieceKind kind;
    // The marker and VersionTail pieces carry an empty text, which is never read for them.
    std::string_view text;  // "NAME=OPTION" for a tag, the literal for a text
};

using K = LayoutPieceKind;

// Header lines come first, each a literal label, its tag and a line break; the date tag appears
// twice, once with DATE and once with TIME, to fill two lines. After "Note:" come the section
// tags, and a literal END OF NOTE line closes the layout.
constexpr LayoutPiece kChartNoteLayout[] = {
    {K::Text, "Name: "},
    {K::Tag, "SCREENING_PATIENT_NAME=DEFAULT"},
    {K::Text, "\n"},
    {K::Text, "Birthdate: "},
    {K::Tag, "SCREENING_PATIENT_DOB=DEFAULT"},
    {K::Text, "\n"},
    {K::Text, "Date: "},
    {K::Tag, "SCREENING_DATE=DATE"},
    {K::Text, "\n"},
    {K::Text, "Time: "},
    {K::Tag, "SCREENING_DATE=TIME"},
    {K::Text, "\n"},
    {K::Text, "Provider: "},
    {K::Tag, "PROVIDER_NAME=DEFAULT"},
    {K::Text, "\n"},
    {K::Text, "Site: "},
    {K::Tag, "PROVIDER_LOCATION=DEFAULT"},
    {K::Text, "\n\n"},
    {K::Text, "Note:"},
    {K::Tag, "HISTORIAN=ALL"},
    {K::Tag, "CARE_PLAN=ALL"},
    {K::Tag, "CHIEF_COMPLAINT=ALL"},
    {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"},
    {K::Tag, "HISTORY=ALLSUBITEMS"},
    {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"},
    {K::Tag, "RISK_FACTORS=ALLSUBITEMS"},
    {K::Tag, "SCALES=ALL"},
    {K::Tag, "SKIPPED_QUESTIONS=ALL"},
    {K::Tag, "ICD9CM=ALL"},
    {K::Tag, "HTML_SEARCH_FORM=ALL"},
    {K::Text, "\nEND OF NOTE\n"},
};

// The ".D: " line joins the date without century, the last-first name and the patient id with " :
// ". The ".T: " line holds the short chief complaint, then the full sections follow, patient
// comments included, with no closing text.
constexpr LayoutPiece kPracticePartnerLayout[] = {
    {K::Text, ".D: "},
    {K::Tag, "SCREENING_DATE=DATENOCENTURY"},
    {K::Text, " : "},
    {K::Tag, "SCREENING_PATIENT_NAME=LASTFIRST"},
    {K::Text, " : "},
    {K::Tag, "SCREENING_PATIENT_ID=DEFAULT"},
    {K::Text, "\n.T: "},
    {K::Tag, "CHIEF_COMPLAINT=TEXTSHORT"},
    {K::Text, "\n"},
    {K::Tag, "HISTORIAN=ALL"},
    {K::Tag, "CARE_PLAN=ALL"},
    {K::Tag, "CHIEF_COMPLAINT=ALL"},
    {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"},
    {K::Tag, "HISTORY=ALLSUBITEMS"},
    {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"},
    {K::Tag, "RISK_FACTORS=ALLSUBITEMS"},
    {K::Tag, "PATIENT_ADDITIONAL_COMMENTS=ALL"},
    {K::Tag, "SCALES=ALL"},
    {K::Tag, "SKIPPED_QUESTIONS=ALL"},
    {K::Tag, "ICD9CM=ALL"},
    {K::Tag, "HTML_SEARCH_FORM=ALL"},
};

// The three Practice Partner 8x layouts share one body.
constexpr LayoutPiece kPracticePartner8xTextLayout[] = {
    {K::Text, ".D: "},
    {K::Tag, "SCREENING_DATE=DATETIMENOCENTURY"},
    {K::Text, " : "},
    {K::Tag, "SCREENING_PATIENT_NAME=LASTFIRST"},
    {K::Text, " : "},
    {K::Tag, "SCREENING_PATIENT_ID=DEFAULT"},
    {K::Text, " : "},
    {K::Tag, "SCREENING_PATIENT_DOB=DEFAULT"},
    {K::Text, " : "},
    {K::Tag, "SCREENING_PATIENT_GENDER=DEFAULT"},
    {K::Text, " : "},
    {K::Tag, "SCREENING_PATIENT_SSN=DEFAULT"},
    {K::Text, "\n.T: "},
    {K::Tag, "CHIEF_COMPLAINT=PP8x"},
    {K::Text, "\n"},
    {K::Tag, "HISTORIAN=ALL"},
    {K::Tag, "CARE_PLAN=ALL"},
    {K::Tag, "CHIEF_COMPLAINT=ALL"},
    {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"},
    {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"},
    {K::Tag, "RISK_FACTORS=ALLSUBITEMS"},
    {K::Tag, "PATIENT_ADDITIONAL_COMMENTS=ALL"},
    {K::Tag, "SCALES=ALL"},
    {K::PMHStart, ""},
    {K::Tag, "HISTORY=ALL"},
    {K::Tag, "PAST_MEDICAL_HISTORY=ALLSUBITEMS"},
    {K::Tag, "SURGICAL_HISTORY=ALLSUBITEMS"},
    {K::Tag, "ACCIDENTS_AND_INJURIES=ALLSUBITEMS"},
    {K::Tag, "PREGNANCY_HISTORY=ALLSUBITEMS"},
    {K::Tag, "PEDIATRIC_HISTORY=ALLSUBITEMS"},
    {K::Tag, "MEDICATION_HISTORY=ALLSUBITEMS"},
    {K::Tag, "ALLERGY_HISTORY=ALLSUBITEMS"},
    {K::VersionTail, ""},
    {K::PMHStop, ""},
    {K::Tag, "FAMILY_HISTORY=ALLSUBITEMS-PP8xTXT"},
    {K::Tag, "SOCIAL_HISTORY=ALLSUBITEMS-PP8xTXT"},
};

// Header and clinical sections of the two 8x RTF layouts, spread as a list of initializers into
// their arrays. Unlike the 8x text layout it has no ".D: " or ".T: " prefixes, and the PP8x
// complaint follows the line break directly. Its last element has no trailing comma, so each use
// supplies the separator.
#define VEXA_PP8X_RTF_BODY                                                                                         \
    {K::Tag, "SCREENING_DATE=DATETIMENOCENTURY"}, {K::Text, " : "}, {K::Tag, "SCREENING_PATIENT_NAME=LASTFIRST"},  \
        {K::Text, " : "}, {K::Tag, "SCREENING_PATIENT_ID=DEFAULT"}, {K::Text, " : "},                              \
        {K::Tag, "SCREENING_PATIENT_DOB=DEFAULT"}, {K::Text, " : "}, {K::Tag, "SCREENING_PATIENT_GENDER=DEFAULT"}, \
        {K::Text, " : "}, {K::Tag, "SCREENING_PATIENT_SSN=DEFAULT"}, {K::Text, "\n"},                              \
        {K::Tag, "CHIEF_COMPLAINT=PP8x"}, {K::Tag, "HISTORIAN=ALL"}, {K::Tag, "CARE_PLAN=ALL"},                    \
        {K::Tag, "CHIEF_COMPLAINT=ALL"}, {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"},                       \
        {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"}, {K::Tag, "RISK_FACTORS=ALLSUBITEMS"},                           \
        {K::Tag, "PATIENT_ADDITIONAL_COMMENTS=ALL"},                                                               \
    {                                                                                                              \
        K::Tag, "SCALES=ALL"                                                                                       \
    }
// The history group. Here PAST_MEDICAL_HISTORY precedes HISTORY=ALL, the reverse of the 8x text
// layout, so editing the order in one layout leaves the other unchanged. It ends in the
// version-dependent tail.
#define VEXA_PP8X_RTF_HISTORY                                                                                        \
    {K::Tag, "PAST_MEDICAL_HISTORY=ALLSUBITEMS"}, {K::Tag, "HISTORY=ALL"}, {K::Tag, "SURGICAL_HISTORY=ALLSUBITEMS"}, \
        {K::Tag, "ACCIDENTS_AND_INJURIES=ALLSUBITEMS"}, {K::Tag, "PREGNANCY_HISTORY=ALLSUBITEMS"},                   \
        {K::Tag, "PEDIATRIC_HISTORY=ALLSUBITEMS"}, {K::Tag, "MEDICATION_HISTORY=ALLSUBITEMS"},                       \
        {K::Tag, "ALLERGY_HISTORY=ALLSUBITEMS"},                                                                     \
    {                                                                                                                \
        K::VersionTail, ""                                                                                           \
    }
// Family and social history with the PP8xTXT option, shared by both RTF layouts and written after
// the history group.
#define VEXA_PP8X_RTF_FAMILY_SOCIAL                  \
    {K::Tag, "FAMILY_HISTORY=ALLSUBITEMS-PP8xTXT"},  \
    {                                                \
        K::Tag, "SOCIAL_HISTORY=ALLSUBITEMS-PP8xTXT" \
    }

// The whole report sits between the RTF2 markers, and the history group between the PMH markers,
// as in the 8x text layout.
constexpr LayoutPiece kPracticePartner8xRtfLayout[] = {
    {K::RTF2Start, ""}, VEXA_PP8X_RTF_BODY,          {K::PMHStart, ""}, VEXA_PP8X_RTF_HISTORY,
    {K::PMHStop, ""},   VEXA_PP8X_RTF_FAMILY_SOCIAL, {K::RTF2Stop, ""},
};

// The same pieces as the 8x RTF layout without the PMH markers, so the history group is not set
// apart from the rest.
constexpr LayoutPiece kPracticePartnerNarrativeLayout[] = {
    {K::RTF2Start, ""}, VEXA_PP8X_RTF_BODY, VEXA_PP8X_RTF_HISTORY, VEXA_PP8X_RTF_FAMILY_SOCIAL, {K::RTF2Stop, ""},
};

#undef VEXA_PP8X_RTF_BODY
#undef VEXA_PP8X_RTF_HISTORY
#undef VEXA_PP8X_RTF_FAMILY_SOCIAL

// Only the four clinical sections: no patient header, complaint, scales or lists.
constexpr LayoutPiece kFindingsOnlyLayout[] = {
    {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"},
    {K::Tag, "HISTORY=ALLSUBITEMS"},
    {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"},
    {K::Tag, "RISK_FACTORS=ALLSUBITEMS"},
};

// The A4 layouts differ only in the chief complaint tag, passed in as a string literal that
// becomes the third piece.
#define VEXA_A4_LAYOUT(chiefComplaint)                                                                           \
    {K::Tag, "HISTORIAN=ALL"}, {K::Tag, "CARE_PLAN=ALL"}, {K::Tag, chiefComplaint},                              \
        {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"}, {K::Tag, "HISTORY=ALLSUBITEMS"},                     \
        {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"}, {K::Tag, "RISK_FACTORS=ALLSUBITEMS"}, {K::Tag, "SCALES=ALL"}, \
        {K::Tag, "SKIPPED_QUESTIONS=ALL"}, {K::Tag, "ICD9CM=ALL"},                                               \
    {                                                                                                            \
        K::Tag, "HTML_SEARCH_FORM=ALL"                                                                           \
    }
// Text output uses the A4 option of the chief complaint.
constexpr LayoutPiece kA4TextLayout[] = {VEXA_A4_LAYOUT("CHIEF_COMPLAINT=A4")};
// RTF output uses the full chief complaint section.
constexpr LayoutPiece kA4RtfLayout[] = {VEXA_A4_LAYOUT("CHIEF_COMPLAINT=ALL")};
#undef VEXA_A4_LAYOUT

// Starts with the consent, provider and employer tags and ends with the questions and answers,
// with no literal text or markers.
constexpr LayoutPiece kCernerHL7Layout[] = {
    {K::Tag, "PATIENT_PAY_CONSENT=DEFAULT"},
    {K::Tag, "PROVIDER_NAME=DEFAULT"},
    {K::Tag, "EMPLOYER_NAME=DEFAULT"},
    {K::Tag, "HEALTH_RISK_ASSESSMENT=ALL"},
    {K::Tag, "SPECIAL_STATUS=ALL"},
    {K::Tag, "REASON_FOR_VISIT=ALL"},
    {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"},
    {K::Tag, "HISTORY=ALLSUBITEMS"},
    {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"},
    {K::Tag, "RISK_FACTORS=ALLSUBITEMS"},
    {K::Tag, "PATIENT_ADDITIONAL_COMMENTS=ALL"},
    {K::Tag, "SCALES=ALL"},
    {K::Tag, "SKIPPED_QUESTIONS=ALL"},
    {K::Tag, "QUESTIONS_ANSWERS=ALL"},
};

// Chief complaint, patient comments and scales come before the questions and answers here; the Top
// variant below moves the questions and answers ahead of them.
constexpr LayoutPiece kCernerQuestionsAnswersLayout[] = {
    {K::Tag, "PATIENT_PAY_CONSENT=DEFAULT"},     {K::Tag, "PROVIDER_NAME=DEFAULT"},
    {K::Tag, "EMPLOYER_NAME=DEFAULT"},           {K::Tag, "CHIEF_COMPLAINT=ALL"},
    {K::Tag, "PATIENT_ADDITIONAL_COMMENTS=ALL"}, {K::Tag, "SCALES=ALL"},
    {K::Tag, "QUESTIONS_ANSWERS=ALL"},
};

constexpr LayoutPiece kCernerQuestionsAnswersTopLayout[] = {
    {K::Tag, "PATIENT_PAY_CONSENT=DEFAULT"},
    {K::Tag, "PROVIDER_NAME=DEFAULT"},
    {K::Tag, "EMPLOYER_NAME=DEFAULT"},
    {K::Tag, "QUESTIONS_ANSWERS=ALL"},
    {K::Tag, "SCALES=ALL"},
    {K::Tag, "CHIEF_COMPLAINT=ALL"},
    {K::Tag, "PATIENT_ADDITIONAL_COMMENTS=ALL"},
};

// The one literal line break separates the date and name from the id, location and chart that
// follow.
constexpr LayoutPiece kCernerClinicHtmlLayout[] = {
    {K::Tag, "SCREENING_DATE=DEFAULT"},
    {K::Tag, "SCREENING_PATIENT_NAME=DEFAULT"},
    {K::Text, "\n"},
    {K::Tag, "SCREENING_PATIENT_ID=DEFAULT"},
    {K::Tag, "PROVIDER_LOCATION=DEFAULT"},
    {K::Tag, "HEALTH_STRENGTHS_CHART=DEFAULT"},
    {K::Tag, "PATIENT_ADDITIONAL_COMMENTS=ALL"},
    {K::Tag, "SKIPPED_QUESTIONS=ALL"},
};

// Care plan, risk assessment and complaint come first, then the clinical sections, comments,
// scales and skipped questions. It has no header tags and no questions and answers.
constexpr LayoutPiece kKelvaraHL7Layout[] = {
    {K::Tag, "CARE_PLAN=ALL"},
    {K::Tag, "HEALTH_RISK_ASSESSMENT=ALL"},
    {K::Tag, "CHIEF_COMPLAINT=ALL"},
    {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"},
    {K::Tag, "HISTORY=ALLSUBITEMS"},
    {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"},
    {K::Tag, "RISK_FACTORS=ALLSUBITEMS"},
    {K::Tag, "PATIENT_ADDITIONAL_COMMENTS=ALL"},
    {K::Tag, "SCALES=ALL"},
    {K::Tag, "SKIPPED_QUESTIONS=ALL"},
};

// The default sections without the screening, provider and patient-input tags: no header values,
// comments, questions and answers, signature or completion tags.
constexpr LayoutPiece kRtfBlockLayout[] = {
    {K::Tag, "HISTORIAN=ALL"},
    {K::Tag, "CARE_PLAN=ALL"},
    {K::Tag, "HEALTH_RISK_ASSESSMENT=ALL"},
    {K::Tag, "CHIEF_COMPLAINT=ALL"},
    {K::Tag, "SPECIAL_STATUS=ALL"},
    {K::Tag, "REASON_FOR_VISIT=ALL"},
    {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"},
    {K::Tag, "HISTORY=ALLSUBITEMS"},
    {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"},
    {K::Tag, "RISK_FACTORS=ALLSUBITEMS"},
    {K::Tag, "SCALES=ALL"},
    {K::Tag, "SKIPPED_QUESTIONS=ALL"},
    {K::Tag, "ICD9CM=ALL"},
    {K::Tag, "HTML_SEARCH_FORM=ALL"},
};

// The fullest layout, returned for Default and for any value the switch does not list.
constexpr LayoutPiece kDefaultLayout[] = {
    {K::Tag, "SCREENING_DATE=DEFAULT"},
    {K::Tag, "SCREENING_PATIENT_ID=DEFAULT"},
    {K::Tag, "PROVIDER_NAME=DEFAULT"},
    {K::Tag, "PROVIDER_LOCATION=DEFAULT"},
    {K::Tag, "HISTORIAN=ALL"},
    {K::Tag, "CARE_PLAN=ALL"},
    {K::Tag, "HEALTH_RISK_ASSESSMENT=ALL"},
    {K::Tag, "CHIEF_COMPLAINT=ALL"},
    {K::Tag, "SPECIAL_STATUS=ALL"},
    {K::Tag, "REASON_FOR_VISIT=ALL"},
    {K::Tag, "HISTORY_OF_PRESENT_ILLNESS=ALLSUBITEMS"},
    {K::Tag, "HISTORY=ALLSUBITEMS"},
    {K::Tag, "REVIEW_OF_SYSTEMS=ALLSUBITEMS"},
    {K::Tag, "RISK_FACTORS=ALLSUBITEMS"},
    {K::Tag, "PATIENT_ADDITIONAL_COMMENTS=ALL"},
    {K::Tag, "SCALES=ALL"},
    {K::Tag, "SKIPPED_QUESTIONS=ALL"},
    {K::Tag, "QUESTIONS_ANSWERS=ALL"},
    {K::Tag, "ICD9CM=ALL"},
    {K::Tag, "PATIENT_SIGNATURE=ALL"},
    {K::Tag, "COMPLETED_BY_PATIENT=ALL"},
    {K::Tag, "HTML_SEARCH_FORM=ALL"},
};

// The pieces of each built-in layout, by the layout an output type names.
std::span<const LayoutPiece> LayoutPieces(CqReportLayout layout)
{
    using L = CqReportLayout;
    // The switch has no default label, so Default breaks out, and any enumerator not listed or any
    // out-of-range value also reaches the fallback below. Returning an array builds a span over
    // it; the arrays live for the whole program, so the span stays valid.
    switch (layout) {
    case L::Default:
        break;
    case L::ChartNote:
        return kChartNoteLayout;
    case L::PracticePartner:
        return kPracticePartnerLayout;
    case L::PracticePartner8xText:
        return kPracticePartner8xTextLayout;
    case L::PracticePartner8xRtf:
        return kPracticePartner8xRtfLayout;
    case L::PracticePartnerNarrative:
        return kPracticePartnerNarrativeLayout;
    case L::FindingsOnly:
        return kFindingsOnlyLayout;
    case L::A4Text:
        return kA4TextLayout;
    case L::A4Rtf:
        return kA4RtfLayout;
    case L::CernerHL7:
        return kCernerHL7Layout;
    case L::CernerQuestionsAnswers:
        return kCernerQuestionsAnswersLayout;
    case L::CernerQuestionsAnswersTop:
        return kCernerQuestionsAnswersTopLayout;
    case L::CernerClinicHtml:
        return kCernerClinicHtmlLayout;
    case L::KelvaraHL7:
        return kKelvaraHL7Layout;
    case L::RtfBlock:
        return kRtfBlockLayout;
    }
    return kDefaultLayout;
}

}  // namespace

// Renders the pieces in order into one string. The result is made of data tags, literal text and
// markers, not of finished report content.
std::string CqReportLayouts::GetScreeningLayout(CqReportLayout layout, int nDocCategoryVersion) const
{
    std::string text;
    for (const LayoutPiece& piece : LayoutPieces(layout)) {
        switch (piece.kind) {
        case K::Tag:
            text += "<%{VEXA_DATA_";
            // A tag splits at its first '=': "SOCIAL_HISTORY=ALLSUBITEMS-PP8xTXT" becomes
            // "<%{VEXA_DATA_SOCIAL_HISTORY}=ALLSUBITEMS-PP8xTXT%>". Every Tag piece in the tables
            // holds an '='.
            text += piece.text.substr(0, piece.text.find('='));
            text += "}=";
            text += piece.text.substr(piece.text.find('=') + 1);
            text += "%>";
            break;
        case K::Text:
            text += piece.text;
            break;
        case K::RTF2Start:
            // Markers are inserted verbatim; they are not data tags.
            text += CqReportLayouts::kRTF2Start;
            break;
        case K::RTF2Stop:
            text += CqReportLayouts::kRTF2Stop;
            break;
        case K::PMHStart:
            text += CqReportLayouts::kPMHStart;
            break;
        case K::PMHStop:
            text += CqReportLayouts::kPMHStop;
            break;
        case K::VersionTail:
            // Version 2 gives the prior tests and prior treatments tags; every other version, such
            // as 1 or 3, gives the child reports tag.
            text +=
                nDocCategoryVersion == 2
                    ? "<%{VEXA_DATA_PRIOR_AVAILABLE_TESTS}=ALLSUBITEMS%><%{VEXA_DATA_PRIOR_TREATMENTS}=ALLSUBITEMS%>"
                    : "<%{VEXA_DATA_CHILD_REPORTS}=ALLSUBITEMS%>";
            break;
        }
    }
    return text;
}

// With no output type descriptor, the Default layout is used. The tag's option is ignored, so
// every screening-all tag expands to the same layout chosen by the output type, whatever follows
// its '='. The inserted text consists of further data tags, which become report content only if
// the other tag processors run on the text after this call.
void CqReportLayouts::ExpandScreeningAll(std::string& text) const
{
    const CqOutputType* pType = m_ctx.Parameters().GetOutputTypeDescriptor();
    const CqReportLayout layout = pType != nullptr ? pType->layout : CqReportLayout::Default;
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_SCREENING_ALL}=", [&](const std::string&) {
        return GetScreeningLayout(layout, m_ctx.Parameters().GetDocCategoryVersion());
    });
}
