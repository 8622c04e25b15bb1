/*
 * Splits a complaint-lookup request from an attached settings part and keeps the culture name
 * found there. A JSON object from the first '{' on is tried first. A "?" query part is read only
 * when no culture name is held after that, so both forms can feed one object across calls.
 */
#include "interview/CqQuestionnaireSettings.h"

#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonValue.h"
#include "services/CqUtility.h"
#include "platform/StringUtil.h"

IMPLEMENT_DYNCREATE(CqQuestionnaireSettings, CObject)

CqQuestionnaireSettings& CqQuestionnaireSettings::operator=(const CqQuestionnaireSettings& other)
{
    if (this != &other)
        m_strCultureName = other.m_strCultureName;
    return *this;
}

CqQuestionnaireSettings::~CqQuestionnaireSettings() = default;

std::string CqQuestionnaireSettings::ParseRequest(const std::string& request)
{
    std::string result = request;
    // Everything before the first brace, trimmed, becomes the request; the JSON is parsed from the
    // brace to the end.
    const size_t brace = request.find('{');
    if (brace != std::string::npos) {
        result = vexa::Trim(std::string_view(request).substr(0, brace));
        // A settings part the reader refuses only means no culture name.
        try {
            CqJsonDocument document;
            CqJsonParser parser;
            parser.Parse(request.substr(brace), &document);
            if (const CqJsonObject* pRoot = document.GetRoot()) {
                if (const CqJsonObject* pSettings = pRoot->GetObject("Settings")) {
                    const std::string culture = pSettings->GetString("CultureName");
                    if (!culture.empty())
                        m_strCultureName = culture;
                }
            }
        } catch (...) {
        }
    }
    // A culture name held from an earlier call also lands here, so a request without a brace then
    // comes back whole and any "?" part is left in it.
    if (!m_strCultureName.empty())
        return result;

    const size_t question = request.find('?');
    if (question == std::string::npos)
        return request;
    CqUtility::StringMap pairs;
    CqUtility::ParseKeyValuePairs(std::string_view(request).substr(question + 1), pairs, ';');
    auto found = pairs.find("culturename");
    if (found != pairs.end() && !found->second.empty())
        m_strCultureName = found->second;
    // For "headache ?culturename=..." the request returned is "headache": the text before the
    // first '?', trimmed.
    return vexa::Trim(std::string_view(request).substr(0, question));
}
