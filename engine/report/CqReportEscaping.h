#pragma once
// The tag language of the template and the escaping of data values: data
// values are escaped for the output type, and the tag brackets in them are
// neutralised until the report is finished, so no value is ever expanded
// as a tag or cut out as one.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/CxLanguage.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "report/CqReportItem.h"

class CqReportContext;

class CqReportEscaping {
public:
    explicit CqReportEscaping(const CqReportContext& ctx) : m_ctx(ctx) {}

    // Position of the first prefix in the text or -1; the whole tag and the
    // option are empty when no "%>" follows.
    static int32_t FindDataTag(const std::string& text, std::string_view prefix, std::string& wholeTag,
                               std::string& option);
    // Cuts out every remaining "<%{" ... "%>"; an opener without "%>" stays.
    static std::string RemoveUnresolvedTags(const std::string& text);
    // The data value written for the output type: escaped, with its tag
    // brackets neutralised until the report is finished.
    std::string EscapeData(std::string_view value) const;
    // Escapes a knowledge-base text in which the two characters backslash
    // and n mark a line break (VEXA_FMT_NEWLINE); inside the typed ranges
    // they are the patient's two characters.
    std::string EscapeDataWithNewlines(std::string_view value, const CqFilledValues& typed = {}) const;
    // A localized sentence built around data values: the sentence is built
    // with the markers of DataMarker(0), DataMarker(1), ... in place of the
    // values, escaped as a whole, and the escaped values are put in.
    std::string EscapeSentence(const std::string& sentence, const std::vector<std::string>& values) const;
    static std::string DataMarker(int index);
    // Restores the tag brackets of data values in a finished text.
    static std::string RestoreDataBrackets(std::string text);
    // The processors' common loop: every tag of the prefix is replaced by
    // what replacementFor gives for its option; the search goes on after
    // the inserted text. Ends at a tag without "%>", which stays.
    void ReplaceDataTags(std::string& text, std::string_view prefix,
                         const std::function<std::string(const std::string&)>& replacementFor) const;

private:
    const CqReportContext& m_ctx;
};
