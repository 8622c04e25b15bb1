/*
 * Fills a PDF form's FDF with the partner's ad fields and picks its template. CreateReport loads
 * any custom configuration over this form's copy and sizes the narrative in pages from the FDF's
 * line count. It then takes the DTC and slug products recorded in the session, or else has
 * CqPMXAdManager choose them, writes their appearance fields and records them back in the session.
 * The session pointer may be null; then properties read as empty and nothing is recorded.
 */
#include "exports/pdfforms/CqPMXPDFForm.h"

#include <algorithm>

#include "exports/pdfforms/CqPMXAdManager.h"
#include "formservices/CqFormsFolder.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "services/CxTrace.h"

IMPLEMENT_SERIAL(CqPMXPDFForm, CqReportPDFForm, CqReportPDFForm::kVersion)

CqPMXPDFForm::CqPMXPDFForm() : m_config(CqPMXPellmarkConfig::GetConfig()) {}

// Copies the configuration from the shared one, which GetConfig rereads when its file has changed.
CqPMXPDFForm::CqPMXPDFForm(const CqPMXPDFForm& other) : CqPartnerPDFForm(other), m_config(other.m_config) {}

CqPMXPDFForm& CqPMXPDFForm::operator=(const CqPMXPDFForm& other)
{
    if (this != &other)
        CqPartnerPDFForm::operator=(other);
    return *this;
}

void CqPMXPDFForm::CreateReport(CqFDFFile& fdf)
{
    CqPartnerSessionData empty;
    // A null session is read as an empty one, so no custom configuration and no recorded products
    // apply.
    CqPartnerSessionData& session = m_pSession != nullptr ? *m_pSession : empty;
    const std::string custom = session.GetProperty("Pellmark-CustomUserConfig");
    WriteTrace("CqPMXPDFForm::CreateReport <Pellmark-CustomUserConfig=%s>\n", custom.c_str());
    // Loads over this form's own copy, not over the shared configuration; an empty name loads
    // nothing.
    m_config.LoadIfNamed(custom);

    // This is -1 when MaxPagesReport is not set to 1 or more, and then no slug positions are
    // filled below.
    const int32_t nPages = m_config.GetReportPageCount(fdf.GetReportLineCount());
    CqPMXProduct dtc = GetSessionDTCProduct();
    CqPMXProduct slug = GetSessionSlugProduct();
    // Recorded products are reused only as a pair; if either one is missing, both are chosen
    // again, so a report never mixes a recorded product with a newly rotated one.
    if (dtc.IsEmpty() || slug.IsEmpty()) {
        dtc.Clear();
        slug.Clear();
        CqPMXAdManager manager;
        manager.SetMedWords(session.medWords);
        manager.SetBirthDate(session.birthDate);
        manager.SetGender(session.gender);
        manager.ChooseProducts(m_config, dtc, slug);
    }
    // One slug per narrative page plus one more: 3 pages give SlugAd.0 to SlugAd.3, and a page
    // count of -1 gives none.
    FillAdFields(dtc, slug, nPages + 1, fdf);
    int32_t nDTCPages = CountDTCPages(dtc);
    // Turning the DTC pages off changes only the template; the DTC fields are still added.
    if (vexa::EqualsNoCase(session.GetProperty("Pellmark-DTCPagesOff"), "1"))
        nDTCPages = 0;
    fdf.SetPDFFile(m_config.GetReportTemplateLocation(nPages, nDTCPages));
    // Recorded after filling, so a later report in the same session finds these same products.
    LogProductsUsedInSession(dtc, slug);
}

void CqPMXPDFForm::LogProductsUsedInSession(const CqPMXProduct& dtc, const CqPMXProduct& slug)
{
    if (m_pSession == nullptr)
        return;
    if (!dtc.IsEmpty()) {
        // Both DTC entries hold the same product name, but GetSessionDTCProduct reads back only
        // DTC1, so a product without a DTC1 file is chosen again next time.
        if (!dtc.DTC1Filename.empty()) {
            m_pSession->SetProperty("InterviewStats-DTC1", dtc.ProductName);
            WriteTrace("CqPMXPDFForm::LogProductsUsedInSession <InterviewStats-DTC1=%s>\n", dtc.ProductName.c_str());
        }
        if (!dtc.DTC2Filename.empty()) {
            m_pSession->SetProperty("InterviewStats-DTC2", dtc.ProductName);
            WriteTrace("CqPMXPDFForm::LogProductsUsedInSession <InterviewStats-DTC2=%s>\n", dtc.ProductName.c_str());
        }
    }
    if (!slug.IsEmpty() && !slug.SlugFilename.empty()) {
        m_pSession->SetProperty("InterviewStats-Slug1", slug.ProductName);
        WriteTrace("CqPMXPDFForm::LogProductsUsedInSession <InterviewStats-Slug1=%s>\n", slug.ProductName.c_str());
    }
}

CqPMXProduct CqPMXPDFForm::GetSessionDTCProduct() const
{
    return m_pSession != nullptr ? m_config.GetProduct(m_pSession->GetProperty("InterviewStats-DTC1")) : CqPMXProduct();
}

CqPMXProduct CqPMXPDFForm::GetSessionSlugProduct() const
{
    return m_pSession != nullptr ? m_config.GetProduct(m_pSession->GetProperty("InterviewStats-Slug1"))
                                 : CqPMXProduct();
}

void CqPMXPDFForm::FillAdFields(const CqPMXProduct& dtc, const CqPMXProduct& slug, int32_t nSlugRepeats, CqFDFFile& fdf)
{
    // The page fields take the file and the page template name; the link fields pass the link as
    // both arguments, so an empty link adds nothing.
    AddAppearanceField("DTC.%d", 0, dtc.DTC1Filename, dtc.DTC1PageTemplateName, fdf);
    AddAppearanceField("DTC.%d", 1, dtc.DTC2Filename, dtc.DTC2PageTemplateName, fdf);
    AddAppearanceField("DTCLink.%d", 0, dtc.DTC1Link, dtc.DTC1Link, fdf);
    AddAppearanceField("DTCLink.%d", 1, dtc.DTC2Link, dtc.DTC2Link, fdf);
    // A hand-edited page count must not repeat the ad without end.
    nSlugRepeats = std::min(nSlugRepeats, kMaxSlugRepeats);
    for (int32_t i = 0; i < nSlugRepeats; ++i) {
        AddAppearanceField("SlugAd.%d", i, slug.SlugFilename, slug.SlugPageTemplateName, fdf);
        AddAppearanceField("SlugAdLink.%d", i, slug.SlugLink, slug.SlugLink, fdf);
    }
}

void CqPMXPDFForm::AddAppearanceField(const char* nameFormat, int32_t nIndex, const std::string& pdfFile,
                                      const std::string& appearance, CqFDFFile& fdf)
{
    // If either part is missing, no field is added, so an empty product adds no ad fields at all.
    if (pdfFile.empty() || appearance.empty())
        return;
    CqFDFFormField field;
    // The name is the format filled with the index: "DTCLink.%d" with 1 gives DTCLink.1.
    field.SetAppearance(vexa::Format(nameFormat, nIndex), pdfFile, appearance);
    fdf.AddField(field);
}

int32_t CqPMXPDFForm::CountDTCPages(const CqPMXProduct& product)
{
    // Counts page template names, not files, giving 0, 1 or 2; CreateReport uses this count to
    // pick the template.
    return (product.DTC1PageTemplateName.empty() ? 0 : 1) + (product.DTC2PageTemplateName.empty() ? 0 : 1);
}

void CqPMXPDFForm::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
