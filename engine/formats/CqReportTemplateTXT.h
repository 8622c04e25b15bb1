#pragma once
// The fixed-width text formats: plain 8-bit text whose structure is line
// feeds, bracketed headings, indentation with blanks and rules of hyphens.
// TXT is the plain member; TXT2 indents by four blanks per level and sets
// off the main sections with a rule; TXT3 adds the coded narrative; TXTA4
// has blank lines instead of rules and no codes for questions and answers
// or health risks.
#include "formats/CqFormatCodeTable.h"
#include "formats/CqReportTemplateRTF.h"
#include "report/CqReportTemplate.h"

#define VEXA_TXT_FORMAT(cls, load)                                                 \
    class cls : public CqReportTemplate {                                          \
        DECLARE_SERIAL(cls)                                                        \
    public:                                                                        \
        cls() = default;                                                           \
        explicit cls(const CqReportTemplate& other) : CqReportTemplate(other) {}   \
        cls& operator=(const cls& other)                                           \
        {                                                                          \
            if (this != &other)                                                    \
                Copy(other);                                                       \
            return *this;                                                          \
        }                                                                          \
        void FillFormatCodes(CMapStringToString& map) override;                    \
        void Serialize(CArchive& ar) override { SerializeOutputFormat(*this, ar); } \
        static CqFormatCodeTable Table(const std::string& certification);          \
        load                                                                       \
    };

VEXA_TXT_FORMAT(CqReportTemplateTXT, void LoadFormatCodes() override { FillFormatCodes(GetValues()); })
VEXA_TXT_FORMAT(CqReportTemplateTXT2, )
VEXA_TXT_FORMAT(CqReportTemplateTXT3, )
VEXA_TXT_FORMAT(CqReportTemplateTXTA4, )
#undef VEXA_TXT_FORMAT
