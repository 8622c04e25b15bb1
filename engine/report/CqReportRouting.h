#pragma once
// One descriptor per output type: its output-format class, where the
// dispatcher sends it (the template path, a log writer, or a special writer
// before anything of the template path, before or after the built-in
// layout), the HL7 wrapper that turns a finished narrative into a message,
// its built-in layout and what it does differently on the template path.
// The writer is a function of the registering layer, not a name.
//
// The layer that owns a type's writer or format registers the type at
// start-up; this layer knows no type but its own logs. A type that nobody
// registered takes the template path with the default format. A routed type
// without its writer (or wrapper) gets an empty report.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CqReport;
struct CRuntimeClass;

enum class CqReportRoute {
    TemplatePath,     // the tag language path
    Wrapped,          // the tag language path, then a wrapper (an HL7 message of the narrative)
    Log,              // a log writer instead of the dispatcher
    ReplaceTemplate,  // a writer before anything of the template path
    BeforeLayout,     // a writer of the template text before the layout
    AfterLayout,      // a writer of the expanded template
};

// The built-in layout that "<%{VEXA_DATA_SCREENING_ALL}=...%>" expands to.
enum class CqReportLayout {
    Default,
    ChartNote,
    PracticePartner,
    PracticePartner8xText,
    PracticePartner8xRtf,
    PracticePartnerNarrative,
    FindingsOnly,
    A4Text,
    A4Rtf,
    CernerHL7,
    CernerQuestionsAnswers,
    CernerQuestionsAnswersTop,
    CernerClinicHtml,
    KelvaraHL7,
    RtfBlock,
};

using CqReportWriter = std::function<void(CqReport&)>;

struct CqOutputType {
    // What a type does differently from the plain template path.
    enum Flag : uint32_t {
        kNormalizeCodeSeparator = 1u << 0,     // the code separator loses "|", "/" and "\"
        kHiddenTextPrefix = 1u << 1,           // the hidden lead-in and the first complaint go in front
        kUtf8Document = 1u << 2,               // the text is UTF-8 whatever it declares (JSON)
        kPatientLineInHeader = 1u << 3,        // the report begin's "%s" takes the patient line (RTF footers)
        kKeepIdentityTags = 1u << 4,           // the identity tag processors do not run
        kEscapeBackslashes = 1u << 5,          // section texts double their backslashes
        kSectionPerComplaint = 1u << 6,        // one HPI section per complaint whatever the parameter says
        kA4ResultOptions = 1u << 7,            // the result items are copied with the A4 options
        kQuestionsAnswersAlways = 1u << 8,     // the questions-and-answers list whatever the parameter says
        kPracticePartnerText = 1u << 9,        // Practice Partner markers, text codes
        kPracticePartnerRtf = 1u << 10,        // Practice Partner markers, RTF codes
        kPracticePartnerEM = 1u << 11,         // with the E&M heading
        kPracticePartnerNarrative = 1u << 12,  // Practice Partner narrative markers
        kHtmlCss = 1u << 13,                   // the CSS pages: ids in codes, the page post-processed
        kHtmlBootstrap = 1u << 14,             // the Bootstrap page
        kRtfColumn = 1u << 15,                 // the RTF column layout
        kLabelledNames = 1u << 16,             // "Provider: " and "Employer: " before those names
        kNameInPatientIdCodes = 1u << 17,      // the patient's name inside the patient id codes
        kEmptyIsDocument = 1u << 18,           // an empty text is a whole document (a list of nothing)
    };

    std::string name{};                      // compared with case ignored
    const CRuntimeClass* pFormat = nullptr;  // null: the default format
    CqReportRoute route = CqReportRoute::TemplatePath;
    CqReportWriter writer{};     // the route's writer (the wrapper of Wrapped)
    CqReportWriter prepare{};    // on the new report items, before they are filled
    CqReportWriter tagWriter{};  // the type's own data tag, among the tag processors
    CqReportLayout layout = CqReportLayout::Default;
    uint32_t flags = 0;

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};

// A later registration under the same name (case ignored) replaces the
// earlier one in place; registering happens at start-up.
void RegisterOutputType(CqOutputType type);
// Null for a name nobody registered.
const CqOutputType* FindOutputType(std::string_view name);
// Every registered type, in registration order.
std::vector<const CqOutputType*> GetOutputTypes();
// Changes with every registration, so that a cached lookup can tell.
uint32_t GetOutputTypesGeneration();

// The format of types without one of their own and of unknown names.
void SetDefaultOutputFormat(const CRuntimeClass* pFormat);
const CRuntimeClass* GetDefaultOutputFormat();
// The format class of a type name: its own, else the default (null when
// no default is set).
const CRuntimeClass* FindOutputFormatClass(std::string_view name);
