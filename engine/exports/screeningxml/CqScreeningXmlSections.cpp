/*
 * Turns the flat list of sections into nested XML. PruneSections removes sections without
 * narratives from the deepest level up, so emptied parents go too. WriteSectionTree writes each
 * section's element with its heading, its RTF narrative from the map keyed by tag, its narratives
 * and its codes. It closes elements through a stack of open indices as the levels fall, and
 * GetMedicalCodesElement joins the three code groups that GetCodeGroupElement builds.
 */
#include "exports/screeningxml/CqScreeningXmlSections.h"

#include <cstddef>

#include "exports/screeningxml/CqReportXML.h"
#include "exports/CqXmlText.h"
#include "platform/StringUtil.h"
#include "services/CxTrace.h"

namespace {

// The per-complaint sections of the history of present illness.
constexpr std::string_view kComplaintPrefix = "Complaint:";
// Deeper levels than this are never pruned.
constexpr int32_t kDeepestPrunedLevel = 20;

struct SectionName {
    std::string element;   // as written
    std::string compared;  // the tag, or "Complaint"
    std::string category;  // the complaint's short name, or empty
};

// "Complaint:Headache", with the prefix in any case, gives compared "Complaint" and category
// "Headache", so every complaint section is written under one element name. Other tags are
// compared as they stand, and a tag of exactly "Complaint:" gets an empty category and so no
// Category attribute.
SectionName NameOf(const std::string& tag)
{
    SectionName name;
    name.compared = tag;
    if (tag.size() >= kComplaintPrefix.size() &&
        vexa::EqualsNoCase(std::string_view(tag).substr(0, kComplaintPrefix.size()), kComplaintPrefix)) {
        name.category = tag.substr(kComplaintPrefix.size());
        name.compared = "Complaint";
    }
    bool bChanged = false;
    // A trace is written only when the name had to change; the returned element name is used
    // either way.
    name.element = CqXmlText::ToElementName(name.compared, bChanged);
    if (bChanged)
        WriteTrace("CqReportXML - section name \"%s\" written as \"%s\"\n", name.compared.c_str(),
                   name.element.c_str());
    return name;
}

// The first numbered-complaint placeholder of a heading takes the number.
bool NumberHeading(std::string& heading, int32_t n)
{
    // The search runs in an uppercased copy so "#%d." matches too, and only the first placeholder
    // is numbered.
    const size_t p = vexa::MakeUpper(heading).find("#%D.");
    if (p == std::string::npos)
        return false;
    // This replaces the two characters after "#": with n 2, "Complaint #%d. Headache" becomes
    // "Complaint #2. Headache".
    heading.replace(p + 1, 2, vexa::FormatInt(n));
    return true;
}

}  // namespace

// Levels 20 down to 1 are visited in turn, each scanned backward so that erasing index j leaves
// the indices still to visit in place. A parent whose children were all empty is already childless
// when its level comes. For example, levels 0,1,2,2 with no narratives lose both level-2 sections,
// then the level-1 one, then the level-0 one at the end.
void CqScreeningXmlSections::PruneSections(std::vector<CqXmlSection>& sections)
{
    for (int32_t level = kDeepestPrunedLevel; level >= 1; --level)
        for (size_t j = sections.size(); j-- > 0;) {
            const CqXmlSection& s = sections[j];
            if (s.nLevel != level || s.HasNarrative())
                continue;
            // Only the section right after is checked; a deeper one means this section still has a
            // child.
            if (j + 1 < sections.size() && s.nLevel < sections[j + 1].nLevel)
                continue;
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(j));
        }
    // A first section of level 0 is removed even when it has narratives.
    if (!sections.empty() && sections.front().nLevel == 0)
        sections.erase(sections.begin());
}

