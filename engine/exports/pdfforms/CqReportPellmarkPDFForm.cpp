/*
 * Builds the partner's PDF form: after the base class adds the standard fields and the narrative,
 * CreateReport takes the page count from the narrative's line count. When a session is present, it
 * asks the ad manager for products that match the session's words and speciality and records the
 * names it shows in the session. It then adds the DTC and slug ad fields and picks the PDF file
 * for those products and pages. Without a session the product list is empty, so no ad fields are
 * added.
 */
#include "exports/pdfforms/CqReportPellmarkPDFForm.h"

#include "exports/pdfforms/CqPellmarkAdManager.h"
#include "formservices/CqFormsFolder.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"

IMPLEMENT_SERIAL(CqReportPellmarkPDFForm, CqReportPDFForm, CqReportPDFForm::kVersion)

CqReportPellmarkPDFForm& CqReportPellmarkPDFForm::operator=(const CqReportPellmarkPDFForm& other)
{
    if (this != &other)
        CqPartnerPDFForm::operator=(other);
    return *this;
}

void CqReportPellmarkPDFForm::CreateReport(CqFDFFile& fdf)
{
    const CqPellmarkSettings settings;
    const int32_t nPages = settings.GetPageCount(fdf.GetReportLineCount());
    std::vector<CqPellmarkProduct> products;
    if (m_pSession != nullptr) {
        CqPellmarkAdManager manager;
        manager.SetMedWords(m_pSession->medWords);
        manager.SetSpeciality(m_pSession->speciality);
        // One more product than pages is requested; for 2 pages, 3 products.
        manager.ChooseProducts(nPages + 1, products);
        // i and k number the recorded names from 1, separately for DTC and slug. Only two DTC
        // names and five slug names are stored, but FillAdFields still adds a field for every
        // product.
        int32_t i = 1, k = 1;
        for (const CqPellmarkProduct& p : products) {
            if (p.IsShownAsDTC() && i <= 2)
                m_pSession->SetProperty(vexa::Format("InterviewStats-DTC%d", i++), p.GetName());
            if (p.IsShownAsSlug() && k <= 5)
                m_pSession->SetProperty(vexa::Format("InterviewStats-Slug%d", k++), p.GetName());
        }
    }
    FillAdFields(products, fdf);
    fdf.SetPDFFile(settings.GetPDFFormFile(products, nPages));
}

void CqReportPellmarkPDFForm::FillAdFields(const std::vector<CqPellmarkProduct>& products, CqFDFFile& fdf)
{
    int32_t d = 0, s = 0;
    for (const CqPellmarkProduct& p : products) {
        if (p.IsShownAsDTC()) {
            CqFDFFormField field;
            // Field numbers start at 0. The first DTC product gets the page-1 file, and each later
            // one gets the page-2 file.
            field.SetAppearance(vexa::Format("DTC.%d", d), d == 0 ? p.GetDTCPage1File() : p.GetDTCPage2File(),
                                p.GetName());
            fdf.AddField(field);
            ++d;
        }
        if (p.IsShownAsSlug()) {
            CqFDFFormField field;
            field.SetAppearance(vexa::Format("SlugAd.%d", s++), p.GetSlugAdFile(), p.GetName());
            fdf.AddField(field);
        }
    }
}

void CqReportPellmarkPDFForm::Serialize(CArchive& ar)
{
    // Only the version is stored.
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
