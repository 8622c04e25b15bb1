#pragma once
// A Visio XML drawing used as a form template: page and shape extraction,
// shape insertion and the filling of query shapes. A query shape carries a
// property whose name holds VEXAQUERY and whose Value is the query list,
// and one holding VEXAOUTPUT with the output list (CqScreeningDataQuery);
// the output replaces the text of the shape's Text element, XML-escaped.
// A true "CircleIfTrue" query draws the shape's outline instead (a solid
// line pattern).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formservices/CqVisioXMLFile.h"
#include "platform/CObject.h"

class CArchive;
class CqPosition;
class CqScreeningData;
class CqScreeningDataQuery;

class CqVisioXMLForm : public CObject {
    DECLARE_SERIAL(CqVisioXMLForm)
public:
    static constexpr uint32_t kVersion = 1;

    CqVisioXMLForm() = default;
    CqVisioXMLForm(const CqVisioXMLForm& other) : CObject(), m_file(other.m_file) {}
    virtual CqVisioXMLForm& operator=(const CqVisioXMLForm& other);

    void Load(const std::string& path) { m_file.Load(path); }
    void AppendFile(const std::string& path) { m_file.AppendFile(path); }
    void Append(const CqVisioXMLForm& other) { m_file.Append(other); }
    std::string GetXml() const { return m_file.GetXml(); }
    void SetXml(const std::string& xml) { m_file.SetXml(xml); }
    void Clear() { m_file.Clear(); }
    CqVisioXMLFile& File() { return m_file; }
    const CqVisioXMLFile& File() const { return m_file; }

    static int32_t GetElementText(const std::string& xml, const std::string& tag, std::string& text)
    {
        return CqVisioXMLFile::GetElementText(xml, tag, text);
    }
    // The whole page / shape element holding the marker; empty when none.
    std::string GetPageXml(const std::string& marker) const { return m_file.GetEnclosingElement(marker, "Page "); }
    std::string GetShapeXml(const std::string& marker) const { return m_file.GetEnclosingElement(marker, "Shape "); }
    // Before the first </Pages>, then pages renumbered.
    void AppendPage(const std::string& page);
    // Into the shape list of the last page.
    void AppendShape(const std::string& shape);
    void SetShapeId(std::string& shape, int32_t id) const;
    // Before the shape's first </Text>; the text goes in as given.
    void InsertIntoText(std::string& shape, const std::string& text) const;
    // Written in the classic locale with six decimals.
    void SetPinY(std::string& shape, float y);

    // Fills every query shape from the screening.
    void ApplyQueries(const CqScreeningData& data);
    // The same over items already built (CqScreeningDataQuery::BuildItems).
    void ApplyQueriesOnItems(const std::vector<std::vector<std::pair<std::string, std::string>>>& items);
    bool FindNextQuery(CqPosition& position, CqScreeningDataQuery& query) const;
    // Writes the output of the executed query into the shape found last and
    // moves the position's end by the change in length.
    void WriteQueryOutput(CqPosition& position, const CqScreeningDataQuery& query);

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    CqVisioXMLFile m_file;
};
