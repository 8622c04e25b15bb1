// The XHTML pass of the style-sheet report types: the configured style
// sheet goes into the page's style element, and the ids of the blocks of
// the history of present illness get the number of their complaint so that
// every id of the page is unique.
#include <tinyxml2.h>

#include <fstream>
#include <sstream>

#include "platform/ModulePath.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"

namespace {

std::string HtmlPostAttribute(const tinyxml2::XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

bool CqReportHtmlPost::IsStylesheetNameAccepted(const std::string& name)
{
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (char ch : name)
        if (ch == '/' || ch == '\\' || ch == ':' || static_cast<unsigned char>(ch) < ' ')
            return false;
    return true;
}

std::string CqReportHtmlPost::ReadStylesheetFile(const std::string& name)
{
    // Only a plain file name of the css folder beside the engine: a name
    // that could reach another folder is refused.
    if (!IsStylesheetNameAccepted(name))
        return {};
    const std::filesystem::path path = vexa::GetModuleFolder() / "css" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CqReportHtmlPost::EmbedStylesheet(tinyxml2::XMLElement* pHead, const std::string& fileName,
                                       const std::string& text) const
{
    if (pHead == nullptr || (fileName.empty() && text.empty()))
        return;
    tinyxml2::XMLElement* pStyle = pHead->FirstChildElement("style");
    if (pStyle == nullptr || pStyle->FirstChild() == nullptr)
        return;
    tinyxml2::XMLNode* pContent = pStyle->FirstChild();
    const char* old = pContent->Value();
    // The added rules must not end the comment or the element they go in
    // ("<" as its CSS escape).
    std::string added = ReadStylesheetFile(fileName) + text;
    added = vexa::ReplaceAll(vexa::ReplaceAll(added, "--", "- -"), "<", "\\3C ");
    pContent->SetValue((std::string(old == nullptr ? "" : old) + added).c_str());
}

void CqReportHtmlPost::PostProcessHtml()
{
    tinyxml2::XMLDocument document;
    // A page that does not parse stays as it was: re-printing a partial
    // tree would lose the rest of the report.
    if (document.Parse(m_report.m_strReport.c_str(), m_report.m_strReport.size()) != tinyxml2::XML_SUCCESS)
        return;
    tinyxml2::XMLElement* pHtml = document.FirstChildElement();
    if (pHtml != nullptr) {
        tinyxml2::XMLElement* pHead = pHtml->FirstChildElement();
        EmbedStylesheet(pHead, m_report.m_strStylesheetFileName, m_report.m_strStylesheet);
        tinyxml2::XMLElement* pBody = pHead == nullptr ? nullptr : pHead->NextSiblingElement();
        int complaint = 0;
        std::string modifierId;
        for (tinyxml2::XMLElement* p = pBody == nullptr ? nullptr : pBody->FirstChildElement(); p != nullptr;
             p = p->NextSiblingElement()) {
            const std::string cls = HtmlPostAttribute(*p, "class");
            std::string id = HtmlPostAttribute(*p, "id");
            const std::string number = vexa::FormatInt(complaint);
            if (id == "CVL_HPIComplaint") {
                ++complaint;
                p->SetAttribute("id", (id + "_" + vexa::FormatInt(complaint)).c_str());
                modifierId.clear();
                continue;
            }
            if (cls == "CVL_HPISymptomModifierHeading") {
                id = vexa::ReplaceAll(id, "CVL_", "CVL_HPI");
                modifierId = id;
                p->SetAttribute("id", (id + "_" + number).c_str());
            }
            if (id == "CVL_HPIComplaint_PositiveParagraph" || id == "CVL_HPIComplaint_NegativeParagraph")
                p->SetAttribute("id", (id + "_" + number).c_str());
            if (id == "CVL_HPI_SymptomModifier_PositiveParagraph" || id == "CVL_HPI_SymptomModifier_NegativeParagraph")
                p->SetAttribute("id",
                                vexa::ReplaceAll(id + "_" + number, "CVL_HPI_SymptomModifier", modifierId).c_str());
        }
    }
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    m_report.m_strReport = vexa::ReplaceAll(std::string(printer.CStr()), "&apos;", "&#39;");
}