std::string CqScreeningXmlSections::WriteSectionTree(const std::vector<CqXmlSection>& sections, bool bPerComplaint,
                                                     const std::string& hpiShortName,
                                                     const std::map<std::string, std::string>& rtfNarratives)
{
    std::string out;
    // This counts numbered headings across the whole tree, so complaint placeholders are numbered
    // 1, 2, 3 in document order.
    int32_t n = 1;
    std::vector<size_t> open;
    // Names are kept by index so that a closing tag repeats the exact element name of its opening
    // tag.
    std::vector<SectionName> names;
    names.reserve(sections.size());
    for (size_t i = 0; i < sections.size(); ++i) {
        const CqXmlSection& s = sections[i];
        names.push_back(NameOf(s.tag));
        const SectionName& name = names.back();
        std::string heading = s.heading;
        if (NumberHeading(heading, n))
            ++n;
        out += "\n<" + name.element + " Level=\"" + vexa::FormatInt(s.nLevel) + "\"";
        // SectionPerComplaint takes precedence over Category.
        if (bPerComplaint && vexa::EqualsNoCase(name.compared, hpiShortName))
            out += " SectionPerComplaint=\"1\"";
        else if (!name.category.empty())
            out += " Category=\"" + CqXmlText::Escape(name.category) + "\"";
        out += ">\n";
        out += CqReportXML::MakeElement("Heading", heading);
        // The lookup uses the raw tag with exact case.
        auto rtf = rtfNarratives.find(s.tag);
        if (rtf != rtfNarratives.end())
            out += rtf->second;
        // Codes are written only inside a section that has narratives.
        if (s.HasNarrative()) {
            out += "<Narratives>\n" + CqReportXML::MakeElement("Positive_Narrative", s.positive, true) +
                   CqReportXML::MakeElement("Negative_Denied_Narrative", s.denied, true) +
                   CqReportXML::MakeElement("Negative_Reported_Narrative", s.reported, true) + "</Narratives>\n";
            out += GetMedicalCodesElement(s);
        }
        open.push_back(i);
        int32_t cur = s.nLevel;
        // After the last section the next level counts as 0, which closes every element still
        // open.
        const int32_t next = i + 1 < sections.size() ? sections[i + 1].nLevel : 0;
        // The section just opened closes unless the next one is deeper, and ancestors close while
        // their level is at least the next one. For levels 1,2,2,1, the first 2 closes; the second
        // 2 closes along with the first 1; the last 1 closes at the end.
        while (cur >= next && !open.empty()) {
            const size_t t = open.back();
            open.pop_back();
            out += "</" + names[t].element + ">\n";
            if (!open.empty())
                cur = sections[open.back()].nLevel;
        }
    }
    return out;
}

std::string CqScreeningXmlSections::GetCodeGroupElement(const std::string& groupName, const std::string& entryName,
                                                        const std::vector<CqXmlCodeEntry>& entries)
{
    std::string body;
    for (const CqXmlCodeEntry& e : entries) {
        std::string text;
        if (e.nHVId != -1)
            text += "<HV_Code>\n<ID>" + vexa::FormatInt(e.nHVId) + "</ID>\n" +
                    CqReportXML::MakeElement("Narrative", e.narrative) +
                    CqReportXML::MakeElement("Doctor_Narrative", e.doctorText) +
                    CqReportXML::MakeElement("Patient_Narrative", e.patientText) +
                    CqReportXML::MakeElement("Abbr_Doctor_Narrative", e.abbrDoctorText) + "</HV_Code>\n";
        if (e.nMedcinId != 0)
            text += "<Medcin_Code>\n<ID>" + vexa::FormatInt(e.nMedcinId) + "</ID>\n</Medcin_Code>\n";
        // The escaped values are checked, so an id or type that escapes to nothing counts as
        // missing. A MediNotes id of 1 is never written.
        if (e.mediNotes.nId != 1 && !CqReportXML::EscapeText(e.mediNotes.objectId).empty() &&
            !CqReportXML::EscapeText(e.mediNotes.objectType).empty())
            text += CqReportXML::MakeMediNotesElement(e.mediNotes);
        // An entry with no HV, Medcin or MediNotes part is dropped.
        if (!text.empty())
            body += "<" + entryName + ">\n" + text + "</" + entryName + ">\n";
    }
    if (body.empty())
        return {};
    return "\n\n<" + groupName + ">\n" + body + "</" + groupName + ">\n";
}

std::string CqScreeningXmlSections::GetMedicalCodesElement(const CqXmlSection& section)
{
    const std::string groups =
        GetCodeGroupElement("Positive_Codes", "Positive_Code", section.positiveCodes) +
        GetCodeGroupElement("Negative_Denied_Codes", "Negative_Denied_Code", section.deniedCodes) +
        GetCodeGroupElement("Negative_Reported_Codes", "Negative_Reported_Code", section.reportedCodes);
    if (groups.empty())
        return {};
    return "\n<Medical_Codes>" + groups + "\n</Medical_Codes>\n\n";
}
