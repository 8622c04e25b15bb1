// The health-search box at the end of an HTML report: a form that posts a
// search phrase to an outside health-information service, and a button
// that looks up the text the reader has selected in the report.
//
// Nothing is sent by the report itself: the box is written only when the
// report asks for it and a service host is configured, the form posts only
// when the reader clicks Search, and a selection is looked up only when
// the reader clicks the look-up button (never on a mere mouse-up). The
// markup is well-formed XML, so it also serves the XHTML report types.
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "report/CqReportKeys.h"
#include "services/CqVexaConfig.h"

namespace {

constexpr const char* kSearchHostKey = "HealthSearchHost";

// The host as an origin: "https://" in front of a bare host name; a host
// holding characters that could leave an HTML attribute or a script string
// is refused.
std::string SearchFormOrigin(std::string host)
{
    host = vexa::Trim(host);
    if (host.empty())
        return {};
    for (char ch : host)
        if (ch == '"' || ch == '\'' || ch == '<' || ch == '>' || ch == '\\' || ch == '&' ||
            static_cast<unsigned char>(ch) <= ' ')
            return {};
    if (host.find("://") == std::string::npos)
        host = "https://" + host;
    if (host.compare(0, 8, "https://") != 0 && host.compare(0, 7, "http://") != 0)
        return {};
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}

}  // namespace

std::string CqReportSearchForm::GetHtmlSearchFormHost()
{
    const CqVexaConfig config = CqVexaConfig::GetConfig();
    const CqVexaConfig::StringMap& general = config.GetGeneral();
    const auto it = general.find(kSearchHostKey);
    return it == general.end() ? std::string() : SearchFormOrigin(it->second);
}

std::string CqReportSearchForm::GetHtmlSearchForm(const std::string& origin) const
{
    if (origin.empty())
        return {};
    const std::string profession =
        vexa::EqualsNoCase(m_ctx.Template().GetValue("VEXA_PARAM_TERMINOLOGY"), "HVPATIENT") ? "1" : "2";
    const std::string portal = origin + "/IMOHealthSearchPortal.asp";
    const std::string dialog = origin + "/IMOHealthSearchDialog.asp";
    std::string b;
    b += "<hr />";
    b += "<form method=\"post\" action=\"" + portal + "\">";
    b += "<input type=\"hidden\" name=\"IMO_ID\" value=\"VNL1\" />";
    b += "<input type=\"hidden\" name=\"SITE_ID\" value=\"1\" />";
    b += "<input type=\"hidden\" name=\"USER_ID\" value=\"1\" />";
    b += "<input type=\"hidden\" name=\"CUSTOMIZE\" value=\"FALSE\" />";
    b += "<input type=\"hidden\" name=\"PROFESSION\" value=\"" + profession + "\" />";
    b += "<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
         "<td width=\"100%\" align=\"center\">";
    b += "<font color=\"#0000FF\" face=\"Arial\" size=\"4\"><b>Corvalis Health Search<br />";
    b += "<input type=\"text\" name=\"SEARCHSTRING\" size=\"30\" />";
    b += "<input type=\"submit\" value=\"Search\" />";
    b += " <input type=\"button\" name=\"LOOKUP\" value=\"Look up selection\" onclick=\"display()\" />";
    b += "</b></font><br />";
    b += "<font color=\"#000000\">";
    b += "Our Health Search enables you to search the Internet for trusted ";
    b += "information about a disease/problem, procedure/test, or medication. You can simply select ";
    b += "the text you are interested searching for in the document above, or enter the text in the ";
    b += "search box.";
    b += "<br />";
    b += "Enter only the name of the topic you are interested in (e.g., ADDISON'S DISEASE) and click Search.";
    b += "</font>";
    b += "</td></tr></table></form>";
    b += "<hr />";
    b += "<script>\n<!--\n";
    b += "var msgWindow;\n";
    b += "function LTrim(s) { return s.replace(/^[ \\t\\n\\r]+/, ''); }\n";
    b += "function RTrim(s) { return s.replace(/[ \\t\\n\\r]+$/, ''); }\n";
    b += "function Trim(s) { return RTrim(LTrim(s.toLowerCase())); }\n";
    b += "function popup(phrase) {\n";
    b += "  msgWindow = window.open('" + dialog + "?IMO_ID=VNL1&SITE_ID=1&USER_ID=1&PROFESSION=" + profession +
         "&SearchString=' + escape(phrase), 'IMOHealthSearchDialog', "
         "'height=180,width=620,scrollbars=no,status=no,directories=no,location=no,menubar=no,toolbar=no,"
         "resizable=yes,customize=false');\n";
    b += "}\n";
    b += "function display() {\n";
    b += "  if (!window.getSelection) {\n";
    b += "    alert(\"Sorry, Phrase Lookup is not possible with your browser. Please upgrade to Netscape's or "
         "Microsoft's latest browser.\");\n";
    b += "    return;\n";
    b += "  }\n";
    b += "  var phrase = Trim(String(window.getSelection()));\n";
    b += "  if (phrase.length > 100) {\n";
    b += "    alert(\"You have selected a large amount of text. Normally, selection is used to highlight a word or "
         "phrase for searching.\");\n";
    b += "  } else if (phrase.length > 0) {\n";
    b += "    popup(phrase);\n";
    b += "  }\n";
    b += "}\n";
    b += "// -->\n</script\n>";
    return b;
}

void CqReportSearchForm::ProcessHtmlSearchFormTags(std::string& text) const
{
    const bool bOn = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_HTML_SEARCH_FORM");
    std::string block;
    if (bOn)
        block = GetHtmlSearchForm(GetHtmlSearchFormHost());
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_HTML_SEARCH_FORM}=", [&](const std::string& option) -> std::string {
        return bOn && vexa::EqualsNoCase(option, "ALL") ? block : std::string();
    });
}
