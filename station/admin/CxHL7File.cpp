/*
 * Splits a registration file's text into messages and keeps them in file order. Read and direct
 * callers both go through Parse. FindMessages and RemoveMessage work on the held list, and ToText
 * writes that list back out. Parsed messages are appended to any already held, and each carries
 * the path and its position within that parse.
 */
#include "station/admin/CxHL7File.h"

#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"

namespace {

bool StartsWithMSH(const std::string& segment)
{
    return segment.size() >= 4 && vexa::EqualsNoCase(segment.substr(0, 4), "MSH|");
}

}  // namespace

bool CxHL7File::Read(const std::string& path)
{
    m_strFilePath = path;
    std::string bytes;
    try {
        bytes = vexa::ReadFileBytes(path);
    } catch (const CFileException&) {
        return false;  // unreadable (an I/O error, a folder in its place)
    }
    return Parse(path, bytes);
}

bool CxHL7File::Parse(const std::string& path, const std::string& bytes)
{
    m_strFilePath = path;
    std::string text = bytes;
    // Repeated until no CR LF remains, so that only CR separates the segments the tokenizer cuts
    // below.
    while (vexa::Replace(text, "\r\n", "\r") > 0) {
    }
    // Messages are gathered apart and appended only at the end, so a text whose first segment
    // fails the MSH check leaves the held list unchanged.
    std::vector<CxHL7Message> messages;
    CxHL7Message current;
    current.SetFilePath(path);
    bool bFirst = true;
    for (const std::string& segment : vexa::Tokenize(text, "\r")) {
        const bool bMSH = StartsWithMSH(segment);
        if (bFirst && !bMSH)
            return false;
        bFirst = false;
        if (bMSH && !current.IsEmpty()) {
            // The index counts from 0 within this parse alone, so the third message of a file gets
            // 2 even when messages from another file are already held.
            current.SetIndex(static_cast<int32_t>(messages.size()));
            messages.push_back(std::move(current));
            current = CxHL7Message();
            current.SetFilePath(path);
        }
        current.AddSegment(segment);
    }
    if (!current.IsEmpty()) {
        current.SetIndex(static_cast<int32_t>(messages.size()));
        messages.push_back(std::move(current));
    }
    m_arrMessages.insert(m_arrMessages.end(), messages.begin(), messages.end());
    return true;
}

bool CxHL7File::FindMessages(const std::string& lastName, const COleDateTime& dob, std::vector<CxHL7Message>& out) const
{
    out.clear();
    for (const CxHL7Message& message : m_arrMessages)
        if (message.Matches(lastName, dob))
            out.push_back(message);
    return !out.empty();
}

bool CxHL7File::RemoveMessage(const CxHL7Message& message)
{
    for (auto it = m_arrMessages.begin(); it != m_arrMessages.end(); ++it)
        if (it->GetSegments() == message.GetSegments()) {
            m_arrMessages.erase(it);
            return true;
        }
    return false;
}

std::string CxHL7File::ToText() const
{
    std::string text;
    for (const CxHL7Message& message : m_arrMessages)
        text += message.ToText() + "\r\r";
    return text;
}
