#pragma once
// The class library's object stream, byte for byte: little-endian values,
// counts with a 32-bit escape, 8- and 16-bit strings with escalating length
// prefixes, and object references sharing one index table (classes and
// objects alike, from 1 on) across the whole archive.
//
// Ownership when loading: the archive owns an object it creates only while
// that object's Serialize runs; if Serialize throws, the archive deletes it
// and the archive is unusable for further object reads. Once ReadObject
// returns a new object, the caller owns it. A back-reference returns the
// same pointer again (LastReadWasBackReference() is then true) and gives
// no ownership. The archive never looks into an object after returning it.
// It records every object it creates (GetCreatedObjects), so a
// back-reference to one deleted meanwhile fails instead of handing out
// freed memory, and so a failed load can be freed whole.
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CFile.h"
#include "platform/CLoadedObjects.h"
#include "platform/CObject.h"
#include "platform/CSegmentedArray.h"
#include "platform/Exceptions.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // Object reference tags.
    static constexpr uint16_t wNullTag = 0x0000;
    static constexpr uint16_t wNewClassTag = 0xFFFF;
    static constexpr uint16_t wClassTag = 0x8000;
    static constexpr uint16_t wBigObjectTag = 0x7FFF;  // a 32-bit index follows
    static constexpr uint32_t dwBigClassTag = 0x80000000u;
    static constexpr uint32_t nMaxMapCount = 0x3FFFFFFEu;
    // Deeper object nesting on load is refused, so hostile data cannot
    // exhaust the stack.
    static constexpr int nMaxLoadDepth = 1024;
    static constexpr size_t nBufferSize = 4096;

    // The file must outlive the archive; the archive never closes it.
    CArchive(CFile* pFile, Mode mode);
    // Flushes a storing archive, swallowing errors: call Close() to see them.
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_pFile; }

    CArchive& operator<<(int8_t v) { return StoreValue(v); }
    CArchive& operator<<(uint8_t v) { return StoreValue(v); }
    CArchive& operator<<(int16_t v) { return StoreValue(v); }
    CArchive& operator<<(uint16_t v) { return StoreValue(v); }
    CArchive& operator<<(int32_t v) { return StoreValue(v); }
    CArchive& operator<<(uint32_t v) { return StoreValue(v); }
    CArchive& operator<<(int64_t v) { return StoreValue(v); }
    CArchive& operator<<(uint64_t v) { return StoreValue(v); }
    CArchive& operator<<(float v) { return StoreValue(std::bit_cast<uint32_t>(v)); }
    CArchive& operator<<(double v) { return StoreValue(std::bit_cast<uint64_t>(v)); }
    CArchive& operator>>(int8_t& v) { return LoadValue(v); }
    CArchive& operator>>(uint8_t& v) { return LoadValue(v); }
    CArchive& operator>>(int16_t& v) { return LoadValue(v); }
    CArchive& operator>>(uint16_t& v) { return LoadValue(v); }
    CArchive& operator>>(int32_t& v) { return LoadValue(v); }
    CArchive& operator>>(uint32_t& v) { return LoadValue(v); }
    CArchive& operator>>(int64_t& v) { return LoadValue(v); }
    CArchive& operator>>(uint64_t& v) { return LoadValue(v); }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);

    // Persisted booleans are explicit 32-bit words 0/1.
    CArchive& operator<<(bool) = delete;
    CArchive& operator>>(bool&) = delete;

    // 8-bit string with its length prefix (the bytes as they are).
    CArchive& operator<<(const std::string& s);
    CArchive& operator<<(const char* psz);
    // Reads either form; a 16-bit string is converted to UTF-8 (unpaired
    // surrogates become U+FFFD).
    CArchive& operator>>(std::string& s);
    // 16-bit string: 0xFF, 0xFFFE marker, then the length prefix and the
    // UTF-16LE code units.
    CArchive& operator<<(const std::u16string& s);
    // Reads either form; an 8-bit string is taken as UTF-8 (invalid
    // sequences become U+FFFD).
    CArchive& operator>>(std::u16string& s);

    // 16-bit when below 0xFFFF, else 0xFFFF and 32 bits. ReadCount refuses
    // (endOfFile) a count larger than the bytes left, as every element
    // takes at least one byte.
    void WriteCount(uint32_t n);
    uint32_t ReadCount();

    void Write(const void* p, size_t n);
    // Throws CArchiveException(endOfFile) when fewer than n bytes are left.
    void Read(void* p, size_t n);

    // Object references. ReadObject with a class refuses (badClass) a
    // stored object of any class not derived from it.
    void WriteObject(const CObject* p);
    CObject* ReadObject(const CRuntimeClass* pClassRequested);

    template <class T>
    requires std::derived_from<T, CObject> CArchive& operator<<(const T* p)
    {
        WriteObject(p);
        return *this;
    }

    template <class T>
    requires std::derived_from<T, CObject> CArchive& operator>>(T*& p)
    {
        CObject* pOb = ReadObject(T::GetThisClass());
        T* pT = CastLastObject<T>(pOb);
        if (pOb != nullptr && pT == nullptr) {
            if (!m_bLastBackReference)
                delete pOb;
            ThrowArchive(CArchiveException::badClass);
        }
        p = pT;
        return *this;
    }

    bool LastReadWasBackReference() const { return m_bLastBackReference; }

    // A cache hint ahead of a run of object references: starts reading the
    // load records of the back-references next in the buffer (at most
    // nMax; a new object, a class or the buffer's end stops it). Reading
    // an archive's objects back out of creation order misses the cache on
    // nearly every record otherwise.
    void PrefetchBackReferences(size_t nMax) const;

    // Who owns each object while loading. An owning collection claims
    // every object it takes, new or named again by back-reference; a claim
    // on an object another collection has claimed fails with badIndex (two
    // owners would delete it twice). Objects no collection claimed (read by
    // a list that only refers to them, or held by another object) may be
    // taken over by a later owner. Acts on the object the last ReadObject
    // returned; nothing after a null reference.
    void ClaimLastObject();
    // Reads inside a container whose elements are never its own (the value
    // arrays of a map that deletes the arrays only): claims made meanwhile
    // take nothing.
    class NotOwningScope {
    public:
        explicit NotOwningScope(CArchive& ar) : m_ar(ar) { ++m_ar.m_nNotOwningDepth; }
        ~NotOwningScope() { --m_ar.m_nNotOwningDepth; }
        NotOwningScope(const NotOwningScope&) = delete;
        NotOwningScope& operator=(const NotOwningScope&) = delete;

    private:
        CArchive& m_ar;
    };

    // Whether a claim made now takes the object (no NotOwningScope open).
    bool ClaimsTakeEffect() const { return m_nNotOwningDepth == 0; }

    // The stored schema of the object whose Serialize is running (while
    // loading); 0xFFFFFFFF outside any object.
    uint32_t GetObjectSchema();
    void SetObjectSchema(uint32_t nSchema);

    // Writes out buffered bytes (storing); a loading archive drops its
    // read-ahead and puts the file position back where reading stands.
    void Flush();
    // Flush and detach from the file; later use throws.
    void Close();
    // Unread bytes when the file knows its length, else UINT64_MAX.
    uint64_t BytesRemaining() const;
    // Throws CArchiveException(endOfFile) unless at least n bytes are left
    // (when known); for readers about to allocate for a stored size.
    void EnsureAvailable(uint64_t n) const;

    // Number of index entries (classes and objects) so far, plus one.
    uint32_t GetMapCount() const { return m_nMapCount; }

    // Loading: the record of the objects created; keep it past the archive
    // to free a failed load (CLoadedObjects::FreeAll).
    const std::shared_ptr<CLoadedObjects>& GetCreatedObjects() const { return m_pCreated; }

    [[noreturn]] void ThrowArchive(int cause) const;

