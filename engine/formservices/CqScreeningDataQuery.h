#pragma once
// A query embedded in a form template, run over one finished screening.
//
//   [VEXA|VEXAQUERY(Category="Sub" & Other="*")|VEXAOUTPUT(Directive="x" & Param="y")]
//
// Only the VEXAQUERY(...) and VEXAOUTPUT(...) parts count (keywords in any
// case, each running to its balancing ")"). A part is a list of
// name="value" pieces split at every "&". Query rows are conditions on the
// screening's items (HV-code categories with their subcategories, the
// answer's "Response", then the screening items "ScreeningStartDate",
// "PatientFullName", "PatientGender", ...); "*" matches any value. An item
// matches when it meets every condition. Output directives: "TextIfTrue",
// "Value", "ListItem" + "Index", "List" + "Sep", "CircleIfTrue".
//
// Every Execute starts from empty tables, so a text without a query or an
// output part gives an empty output and never the previous text's data.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formservices/CqRTFForm.h"
#include "formservices/CqStringTable.h"
#include "platform/CObject.h"

class CArchive;
class CqScreeningData;

class CqScreeningDataQuery : public CObject, public CqRTFFieldQuery {
    DECLARE_SERIAL(CqScreeningDataQuery)
public:
    static constexpr uint32_t kVersion = 1;
    // Applied to values taken from the screening (not to the template's own
    // texts); a writer whose format needs escaping sets it.
    using ValueEscaper = std::function<std::string(std::string_view)>;

    CqScreeningDataQuery() = default;
    CqScreeningDataQuery(const CqScreeningDataQuery& other) : CObject(), CqRTFFieldQuery() { Copy(other); }
    virtual CqScreeningDataQuery& operator=(const CqScreeningDataQuery& other);

    void Clear();
    void Copy(const CqScreeningDataQuery& other);
    void SetValueEscaper(ValueEscaper escaper) { m_escaper = std::move(escaper); }

    void SetQuery(const std::string& text) override { m_strQuery = text; }
    const std::string& GetQuery() const { return m_strQuery; }
    void Execute(const CqScreeningData& data) override;
    // The same over items already built (BuildItems).
    void ExecuteOnItems(const std::vector<std::vector<std::pair<std::string, std::string>>>& items);
    std::string GetOutputText() const override;
    bool IsCircleIfTrue() const override;
    bool IsQueryTrue() const;
    // The value the k-th matching item has under the condition; empty when
    // there is no such condition or match (also for k below 0).
    std::string GetMatchValue(const std::string& name, int32_t k) const;
    std::string GetMatchList(const std::string& name, const std::string& separator, std::set<std::string>& seen) const;

    // The "KEYWORD(...)" part, or empty when absent.
    static std::string GetPart(const std::string& text, std::string_view keyword);
    std::string GetQueryPart() const { return GetPart(m_strQuery, "VEXAQUERY"); }
    std::string GetOutputPart() const { return GetPart(m_strQuery, "VEXAOUTPUT"); }
    // Rows of name and quoted value.
    static void ParseList(const std::string& part, CqStringTable& table);

    const CqStringTable& GetQueryTable() const { return m_queryTable; }
    const CqStringTable& GetOutputTable() const { return m_outputTable; }

    // An item of the screening: (name, value) pairs in order.
    using Item = std::vector<std::pair<std::string, std::string>>;
    static std::vector<Item> BuildItems(const CqScreeningData& data);

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    std::string EscapeValue(const std::string& value) const;

    std::string m_strQuery;
    CqStringTable m_outputTable;
    CqStringTable m_queryTable;
    ValueEscaper m_escaper;
};
