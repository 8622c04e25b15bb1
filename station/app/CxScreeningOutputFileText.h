#pragma once
// The station's own plain-text report of a screening: identification,
// complaints, the history of present illness, the past, family and social
// history, the review of systems, the other categories and the scales. It
// reads the screening file's own data and asks the engine only for the
// titles and parents of question categories.
#include <cstdint>
#include <string>
#include <vector>

#include "station/app/CxScreeningOutputFile.h"

class CxTree;
class CxVexaSession;

class CxScreeningOutputFileText : public CxScreeningOutputFile {
    DECLARE_SERIAL(CxScreeningOutputFileText)
public:
    // Engine category ids the sections are built on.
    static constexpr int32_t kHistoryCategory = 7;
    static constexpr int32_t kFamilyHistoryCategory = 9;
    static constexpr int32_t kOrganSystemCategory = 1;
    static constexpr int32_t kOtherCategory = 5;

    CxScreeningOutputFileText() = default;
    std::string GetFileExt() const override { return ".wri"; }
    std::string GetSubfolder() const override { return "Reviewed"; }
    bool Read(CxCVLError& err) override;
    // Writes the report to the path; true also when the file cannot be made.
    bool Write(CxCVLError& err) override;
    void Serialize(CArchive& ar) override;

    // The report's text with "\n" line ends (the file stores CR LF).
    std::string BuildReport();

    // Doctor terminology, unless the preview formatting asks for the
    // patient's.
    std::string GetResultItemText(const CxResultItem& item) const;
    bool IncludesPositiveScaleResponses() const;
    bool IncludesNegativeScaleResponses() const;
    std::string BuildResponseList(const std::vector<CxResultItem>& items, bool bPositives, bool bNegatives,
                                  const CxComplaint* pInclude, const CxComplaint* pExclude) const;
    bool BuildSectionTree(int32_t idRoot, CxTree& tree, CxCVLError& err) const;
    static bool IsWithinCategory(CxVexaSession& session, const CxQCategory& ancestor, const CxQCategory& category,
                                 bool& bWithin, CxCVLError& err);

protected:
    // Writes text with every "\n" stored as CR LF; false when the file
    // cannot be made.
    bool WriteTextFile(const std::string& text, CxCVLError& err) const;

private:
    void AppendHistory(std::string& out);
    void AppendSection(std::string& out, int32_t idRoot, const char* failure);
};
