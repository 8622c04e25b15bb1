/*
 * Turns text into a CqJsonValue tree without ever failing. NextToken walks m_strText from
 * m_nPosition and skips characters it does not know; ParseValue builds values from those tokens
 * and recurses for arrays and objects. Parse resets the document and the parser state, runs
 * ParseValue once from position 0, and keeps the result only if it is an object. The position is
 * the only state the two steps share. Moving it to the end of the text makes every later NextToken
 * return an empty token, which is how the depth limit closes all open containers.
 */
#include "services/CqJsonParser.h"

#include <algorithm>
#include <climits>

#include "platform/ArchiveWords.h"
#include "platform/CArchive.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonValue.h"

IMPLEMENT_SERIAL(CqJsonToken, CObject, 1)
IMPLEMENT_SERIAL(CqJsonParser, CObject, 1)

namespace {

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Leading decimal digits of the text, saturating at the 32-bit limits.
int32_t ReadDecimal(const std::string& text, size_t first, size_t last, bool negative)
{
    int64_t value = 0;
    // A negative value may reach one more than INT32_MAX: "-2147483648" gives INT32_MIN, while
    // "99999999999" stops at INT32_MAX.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    // Stops at the first non-digit, so "12.5" reads as 12 and "1e3" as 1.
    for (size_t i = first; i < last && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping before the next multiply keeps value within int64.
        if (value > limit) {
            value = limit;
            break;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

// ---- CqJsonToken -------------------------------------------------------

CqJsonToken::CqJsonToken(const CqJsonToken& other)
    : CObject(), m_nType(other.m_nType), m_bValue(other.m_bValue), m_nValue(other.m_nValue), m_strText(other.m_strText)
{
}

void CqJsonToken::Serialize(CArchive& ar)
{
    vexa::SerializeVersionWord(ar);
}

CqJsonToken& CqJsonToken::operator=(const CqJsonToken& other)
{
    if (this != &other) {
        m_nType = other.m_nType;
        m_bValue = other.m_bValue;
        m_nValue = other.m_nValue;
        m_strText = other.m_strText;
    }
    return *this;
}

// ---- CqJsonParser ------------------------------------------------------

CqJsonParser::CqJsonParser(const CqJsonParser& other)
    : CObject(), m_strText(other.m_strText), m_pDocument(other.m_pDocument), m_nPosition(other.m_nPosition)
{
}

void CqJsonParser::Serialize(CArchive& ar)
{
    vexa::SerializeVersionWord(ar);
}

CqJsonParser& CqJsonParser::operator=(const CqJsonParser& other)
{
    if (this != &other) {
        m_strText = other.m_strText;
        // Both parsers then point at the same document, and neither owns it.
        m_pDocument = other.m_pDocument;
        m_nPosition = other.m_nPosition;
    }
    return *this;
}

void CqJsonParser::Reset()
{
    m_strText.clear();
    // -1 makes NextToken return an empty token at once.
    m_nPosition = -1;
}

void CqJsonParser::Parse(const std::string& text, CqJsonDocument* pDocument)
{
    if (pDocument == nullptr)
        return;
    // The old contents are dropped even when the text yields nothing; "[1]" or "" each leave an
    // empty root.
    pDocument->Clear();
    m_pDocument = pDocument;
    // Positions are 32-bit; a text beyond that reads as empty.
    if (text.size() > static_cast<size_t>(INT32_MAX)) {
        Reset();
        return;
    }
    m_strText = text;
    m_nPosition = 0;
    CqJsonToken current;
    CqJsonValue* pValue = ParseValue(current, 0);
    // Only an object becomes the root; any other value read first is deleted.
    if (pValue != nullptr && pValue->IsObject()) {
        pDocument->SetRoot(static_cast<CqJsonObject*>(pValue));
    } else {
        delete pValue;
    }
}

CqJsonToken CqJsonParser::NextToken()
{
    CqJsonToken token;
    const size_t size = m_strText.size();
    // Loops until a token is made, so white space and any unknown character are skipped one at a
    // time.
    while (m_nPosition >= 0 && static_cast<size_t>(m_nPosition) < size && token.IsNone()) {
        const size_t pos = static_cast<size_t>(m_nPosition);
        const char ch = m_strText[pos];
        switch (ch) {
        case '"': {
            // A quote preceded by a backslash that is itself escaped does end
            // the string, so escapes are skipped in pairs.
            size_t end = pos + 1;
            while (end < size && m_strText[end] != '"') {
                end += m_strText[end] == '\\' ? 2 : 1;
            }
            // An escape as the last character steps two past the end; clamping keeps substr within
            // the text.
            if (end > size)
                end = size;
            token.SetType(CqJsonToken::kString);
            token.SetText(m_strText.substr(pos + 1, end - pos - 1));
            m_nPosition = static_cast<int32_t>(end < size ? end + 1 : size);
            break;
        }
        case ',':
            token.SetType(CqJsonToken::kComma);
            ++m_nPosition;
            break;
        case ':':
            token.SetType(CqJsonToken::kColon);
            ++m_nPosition;
            break;
        case '[':
            token.SetType(CqJsonToken::kArrayBegin);
            ++m_nPosition;
            break;
        case ']':
            token.SetType(CqJsonToken::kArrayEnd);
            ++m_nPosition;
            break;
        case '{':
            token.SetType(CqJsonToken::kObjectBegin);
            ++m_nPosition;
            break;
        case '}':
            token.SetType(CqJsonToken::kObjectEnd);
            ++m_nPosition;
            break;
        case 't':
        case 'T':
        case 'f':
        case 'F':
            token.SetType(CqJsonToken::kBool);
            token.SetBool(ch == 't' || ch == 'T');
            // Only the first letter is checked and four characters are skipped, so in "false" the
            // final e is left over and skipped next as an unknown character.
            m_nPosition = static_cast<int32_t>(std::min(pos + 4, size));
            break;
        case 'n':
            token.SetType(CqJsonToken::kNull);
            m_nPosition = static_cast<int32_t>(std::min(pos + 4, size));
            break;
        default: {
            // A minus counts only when a digit follows it; otherwise it is skipped like any
            // unknown character.
            const bool negative = ch == '-' && pos + 1 < size && IsDigit(m_strText[pos + 1]);
            if (!IsDigit(ch) && !negative) {
                ++m_nPosition;
                break;
            }
            size_t end = pos;
            // The whole run up to a separator is consumed, so a fraction or exponent is dropped
            // with it rather than read as a second token.
            while (end < size && m_strText[end] != ',' && m_strText[end] != '}' && m_strText[end] != ']') {
                ++end;
            }
            size_t first = negative ? pos + 1 : pos;
            token.SetType(CqJsonToken::kNumber);
            token.SetInt(ReadDecimal(m_strText, first, end, negative));
            m_nPosition = static_cast<int32_t>(end);
            break;
        }
        }
    }
    return token;
}

CqJsonValue* CqJsonParser::ParseValue(CqJsonToken& current, int depth)
{
    current = NextToken();
    switch (current.GetType()) {
    case CqJsonToken::kArrayBegin: {
        // Moving the position to the end makes every enclosing loop see an empty token and stop,
        // so outer containers keep what they already hold; a value nested too deep inside an
        // object becomes a key with a null value.
        if (depth >= kMaxDepth) {
            m_nPosition = static_cast<int32_t>(m_strText.size());
            current = CqJsonToken();
            return nullptr;
        }
        auto* pArray = new CqJsonArray();
        // After a value, the next token is taken as the separator. A bare ] returned from the
        // nested call ends the array, as in "[]".
        while (!current.IsNone() && current.GetType() != CqJsonToken::kArrayEnd) {
            CqJsonToken fresh;
            CqJsonValue* pValue = ParseValue(fresh, depth + 1);
            if (pValue != nullptr) {
                pArray->Add(pValue);
                current = NextToken();
            } else if (fresh.GetType() == CqJsonToken::kArrayEnd) {
                current = fresh;
            } else {
                current = NextToken();
            }
        }
        return pArray;
    }
    case CqJsonToken::kObjectBegin: {
        if (depth >= kMaxDepth) {
            m_nPosition = static_cast<int32_t>(m_strText.size());
            current = CqJsonToken();
            return nullptr;
        }
        auto* pObject = new CqJsonObject();
        current = NextToken();
        while (!current.IsNone() && current.GetType() != CqJsonToken::kObjectEnd) {
            if (current.GetType() == CqJsonToken::kString) {
                pObject->AddKey(current.GetText());
                // A key with no colon after it gets no value, and the token read in the colon's
                // place is dropped.
                if (NextToken().GetType() == CqJsonToken::kColon) {
                    CqJsonToken fresh;
                    pObject->AddValue(ParseValue(fresh, depth + 1));
                }
            }
            // Reads the comma after a member, or the closing brace that ends the loop.
            current = NextToken();
        }
        return pObject;
    }
    case CqJsonToken::kString:
        return new CqJsonString(current.GetText());
    case CqJsonToken::kNumber:
        return new CqJsonNumber(current.GetInt());
    case CqJsonToken::kBool:
        return new CqJsonBool(current.GetBool());
    case CqJsonToken::kNull:
        return new CqJsonNull();
    default:
        return nullptr;
    }
}
