#pragma once
// One registration file read into its messages. Segments end with CR (CR LF
// and blank lines count as one CR; a bare LF stays inside its segment); the
// first segment must begin "MSH|" (either case) and every such segment
// starts a message. Written back as each message's segments joined by CR,
// followed by two CRs.
#include <string>
#include <vector>

#include "station/admin/CxHL7Message.h"

class CxHL7File {
public:
    // False when the file cannot be read or is no registration file; an
    // empty file reads successfully with no message.
    bool Read(const std::string& path);
    // The same from bytes already read; path is what the messages carry.
    bool Parse(const std::string& path, const std::string& bytes);
    bool FindMessages(const std::string& lastName, const COleDateTime& dob, std::vector<CxHL7Message>& out) const;
    void AddMessage(const CxHL7Message& message) { m_arrMessages.push_back(message); }
    // Removes the first message whose segments are those of the given one
    // (never by position: the file may have changed since it was read).
    bool RemoveMessage(const CxHL7Message& message);
    const std::vector<CxHL7Message>& GetMessages() const { return m_arrMessages; }
    const std::string& GetFilePath() const { return m_strFilePath; }
    void SetFilePath(const std::string& path) { m_strFilePath = path; }
    // The file's text in the written format.
    std::string ToText() const;

private:
    std::string m_strFilePath;
    std::vector<CxHL7Message> m_arrMessages;
};
