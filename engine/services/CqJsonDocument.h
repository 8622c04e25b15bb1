#pragma once
// A JSON document: its root is always an object (except after DetachRoot).
#include <memory>
#include <string>

#include "platform/CObject.h"
#include "services/CqJsonValue.h"

class CqJsonDocument : public CObject {
    DECLARE_SERIAL(CqJsonDocument)
public:
    CqJsonDocument();
    CqJsonDocument(const CqJsonDocument&) = delete;
    ~CqJsonDocument() override;
    void Serialize(CArchive& ar) override;
    // The root becomes a copy of the other document's root.
    virtual CqJsonDocument& operator=(const CqJsonDocument& other);

    CqJsonObject* GetRoot() const { return m_pRoot.get(); }
    // Takes ownership of the object.
    void SetRoot(CqJsonObject* pRoot);
    // The caller owns the returned root; the document has none until Clear.
    CqJsonObject* DetachRoot();
    void Clear();
    std::string ToString() const;

private:
    std::unique_ptr<CqJsonObject> m_pRoot;
};
