#pragma once
// The skeleton every output format shares: a template class whose whole
// content is its table of format codes, written into a map on request, and
// the escaping its output needs for data values.
#include <string>

#include "formats/CqFormatCodeTable.h"
#include "report/CqReportTemplate.h"

class CArchive;

// Serialises an output format object: the base, then one version word that
// is read and not tested.
void SerializeOutputFormat(CqReportTemplate& format, CArchive& ar);

// cls: the class; escaping: its CqReportTemplate::Escaping; then any
// further members (LoadFormatCodes for the formats that fill their own map).
#define VEXA_OUTPUT_FORMAT(cls, escaping, ...)                                                             \
    class cls : public CqReportTemplate {                                                                  \
        DECLARE_SERIAL(cls)                                                                                \
    public:                                                                                                \
        cls() = default;                                                                                   \
        explicit cls(const CqReportTemplate& other) : CqReportTemplate(other) {}                           \
        cls& operator=(const cls& other)                                                                   \
        {                                                                                                  \
            if (this != &other)                                                                            \
                Copy(other);                                                                               \
            return *this;                                                                                  \
        }                                                                                                  \
        void FillFormatCodes(CMapStringToString& map) override { Table(GetCertification()).WriteTo(map); } \
        Escaping GetDataEscaping() const override { return escaping; }                                     \
        void Serialize(CArchive& ar) override { SerializeOutputFormat(*this, ar); }                        \
        /* The table in its order of writing, with the certification sentence */                           \
        /* in the signature block. */                                                                      \
        static CqFormatCodeTable Table(const std::string& certification);                                  \
        __VA_ARGS__                                                                                        \
    };

#define VEXA_LOAD_OWN_FORMAT_CODES              \
    void LoadFormatCodes() override             \
    {                                           \
        FillFormatCodes(Values().MutableMap()); \
    }
