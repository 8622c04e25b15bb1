#pragma once
// The RTF formats named after the products that import them: the plain RTF
// table with Times New Roman body text, 9-point text, another header, a
// hidden lead-in or another code separator. Each table is made from the
// plain one by its rules, code for code in the plain order.
#include "formats/CqReportTemplateRTF.h"

#define VEXA_RTF_VARIANT(cls)                                                      \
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
        Escaping GetDataEscaping() const override { return Escaping::Rtf; }        \
        void Serialize(CArchive& ar) override { SerializeOutputFormat(*this, ar); } \
        static CqFormatCodeTable Table(const std::string& certification);          \
        VEXA_RTF_VARIANT_LOAD                                                      \
    };

#define VEXA_RTF_VARIANT_LOAD \
    void LoadFormatCodes() override { FillFormatCodes(GetValues()); }
VEXA_RTF_VARIANT(CqReportTemplateA4RTF)
VEXA_RTF_VARIANT(CqReportTemplateSOAPWareRTF)
#undef VEXA_RTF_VARIANT_LOAD
#define VEXA_RTF_VARIANT_LOAD
VEXA_RTF_VARIANT(CqReportTemplateLogicianRTF)
VEXA_RTF_VARIANT(CqReportTemplatePracticePartner8xRTF)
VEXA_RTF_VARIANT(CqReportTemplatePracticePartner9x)
VEXA_RTF_VARIANT(CqReportTemplatePracticePartnerNarrative)
#undef VEXA_RTF_VARIANT_LOAD
#undef VEXA_RTF_VARIANT
