/*
 * Edits a Visio XML drawing held as one string in m_file by finding markers in the text and
 * splicing strings in by offset. Pages go in before the closing </Pages>, and shapes go in before
 * the last </Shapes> ahead of it. The small helpers rewrite a shape string the caller holds before
 * it is appended. Query filling walks the drawing with one CqPosition: FindNextQuery reads the
 * next VEXAQUERY/VEXAOUTPUT pair and marks its shape's range, the query runs over prebuilt items,
 * and WriteQueryOutput rewrites that shape and moves the range's end so the next search starts
 * behind it.
 */
#include "formservices/CqVisioXMLForm.h"

#include <algorithm>

#include "common/TextEscape.h"
#include "formservices/CqFormsFolder.h"
#include "formservices/CqScreeningDataQuery.h"
#include "platform/StringUtil.h"
#include "services/CqPosition.h"

// Schema number 1 here matches kVersion.
IMPLEMENT_SERIAL(CqVisioXMLForm, CObject, 1)

CqVisioXMLForm& CqVisioXMLForm::operator=(const CqVisioXMLForm& other)
{
    // Only the drawing is copied; the CObject base is left as it is.
    if (this != &other)
        m_file = other.m_file;
    return *this;
}

void CqVisioXMLForm::AppendPage(const std::string& page)
{
    // A negative offset means the marker is absent, and a drawing without a page list is left
    // unchanged.
    const int32_t at = m_file.Find("</Pages>", 0);
    if (at < 0)
        return;
    // A zero-length replacement at the marker's offset inserts the page just before </Pages>.
    m_file.ReplaceRange(nullptr, at, 0, page);
    m_file.RenumberPages();
}

void CqVisioXMLForm::AppendShape(const std::string& shape)
{
    const int32_t pagesEnd = m_file.Find("</Pages>", 0);
    // Searching backward from </Pages> finds the last </Shapes> before it, which is the shape list
    // of the final page; with no </Pages> the search is skipped and at stays -1.
    const int32_t at = pagesEnd < 0 ? -1 : CqVisioXMLFile::ReverseFindNoCase(m_file.GetXmlRef(), "</Shapes>", pagesEnd);
    if (at < 0)
        return;
    m_file.ReplaceRange(nullptr, at, 0, shape);
}

void CqVisioXMLForm::SetShapeId(std::string& shape, int32_t id) const
{
    // Only the first <Shape element in the string gets the ID; a string without one is left as it
    // is.
    const size_t at = shape.find("<Shape ");
    if (at != std::string::npos)
        CqVisioXMLFile::SetAttribute(shape, static_cast<int32_t>(at), "ID", vexa::Format("%d", id));
}

void CqVisioXMLForm::InsertIntoText(std::string& shape, const std::string& text) const
{
    const size_t at = shape.find("</Text>");
    if (at != std::string::npos)
        shape.insert(at, text);
}

void CqVisioXMLForm::SetPinY(std::string& shape, float y)
{
    // "%3f" keeps the default precision, so y = 2.5 is written as "2.500000".
    m_file.SetElementText(&shape, "PinY", 0, vexa::Format("%3f", static_cast<double>(y)));
}

void CqVisioXMLForm::ApplyQueries(const CqScreeningData& data)
{
    // Items are built once only when the drawing holds a query at all.
    if (m_file.Find("VEXAQUERY", 0) >= 0)
        ApplyQueriesOnItems(CqScreeningDataQuery::BuildItems(data));
}

void CqVisioXMLForm::ApplyQueriesOnItems(const std::vector<CqScreeningDataQuery::Item>& items)
{
    CqScreeningDataQuery query;
    CqPosition position;
    // Each pass handles one query shape; the position carries the search point from one shape to
    // the next, and the loop ends when no complete pair is left.
    while (FindNextQuery(position, query)) {
        query.ExecuteOnItems(items);
        WriteQueryOutput(position, query);
    }
}

bool CqVisioXMLForm::FindNextQuery(CqPosition& position, CqScreeningDataQuery& query) const
{
    const int32_t start = position.GetEnd();
    std::string queryText;
    std::string outputText;
    const int32_t end = m_file.FindElementText(nullptr, "Prop", "VEXAQUERY", "Value", start, queryText);
    m_file.FindElementText(nullptr, "Prop", "VEXAOUTPUT", "Value", start, outputText);
    // Both values are read from the same start; if either is missing, the walk ends there.
    if (queryText.empty() || outputText.empty())
        return false;
    // The shape's end lies behind the keyword, so every query advances the
    // search even in a drawing whose property closes before its keyword.
    const int32_t keyword = m_file.Find("VEXAQUERY", start);
    const int32_t shapeEnd = m_file.Find("</Shape>", std::max(end, keyword));
    if (shapeEnd < 0)
        return false;
    // The two lists are wrapped in the bracketed syntax the query reads; for example, query a and
    // output b give [VEXA|VEXAQUERY(a)|VEXAOUTPUT(b)].
    query.SetQuery("[VEXA|VEXAQUERY(" + queryText + ")|VEXAOUTPUT(" + outputText + ")]");
    // The range runs from the query property's end to the shape's closing tag, the span
    // WriteQueryOutput edits.
    position.SetStart(end);
    position.SetEnd(shapeEnd);
    return true;
}

void CqVisioXMLForm::WriteQueryOutput(CqPosition& position, const CqScreeningDataQuery& query)
{
    // The edit goes into a copy stored back once, so offsets found in m_file stay valid during it;
    // change records how far the text grew or shrank.
    std::string xml = m_file.GetXml();
    int32_t change = 0;
    int32_t at = -1;
    if (query.IsCircleIfTrue()) {
        // The shape's outline is drawn solid: its own line pattern when it
        // has one inside the range, else a Line section before </Shape>.
        const int32_t pattern = m_file.Find("<LinePattern", position.GetStart());
        // A LinePattern found beyond the range belongs to a later shape and is not touched.
        if (pattern >= 0 && pattern < position.GetEnd()) {
            at = pattern;
            change = m_file.SetElementText(&xml, "LinePattern", pattern, "1");
        } else {
            at = position.GetEnd();
            const std::string line = "<Line><LinePattern>1</LinePattern></Line>";
            // Inserted at the shape's end offset, just before </Shape>; the growth is the string's
            // 41 characters.
            xml.insert(static_cast<size_t>(at), line);
            change = static_cast<int32_t>(line.size());
        }
    } else {
        at = m_file.Find("</Text>", position.GetStart());
        // The output is HTML-escaped before it replaces the content of the first Text element
        // after the query property.
        change =
            m_file.SetElementText(&xml, "Text", position.GetStart(), vexa::EscapeHtml(query.GetOutputText(), true));
    }
    m_file.SetXml(xml);
    // The next search starts behind this shape, wherever the edit moved it.
    if (at >= 0 && at <= position.GetEnd())
        position.SetEnd(position.GetEnd() + change);
}

void CqVisioXMLForm::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
