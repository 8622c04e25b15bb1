/*
 * Adds the BRCA-specific part of the form after the base class's standard fields. CreateReport
 * names the PDF template from the configuration snapshot. It then runs the six referral criteria
 * sets over the pedigree of the data that WriteForm holds and adds every field each set reports.
 * Finally it picks the positive or negative summary lines from the six results.
 */
#include "exports/pdfforms/CqReportBRCAForm.h"

#include <memory>

#include "risk/CqBRCAScale.h"

IMPLEMENT_SERIAL(CqReportBRCAForm, CqReportPDFForm, CqReportPDFForm::kVersion)

namespace {

// The summary texts, line by line, trailing blanks included: the form
// prints each line in a field of its own.
const char* const kBRCAPositiveLines[CqReportBRCAForm::kSummaryLines] = {
    "POSITIVE",
    "Based on the information provided by the patient, the risk assessment protocol used in ",
    "this study indicates that this patient is at above-average risk for hereditary breast ",
    "and ovarian cancer and should be referred for further evaluation and genetic counseling.",
    " ",
    "The U.S. Preventive Services Task Force (USPSTF) recommends that women whose family ",
    "history is associated with an increased risk for deleterious mutations in BRCA1 or BRCA2 ",
    "genes be referred for genetic counseling and evaluation for BRCA testing. The USPSTF ",
    "recommends screening mammography, with or without clinical breast examination (CBE), ",
    "every 1-2 years for women aged 40 and older.",
};

const char* const kBRCANegativeLines[CqReportBRCAForm::kSummaryLines] = {
    "NEGATIVE",
    "Based on the information provided by the patient, the risk assessment protocol used in this ",
    "study indicates that this patient is at baseline risk for hereditary breast and ovarian cancer.",
    " ",
    "The U.S. Preventive Services Task Force (USPSTF) recommends against routine referral for ",
    "genetic counseling or routine breast cancer susceptibility gene (BRCA) testing for women ",
    "whose family history is not associated with an increased risk for deleterious mutations ",
    "in breast cancer susceptibility gene 1 (BRCA1) or breast cancer susceptibility gene 2 ",
    "(BRCA2). The USPSTF recommends screening mammography, with or without clinical breast ",
    "examination (CBE), every 1-2 years for women aged 40 and older.",
};

}  // namespace

// The configuration is copied once here; later changes to the engine configuration reach the form
// only through SetConfig.
CqReportBRCAForm::CqReportBRCAForm() : m_config(CqVexaConfig::GetConfig()) {}

CqReportBRCAForm::CqReportBRCAForm(const CqReportBRCAForm& other) : CqReportPDFForm(other) {}

CqReportBRCAForm& CqReportBRCAForm::operator=(const CqReportBRCAForm& other)
{
    CqReportPDFForm::operator=(other);
    return *this;
}

void CqReportBRCAForm::CreateReport(CqFDFFile& fdf)
{
    const std::string prefix = m_config.GetSectionValue("BRCASurvey", "PDFTemplateLocationPrefix");
    std::string fileName = m_config.GetSectionValue("BRCASurvey", "PDFTemplateFilename");
    // An empty file name takes the default. The prefix is joined as plain text, with no separator
    // added.
    if (fileName.empty())
        fileName = kDefaultFileName;
    fdf.SetPDFFile(prefix + fileName);
    AddCriteriaFields(fdf);
}

void CqReportBRCAForm::AddCriteriaFields(CqFDFFile& fdf) const
{
    // m_pData is set only while WriteForm runs, so this needs to run inside it.
    const CqBRCAPedigree& pedigree = m_pData->pedigree;
    // The order must match the enum in IsPositive, where results[i] is read by position.
    std::array<std::unique_ptr<CqBRCAScale>, 6> sets = {
        std::make_unique<CqBRCANYSScale>(),  std::make_unique<CqBRCANBCCScale>(), std::make_unique<CqBRCAWCGSScale>(),
        std::make_unique<CqBRCANICEScale>(), std::make_unique<CqBRCANCCNScale>(), std::make_unique<CqBRCAUSPSTFScale>(),
    };
    std::array<bool, 6> results{};
    for (size_t i = 0; i < sets.size(); ++i) {
        CqBRCAScale::ResultMap map;
        // The pedigree pointer stays good only for the length of this report.
        sets[i]->SetPedigree(&pedigree);
        results[i] = sets[i]->Evaluate(map);
        // Every entry of each set's result map becomes a field, in the map's order.
        for (const auto& [key, value] : map)
            fdf.AddField(CqFDFFormField(key, value));
    }
    AddSummaryFields(fdf, IsPositive(pedigree.HasKnownMutation(), pedigree.IsAshkenaziJewish(), results));
}

bool CqReportBRCAForm::IsPositive(bool bKnownMutation, bool bAshkenazi, const std::array<bool, 6>& sets)
{
    enum { NYS, NBCC, WCGS, NICE, NCCN, USPSTF };
    bool bAll = true;
    for (bool b : sets)
        bAll = bAll && b;
    // A known mutation alone is positive. Ashkenazi ancestry with NYS, NCCN and USPSTF met is
    // positive even if NICE is not. Anyone else meeting five of the six sets is negative.
    return bKnownMutation || bAll || (bAshkenazi && sets[NYS] && sets[NCCN] && sets[USPSTF]);
}

void CqReportBRCAForm::AddSummaryFields(CqFDFFile& fdf, bool bPositive)
{
    // Both texts have kSummaryLines entries, written as the fields Screening.Summary.0 to
    // Screening.Summary.9.
    const char* const* lines = bPositive ? kBRCAPositiveLines : kBRCANegativeLines;
    for (int32_t i = 0; i < kSummaryLines; ++i)
        fdf.AddField(CqFDFFormField("Screening.Summary." + std::to_string(i), lines[i]));
}