private:
    // Values go through the buffer directly while it has room or bytes;
    // Write and Read do the rest, with every check.
    template <class T>
    CArchive& StoreValue(T v)
    {
        using U = std::make_unsigned_t<T>;
        const U u = static_cast<U>(v);
        uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<uint8_t>(u >> (8 * i));
        if (m_nBufPos + sizeof(T) <= m_nStoreLimit) {
            std::memcpy(m_buffer.data() + m_nBufPos, bytes, sizeof(T));
            m_nBufPos += sizeof(T);
        } else {
            Write(bytes, sizeof(T));
        }
        return *this;
    }
    template <class T>
    CArchive& LoadValue(T& v)
    {
        using U = std::make_unsigned_t<T>;
        uint8_t bytes[sizeof(T)];
        if (m_nBufPos + sizeof(T) <= m_nBufEnd) {
            std::memcpy(bytes, m_buffer.data() + m_nBufPos, sizeof(T));
            m_nBufPos += sizeof(T);
        } else {
            Read(bytes, sizeof(T));
        }
        U u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<U>(u | static_cast<U>(static_cast<U>(bytes[i]) << (8 * i)));
        v = static_cast<T>(u);
        return *this;
    }
    // Every object ReadObject hands out was made by its class record's
    // CreateObject (a back-reference too), so its C++ type follows from that
    // record: once one object of a record has passed the dynamic_cast to T,
    // later ones of the same record take a plain cast. A few records per T
    // are remembered, per thread (class records are static objects, so a
    // remembered address never comes back for another class).
    template <class T>
    T* CastLastObject(CObject* pOb) const
    {
        if (pOb == nullptr)
            return nullptr;
        struct Known {
            const CRuntimeClass* aClass[4] = {};
            unsigned nNext = 0;
        };
        static thread_local Known known;
        const CRuntimeClass* pClass = m_pLastClass;
        for (const CRuntimeClass* p : known.aClass)
            if (p == pClass)
                return static_cast<T*>(pOb);
        T* pT = dynamic_cast<T*>(pOb);
        if (pT != nullptr && pClass != nullptr) {
            known.aClass[known.nNext] = pClass;
            known.nNext = (known.nNext + 1) % 4;
        }
        return pT;
    }
    void CheckStoring() const;
    void CheckLoading() const;
    void FillBuffer();
    void FlushBuffer();
    void WriteClass(const CRuntimeClass* pClass);
    // Reads a tag: the class of a new object (schema set), or nullptr with
    // *pObTag the index of an existing object.
    const CRuntimeClass* ReadClass(const CRuntimeClass* pClassRequested, uint32_t* pSchema, uint32_t* pObTag);
    void CheckCount() const;
    // Reads a string length prefix; *pbWide tells a 16-bit string.
    uint64_t ReadStringLength(bool* pbWide);
    void WriteStringLength(uint64_t n, bool bWide);
    void ReadBytesChecked(std::string& out, uint64_t n);

    CFile* m_pFile;
    Mode m_mode;
    bool m_bClosed = false;
    bool m_bBroken = false;  // an object read failed midway
    bool m_bLastBackReference = false;
    int m_nLoadDepth = 0;
    uint32_t m_nObjectSchema = 0xFFFFFFFFu;
    uint32_t m_nMapCount = 1;

    // Loading: bytes left in the file behind the buffer, once known.
    mutable bool m_bRemainingKnown = false;
    mutable uint64_t m_nFileRemaining = UINT64_MAX;

    std::vector<uint8_t> m_buffer;
    size_t m_nBufPos = 0;  // next byte to read / write
    // Loading: end of the valid bytes; 0 while storing and once closed.
    size_t m_nBufEnd = 0;
    // Storing: the buffer's size while open; 0 while loading and once closed.
    size_t m_nStoreLimit = 0;

    // Storing: object or class pointer -> index.
    std::unordered_map<const void*, uint32_t> m_storeMap;
    // Loading: index -> entry; an entry is a class or an object whose
    // class is kept beside it, so back-references never touch the object.
    struct LoadEntry {
        const CRuntimeClass* pClass = nullptr;
        CObject* pObject = nullptr;  // nullptr for a class entry
        uint32_t nSchema = 0;        // class entry: the stored schema
        bool bClass = false;
        bool bDead = false;   // object deleted after a failed read
        bool bOwned = false;  // object entry: claimed by an owner (see ClaimLastObject)
        size_t nPlace = 0;    // object entry: its place in m_pCreated
    };
    CSegmentedArray<LoadEntry> m_loadArray;
    size_t m_nLastObjectIndex = 0;                // entry of the object ReadObject returned last; 0: none
    const CRuntimeClass* m_pLastClass = nullptr;  // class record of that object
    int m_nNotOwningDepth = 0;                    // open NotOwningScopes
    std::shared_ptr<CLoadedObjects> m_pCreated;
};
