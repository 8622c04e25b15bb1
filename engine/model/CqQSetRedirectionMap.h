#pragma once
// Runs question set B where the interview asks for question set A, for the
// encounters of one customer context. Keys are built from the source id and
// the upper-cased namespace parts, so a redirection made for a namespace also
// serves every deeper namespace beginning with the same parts.
#include <cstdint>
#include <string>

#include "platform/CMap.h"
#include "platform/CObject.h"
#include "model/CqQSetNamespace.h"

class CqQSetRedirectionMap : public CObject {
    DECLARE_SERIAL(CqQSetRedirectionMap)
public:
    static constexpr uint32_t kVersion = 1;

    using KeyMap = CMap<std::string, const std::string&, int32_t, int32_t>;
    using IdSet = CMap<int32_t, int32_t, int32_t, int32_t>;

    CqQSetRedirectionMap();
    CqQSetRedirectionMap(const CqQSetRedirectionMap& other);
    ~CqQSetRedirectionMap() override;
    virtual CqQSetRedirectionMap& operator=(const CqQSetRedirectionMap& other);

    void Clear();
    void Copy(const CqQSetRedirectionMap& other);

    // "[id]" and then, for each of the seven parts, the separator and the
    // part upper-cased; parts from nParts + 1 on count as empty. Empty when
    // the namespace has no parts at all.
    std::string GetKey(int32_t idQSet, const CqQSetNamespace& ns, int nParts) const;

    // The first redirection of a key stays; a namespace without parts adds
    // nothing.
    void AddRedirection(int32_t idSource, const CqQSetNamespace& ns, int32_t idTarget);

    // The longest matching namespace prefix wins. *pidResult gets the target,
    // or the source id when nothing fits (then FALSE). FALSE and nothing
    // written when pidResult is null.
    bool Redirect(int32_t idSource, const CqQSetNamespace& ns, int32_t* pidResult) const;

    int GetCount() const { return m_mapKeyToQSetId.GetCount(); }

    // Unknown stored versions and counts beyond the data fail with
    // CArchiveException; a failed read leaves the map as it was.
    void Serialize(CArchive& ar) override;

private:
    KeyMap m_mapKeyToQSetId;
    IdSet m_mapRedirectedQSetIds;
    std::string m_strSeparator;
};
