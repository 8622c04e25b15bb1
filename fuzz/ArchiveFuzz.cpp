// Feeds arbitrary bytes to the archive reader. Any outcome other than a
// value or a CArchiveException (a crash, a sanitizer report, a leak, a
// huge allocation) is a fault.
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two references that may be shared or cyclic, a text and a counted list.
class CFuzzNode : public CObject {
    // With IMPLEMENT_SERIAL below, this gives the class a run-time descriptor that ReadObject can
    // use to create it from a stored class name.
    DECLARE_SERIAL(CFuzzNode)
public:
    // Only children this node created are deleted. A back-reference points at an object that an
    // earlier read already owns, so deleting it here would free it twice.
    ~CFuzzNode() override
    {
        if (m_bOwnsA)
            delete m_pA;
        if (m_bOwnsB)
            delete m_pB;
    }
    // Storing returns at once. A load reads, in fixed order, a string, an object of any class, an
    // object that must be a CFuzzNode, then a count and that many bytes.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            return;
        ar >> m_strName;
        m_pA = ar.ReadObject(nullptr);
        // Ownership is settled right after each read because LastReadWasBackReference describes
        // only the most recent ReadObject.
        m_bOwnsA = m_pA != nullptr && !ar.LastReadWasBackReference();
        m_pB = ar.ReadObject(RUNTIME_CLASS(CFuzzNode));
        m_bOwnsB = m_pB != nullptr && !ar.LastReadWasBackReference();
        // Nothing is reserved from the count; the vector grows only as bytes are actually read.
        uint32_t n = ar.ReadCount();
        for (uint32_t i = 0; i < n; ++i) {
            uint8_t v = 0;
            ar >> v;
            m_values.push_back(v);
        }
    }
    std::string m_strName;
    CObject* m_pA = nullptr;
    CObject* m_pB = nullptr;
    bool m_bOwnsA = false;
    bool m_bOwnsB = false;
    std::vector<uint8_t> m_values;
};
IMPLEMENT_SERIAL(CFuzzNode, CObject, 1)

// Versionable: what it reads depends on the stored schema.
class CFuzzVersioned : public CObject {
    DECLARE_SERIAL(CFuzzVersioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            return;
        // Each schema level adds one field. Schema 2 reads m_n and m_wide but no byte block, and
        // schema 0 reads nothing.
        uint32_t nSchema = ar.GetObjectSchema();
        if (nSchema >= 1)
            ar >> m_n;
        if (nSchema >= 2)
            ar >> m_wide;
        if (nSchema >= 3) {
            uint32_t nBytes = 0;
            ar >> nBytes;
            // EnsureAvailable comes before resize, so any check it makes on nBytes happens before
            // memory is taken for it.
            ar.EnsureAvailable(nBytes);
            m_bytes.resize(nBytes);
            ar.Read(m_bytes.data(), nBytes);
        }
    }
    int32_t m_n = 0;
    std::u16string m_wide;
    std::vector<uint8_t> m_bytes;
};
// VERSIONABLE_SCHEMA lets objects stored under older schemas load, with GetObjectSchema giving the
// stored number.
IMPLEMENT_SERIAL(CFuzzVersioned, CObject, 3 | VERSIONABLE_SCHEMA)

bool RegisterFuzzClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CFuzzNode));
    CRuntimeClass::Register(RUNTIME_CLASS(CFuzzVersioned));
    // The return value lets the call initialize a static.
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The function-local static runs registration once, on the first input, before any archive
    // needs the descriptors.
    static const bool bRegistered = RegisterFuzzClasses();
    (void)bRegistered;

    CMemFile file(std::vector<uint8_t>(data, data + size));
    CArchive ar(&file, CArchive::load);
    // Holds every new top-level object; a back-reference's target is already owned here or by a
    // node, so each object has one owner.
    std::vector<std::unique_ptr<CObject>> owned;
    try {
        while (ar.BytesRemaining() > 0) {
            uint8_t op = 0;
            ar >> op;
            // The low residue picks the step: 0 reads any object, 1 a CFuzzNode, 2 a narrow
            // string, 3 a UTF-16 string, 4 a count. For example, op 7 gives 2.
            switch (op % 5) {
            case 0:
            case 1: {
                CObject* p = ar.ReadObject(op % 5 == 0 ? nullptr : RUNTIME_CLASS(CFuzzNode));
                if (p != nullptr && !ar.LastReadWasBackReference())
                    owned.emplace_back(p);
                break;
            }
            case 2: {
                std::string s;
                ar >> s;
                break;
            }
            case 3: {
                std::u16string s;
                ar >> s;
                break;
            }
            default:
                ar.ReadCount();
                break;
            }
        }
    } catch (const CArchiveException&) {
        // the expected way for bad input to end
    }
    // Leaving the scope destroys owned, which deletes each top-level object and, through the
    // destructors, its owned children, including objects read before an exception.
    return 0;
}
