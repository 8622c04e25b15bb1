/*
 * Owns the root object of a JSON tree: a new document and Clear both give an empty object, SetRoot
 * and DetachRoot pass ownership in and out, and ToString writes the tree.
 */
#include "services/CqJsonDocument.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqJsonDocument, CObject, 1)

CqJsonDocument::CqJsonDocument() : m_pRoot(std::make_unique<CqJsonObject>()) {}

CqJsonDocument::~CqJsonDocument() = default;

void CqJsonDocument::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t{1};
    } else {
        uint32_t ignored = 0;
        ar >> ignored;
    }
}

CqJsonDocument& CqJsonDocument::operator=(const CqJsonDocument& other)
{
    if (this == &other)
        return *this;
    if (other.m_pRoot == nullptr) {
        m_pRoot.reset();
    } else {
        // The copy is finished before the old root is released.
        auto copy = std::make_unique<CqJsonObject>();
        *copy = *other.m_pRoot;
        m_pRoot = std::move(copy);
    }
    return *this;
}

void CqJsonDocument::SetRoot(CqJsonObject* pRoot)
{
    // Resetting to the same pointer would delete the object just handed in, so that case does
    // nothing.
    if (pRoot == m_pRoot.get())
        return;
    m_pRoot.reset(pRoot);
}

CqJsonObject* CqJsonDocument::DetachRoot()
{
    return m_pRoot.release();
}

void CqJsonDocument::Clear()
{
    m_pRoot = std::make_unique<CqJsonObject>();
}

std::string CqJsonDocument::ToString() const
{
    return m_pRoot ? m_pRoot->ToString() : "{}";
}
