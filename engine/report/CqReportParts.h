#pragma once
// The section builders of one report, wired to its context and to each
// other once, in the order they depend on each other: each is given only
// builders declared before it. Only the report
// object and its builders include this header.
#include "report/CqReportContext.h"
#include "report/CqReportEscaping.h"
#include "report/CqReportFindings.h"
#include "report/CqReportHtmlPost.h"
#include "report/CqReportItemTree.h"
#include "report/CqReportLayouts.h"
#include "report/CqReportLists.h"
#include "report/CqReportLogs.h"
#include "report/CqReportPatientSections.h"
#include "report/CqReportRiskSections.h"
#include "report/CqReportScaleSections.h"
#include "report/CqReportSearchForm.h"
#include "report/CqReportSections.h"
#include "report/CqReportStructuredLists.h"
#include "report/CqReportTags.h"
#include "report/CqReportTexts.h"

struct CqReportParts {
    explicit CqReportParts(CqReportContext& context) : ctx(context), itemTree(context) {}
    CqReportParts(const CqReportParts&) = delete;
    CqReportParts& operator=(const CqReportParts&) = delete;

    const CqReportContext& ctx;
    // The builder of the context's item tree; the others only read it.
    CqReportItemTree itemTree;
    const CqReportEscaping escaping{ctx};
    // The sections build their paragraphs from the findings, never the
    // other way round.
    const CqReportFindings findings{ctx, escaping};
    const CqReportSections sections{ctx, escaping, findings};
    const CqReportTags tags{ctx, escaping, sections};
    const CqReportPatientSections patientSections{ctx, escaping, findings, sections, tags};
    const CqReportLists lists{ctx, escaping, findings, sections};
    const CqReportRiskSections riskSections{ctx, escaping, sections};
    const CqReportScaleSections scaleSections{ctx, escaping, sections};
    const CqReportSearchForm searchForm{ctx, escaping};
    const CqReportStructuredLists structuredLists{ctx, findings, patientSections};
    const CqReportLayouts layouts{ctx, escaping};
    const CqReportHtmlPost htmlPost{ctx};
    const CqReportLogs logs{ctx, patientSections};
    // The finished texts the writers read.
    const CqReportTexts texts{*this};
};
