// The XHTML pass of the style-sheet report types: the configured style
// sheet goes into the page's style element, and the ids of the blocks of
// the history of present illness get the number of their complaint so that
// every id of the page is unique.
#include <tinyxml2.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/ModulePath.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"

namespace {

std::string HtmlPostAttribute(const tinyxml2::XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Every id inside the element gets the suffix (the blocks of one complaint
// repeat the ids of another's).
void HtmlPostNumberInnerIds(tinyxml2::XMLElement& element, const std::string& suffix)
{
    for (tinyxml2::XMLElement* p = element.FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (const char* id = p->Attribute("id"))
            p->SetAttribute("id", (std::string(id) + suffix).c_str());
        HtmlPostNumberInnerIds(*p, suffix);
    }
}

// Any id still taken by an earlier element gets the next free number, so
// that the page's ids are unique whatever the template repeats.
void HtmlPostMakeIdsUnique(tinyxml2::XMLElement& element, std::set<std::string>& seen)
{
    for (tinyxml2::XMLElement* p = element.FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (const char* id = p->Attribute("id")) {
            std::string unique = id;
            for (int n = 2; !seen.insert(unique).second; ++n)
                unique = std::string(id) + "_" + vexa::FormatInt(n);
            if (unique != id)
                p->SetAttribute("id", unique.c_str());
        }
        HtmlPostMakeIdsUnique(*p, seen);
    }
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
    if (pStyle == nullptr)
        return;
    // The rules are the style's CDATA section.
    tinyxml2::XMLText* pRules = nullptr;
    for (tinyxml2::XMLNode* p = pStyle->FirstChild(); p != nullptr && pRules == nullptr; p = p->NextSibling())
        if (tinyxml2::XMLText* pText = p->ToText(); pText != nullptr && pText->CData())
            pRules = pText;
    if (pRules == nullptr)
        return;
    // The added rules must not end the section or the element they go in
    // ("<" as its CSS escape); they end with an open comment closed after
    // the section.
    std::string added = ReadStylesheetFile(fileName) + text;
    added = vexa::ReplaceAll(vexa::ReplaceAll(added, "]]>", "]] >"), "<", "\\3C ");
    std::string rules = pRules->Value() == nullptr ? std::string() : std::string(pRules->Value());
    const size_t close = rules.rfind("/*");
    if (close == std::string::npos)
        rules += added;
    else
        rules.insert(close, added);
    pRules->SetValue(rules.c_str());
}

void CqReportHtmlPost::PostProcessHtml(std::string& text) const
{
    tinyxml2::XMLDocument document;
    // A page that does not parse stays as it was: re-printing a partial
    // tree would lose the rest of the report.
    if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS)
        return;
    tinyxml2::XMLElement* pHtml = document.FirstChildElement();
    if (pHtml != nullptr) {
        tinyxml2::XMLElement* pHead = pHtml->FirstChildElement();
        EmbedStylesheet(pHead, m_ctx.Template().GetValue(VEXA_PARAM_HTMLCSS_STYLESHEET_FILENAME),
                        m_ctx.Template().GetValue(VEXA_PARAM_HTMLCSS_STYLESHEET));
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
            bool bHpiBlock = false;
            if (cls == "CVL_HPISymptomModifierHeading") {
                id = vexa::ReplaceAll(id, "CVL_", "CVL_HPI");
                modifierId = id;
                p->SetAttribute("id", (id + "_" + number).c_str());
                bHpiBlock = true;
            }
            if (id == "CVL_HPIComplaint_PositiveParagraph" || id == "CVL_HPIComplaint_NegativeParagraph") {
                p->SetAttribute("id", (id + "_" + number).c_str());
                bHpiBlock = true;
            }
            if (id == "CVL_HPI_SymptomModifier_PositiveParagraph" ||
                id == "CVL_HPI_SymptomModifier_NegativeParagraph") {
                p->SetAttribute("id",
                                vexa::ReplaceAll(id + "_" + number, "CVL_HPI_SymptomModifier", modifierId).c_str());
                bHpiBlock = true;
            }
            if (bHpiBlock)
                HtmlPostNumberInnerIds(*p, "_" + number);
        }
        std::set<std::string> seen;
        HtmlPostMakeIdsUnique(*pHtml, seen);
    }
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    text = vexa::ReplaceAll(std::string(printer.CStr()), "&apos;", "&#39;");
}
