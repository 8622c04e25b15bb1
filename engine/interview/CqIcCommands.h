#pragma once
// The built-in interview commands; the registry knows them under their
// names from its first use on.
#include "interview/CqInterviewCommand.h"

// "AddComplaint": "Name", "ReportCategoryId". A complaint that reaches the
// reports only (nothing is queued); a name already stored is not added again.
class CqIcAddComplaint : public CqInterviewCommand {
public:
    void Execute() override;
};

// "AddReportCategory": "Id", "IdParent", "DisplayName", "IdInsertAfter",
// "OID". A report category below a parent the screening data holds.
class CqIcAddReportCategory : public CqInterviewCommand {
public:
    void Execute() override;
};

// "OutputToReportCategory": "Id". Files the answer's result item under
// that category.
class CqIcOutputToReportCategory : public CqInterviewCommand {
public:
    void Execute() override;
};

// "SetBranchingVersion": "Version", taken when above 0.
class CqIcSetBranchingVersion : public CqInterviewCommand {
public:
    void Execute() override;
};
