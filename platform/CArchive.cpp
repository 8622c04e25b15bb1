/*
 * Buffered binary archive over a CFile, opened either to store or to load and checked on every raw
 * read and write. Loading keeps a count of file bytes still unread, so counts and string lengths
 * are checked against real data before anything is allocated. Counts and string lengths use
 * escalating prefixes. Classes and objects share one index sequence: the store side maps pointers
 * to indexes, and the load side keeps a load array whose index 0 is the null reference. ReadObject
 * registers each new object before its Serialize runs, so nested reads can refer back to it; after
 * a failed Serialize the archive refuses every further object read.
 */
#include "platform/CArchive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/Prefetch.h"
#include "platform/StringUtil.h"

namespace {

// Strings are read in slices so that a length the data cannot back never
// turns into one large allocation, even when the file length is unknown.
constexpr size_t kReadSlice = 64 * 1024;

}  // namespace

// A null file throws before any state is used; a load archive gets its null entry and the shared
// record of created objects here.
CArchive::CArchive(CFile* pFile, Mode mode) : m_pFile(pFile), m_mode(mode), m_buffer(nBufferSize)
{
    if (m_pFile == nullptr)
        throw CArchiveException(CArchiveException::genericException);
    if (m_mode == load) {
        m_loadArray.push_back(LoadEntry{});  // index 0: the null reference
        m_pCreated = std::make_shared<CLoadedObjects>();
    } else {
        m_nStoreLimit = m_buffer.size();
    }
}

CArchive::~CArchive()
{
    // Only an open store archive has pending bytes; errors are swallowed here, so callers who need
    // to see a failed final write must call Close().
    if (!m_bClosed && m_mode == store) {
        try {
            FlushBuffer();
        } catch (...) {
            // A destructor cannot report; Close() does.
        }
    }
}

void CArchive::ThrowArchive(int cause) const
{
    // The cause travels with the file path when a file is attached.
    throw CArchiveException(cause, m_pFile != nullptr ? m_pFile->GetFilePath() : std::string());
}

void CArchive::CheckStoring() const
{
    if (m_bClosed)
        ThrowArchive(CArchiveException::genericException);
    if (m_mode != store)
        ThrowArchive(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (m_bClosed)
        ThrowArchive(CArchiveException::genericException);
    if (m_mode != load)
        ThrowArchive(CArchiveException::writeOnly);
}

// ------------------------------------------------------------ raw bytes

void CArchive::FlushBuffer()
{
    if (m_nBufPos > 0) {
        size_t n = m_nBufPos;
        // The position is cleared before the write, so a write that throws is not repeated by a
        // later flush or by the destructor.
        m_nBufPos = 0;
        m_pFile->Write(m_buffer.data(), n);
    }
}

void CArchive::FillBuffer()
{
    // Emptied before the read, so a Read that throws leaves no stale bytes counted as available.
    m_nBufPos = 0;
    m_nBufEnd = 0;
    size_t n = m_pFile->Read(m_buffer.data(), m_buffer.size());
    m_nBufEnd = n;
    // The remaining-byte count only moves once BytesRemaining has computed it, and it is clamped
    // at zero.
    if (m_bRemainingKnown)
        m_nFileRemaining = n <= m_nFileRemaining ? m_nFileRemaining - n : 0;
}

void CArchive::Write(const void* p, size_t n)
{
    CheckStoring();
    const auto* src = static_cast<const uint8_t*>(p);
    // Fits in the free buffer space: copied and nothing reaches the file yet.
    if (n <= m_buffer.size() - m_nBufPos) {
        if (n != 0)
            std::memcpy(m_buffer.data() + m_nBufPos, src, n);
        m_nBufPos += n;
        return;
    }
    FlushBuffer();
    // The buffer was flushed first, so a request at least a buffer long goes straight to the file
    // with byte order kept.
    if (n >= m_buffer.size()) {
        m_pFile->Write(src, n);
    } else {
        std::memcpy(m_buffer.data(), src, n);
        m_nBufPos = n;
    }
}

void CArchive::Read(void* p, size_t n)
{
    CheckLoading();
    auto* dst = static_cast<uint8_t*>(p);
    while (n > 0) {
        size_t avail = m_nBufEnd - m_nBufPos;
        if (avail == 0) {
            // With the buffer drained, a request at least a buffer long reads straight into the
            // destination; a short read throws endOfFile, with the bytes already copied left in
            // place.
            if (n >= m_buffer.size()) {
                size_t got = m_pFile->Read(dst, n);
                if (m_bRemainingKnown)
                    m_nFileRemaining = got <= m_nFileRemaining ? m_nFileRemaining - got : 0;
                if (got < n)
                    ThrowArchive(CArchiveException::endOfFile);
                return;
            }
            // A refill that yields nothing means the file ended before n bytes.
            FillBuffer();
            avail = m_nBufEnd;
            if (avail == 0)
                ThrowArchive(CArchiveException::endOfFile);
        }
        size_t k = std::min(avail, n);
        std::memcpy(dst, m_buffer.data() + m_nBufPos, k);
        m_nBufPos += k;
        dst += k;
        n -= k;
    }
}

uint64_t CArchive::BytesRemaining() const
{
    if (m_mode != load || m_bClosed)
        return 0;
    // Computed once as length minus position and cached; a file that cannot report its length
    // counts as unlimited. Example: a 10000-byte file after one 4096-byte fill with 96 bytes
    // consumed gives 5904 + 4000 = 9904.
    if (!m_bRemainingKnown) {
        try {
            uint64_t len = m_pFile->GetLength();
            uint64_t pos = m_pFile->GetPosition();
            m_nFileRemaining = len > pos ? len - pos : 0;
        } catch (const CException&) {
            m_nFileRemaining = UINT64_MAX;  // a stream without a length
        }
        m_bRemainingKnown = true;
    }
    if (m_nFileRemaining == UINT64_MAX)
        return UINT64_MAX;
    return m_nFileRemaining + (m_nBufEnd - m_nBufPos);
}

void CArchive::EnsureAvailable(uint64_t n) const
{
    // With an unlimited stream this never throws, and a short read is caught later by Read.
    if (n > BytesRemaining())
        ThrowArchive(CArchiveException::endOfFile);
}

void CArchive::Flush()
{
    if (m_bClosed)
        return;
    if (m_mode == store) {
        FlushBuffer();
    } else {
        // On load, bytes buffered but not consumed are handed back by seeking the file back over
        // them, so its position matches what was read, and they are counted as remaining again.
        size_t unread = m_nBufEnd - m_nBufPos;
        m_nBufPos = m_nBufEnd = 0;
        if (unread > 0) {
            m_pFile->Seek(-static_cast<int64_t>(unread), CFile::current);
            if (m_bRemainingKnown && m_nFileRemaining != UINT64_MAX)
                m_nFileRemaining += unread;
        }
    }
}

void CArchive::Close()
{
    if (m_bClosed)
        return;
    if (m_mode == store) {
        // Marked closed first, so a throwing final write is never retried by the destructor.
        m_bClosed = true;  // even when the final write fails there is no retry
        m_nStoreLimit = 0;
        size_t n = m_nBufPos;
        m_nBufPos = 0;
        if (n > 0)
            m_pFile->Write(m_buffer.data(), n);
    } else {
        m_bClosed = true;
        // Nothing more is read, not even bytes still in the buffer.
        m_nBufPos = m_nBufEnd = 0;
    }
}

// ------------------------------------------------------------ values

CArchive& CArchive::operator>>(float& v)
{
    // The 32-bit word is reinterpreted bit for bit as a float, not converted.
    uint32_t u = 0;
    LoadValue(u);
    v = std::bit_cast<float>(u);
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    uint64_t u = 0;
    LoadValue(u);
    v = std::bit_cast<double>(u);
    return *this;
}

// ------------------------------------------------------------ counts

void CArchive::WriteCount(uint32_t n)
{
    // Example: 100 takes one word; 0xFFFF itself is the escape, so it takes 0xFFFF then the 32-bit
    // 0xFFFF; 0xFFFFFFFF takes both escapes and then a 64-bit value.
    if (n < 0xFFFF) {
        *this << static_cast<uint16_t>(n);
        return;
    }
    *this << static_cast<uint16_t>(0xFFFF);
    if (n < 0xFFFFFFFFu) {
        *this << n;
    } else {
        *this << static_cast<uint32_t>(0xFFFFFFFFu) << static_cast<uint64_t>(n);
    }
}

uint32_t CArchive::ReadCount()
{
    uint16_t w = 0;
    *this >> w;
    // Mirrors WriteCount, widening the value at each escape.
    uint64_t n = w;
    if (w == 0xFFFF) {
        uint32_t dw = 0;
        *this >> dw;
        n = dw;
        if (dw == 0xFFFFFFFFu) {
            uint64_t qw = 0;
            *this >> qw;
            n = qw;
        }
    }
    // Every counted element takes at least one byte.
    if (n > std::numeric_limits<uint32_t>::max())
        ThrowArchive(CArchiveException::endOfFile);
    // Checked before any caller allocates for the elements, so a count larger than the bytes left
    // fails here.
    EnsureAvailable(n);
    return static_cast<uint32_t>(n);
}

// ------------------------------------------------------------ strings

void CArchive::WriteStringLength(uint64_t n, bool bWide)
{
    // A wide string is marked by 0xFF then the word 0xFFFE, and its length prefix starts again
    // after the marker.
    if (bWide)
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFE);
    // Example: a narrow length of 300 is 0xFF then the word 300, three bytes in all; 0xFE still
    // fits in one byte.
    if (n < 0xFF) {
        *this << static_cast<uint8_t>(n);
        return;
    }
    *this << static_cast<uint8_t>(0xFF);
    // 0xFFFE in the word is the 16-bit marker, so an 8-bit string of that
    // length already takes the 32-bit form.
    if (n < 0xFFFE) {
        *this << static_cast<uint16_t>(n);
        return;
    }
    *this << static_cast<uint16_t>(0xFFFF);
    if (n < 0xFFFFFFFFu) {
        *this << static_cast<uint32_t>(n);
    } else {
        *this << static_cast<uint32_t>(0xFFFFFFFFu) << n;
    }
}

uint64_t CArchive::ReadStringLength(bool* pbWide)
{
    *pbWide = false;
    uint8_t b = 0;
    *this >> b;
    if (b < 0xFF)
        return b;
    uint16_t w = 0;
    *this >> w;
    // After the wide marker the length is read again from a single byte, exactly as
    // WriteStringLength writes it.
    if (w == 0xFFFE) {
        *pbWide = true;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return w;
    uint32_t dw = 0;
    *this >> dw;
    if (dw < 0xFFFFFFFFu)
        return dw;
    uint64_t qw = 0;
    *this >> qw;
    return qw;
}

void CArchive::ReadBytesChecked(std::string& out, uint64_t n)
{
    // The output is cleared first, so a failed read leaves it empty or partly filled, never with
    // old content.
    out.clear();
    EnsureAvailable(n);
    if (n > out.max_size())
        ThrowArchive(CArchiveException::endOfFile);
    while (n > 0) {
        // The string grows one slice at a time, so on a stream of unknown length a false length
        // fails at end of file after allocating little more than what really arrived.
        size_t k = static_cast<size_t>(std::min<uint64_t>(n, kReadSlice));
        size_t old = out.size();
        out.resize(old + k);
        Read(out.data() + old, k);
        n -= k;
    }
}

CArchive& CArchive::operator<<(const std::string& s)
{
    WriteStringLength(s.size(), false);
    Write(s.data(), s.size());
    return *this;
}

CArchive& CArchive::operator<<(const char* psz)
{
    // A null pointer is stored as an empty string.
    return *this << std::string(psz != nullptr ? psz : "");
}

CArchive& CArchive::operator<<(const std::u16string& s)
{
    WriteStringLength(s.size(), true);
    // Each code unit is stored as a 16-bit word; the readers assemble each unit with the low byte
    // first.
    for (char16_t c : s)
        *this << static_cast<uint16_t>(c);
    return *this;
}

CArchive& CArchive::operator>>(std::string& s)
{
    CheckLoading();
    bool bWide = false;
    uint64_t n = ReadStringLength(&bWide);
    // A narrow string already wholly in the buffer is copied straight out of it without a second
    // copy.
    if (!bWide && n <= m_nBufEnd - m_nBufPos) {
        s.assign(reinterpret_cast<const char*>(m_buffer.data() + m_nBufPos), static_cast<size_t>(n));
        m_nBufPos += static_cast<size_t>(n);
        return *this;
    }
    if (!bWide) {
        // Read into a temporary so s is left untouched when the read fails.
        std::string tmp;
        ReadBytesChecked(tmp, n);
        s = std::move(tmp);
        return *this;
    }
    // The byte count is twice the unit count; larger values would wrap.
    if (n > UINT64_MAX / 2)
        ThrowArchive(CArchiveException::endOfFile);
    std::string raw;
    ReadBytesChecked(raw, n * 2);
    std::u16string wide(static_cast<size_t>(n), u'\0');
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(static_cast<uint8_t>(raw[2 * i]) | (static_cast<uint8_t>(raw[2 * i + 1]) << 8));
    // The wide units are converted to UTF-8 for the narrow result.
    s = vexa::Utf16ToUtf8(wide);
    return *this;
}

CArchive& CArchive::operator>>(std::u16string& s)
{
    CheckLoading();
    bool bWide = false;
    uint64_t n = ReadStringLength(&bWide);
    if (!bWide) {
        std::string narrow;
        ReadBytesChecked(narrow, n);
        // Stored narrow bytes are taken as UTF-8 and converted to UTF-16.
        s = vexa::Utf8ToUtf16(narrow);
        return *this;
    }
    if (n > UINT64_MAX / 2)
        ThrowArchive(CArchiveException::endOfFile);
    std::string raw;
    ReadBytesChecked(raw, n * 2);
    std::u16string wide(static_cast<size_t>(n), u'\0');
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(static_cast<uint8_t>(raw[2 * i]) | (static_cast<uint8_t>(raw[2 * i + 1]) << 8));
    s = std::move(wide);
    return *this;
}

// ------------------------------------------------------------ objects

uint32_t CArchive::GetObjectSchema()
{
    // While ReadObject runs an object's Serialize this holds the schema read for that object's
    // class.
    return m_nObjectSchema;
}

void CArchive::SetObjectSchema(uint32_t nSchema)
{
    m_nObjectSchema = nSchema;
}

void CArchive::CheckCount() const
{
    // Classes and objects draw from the same index count, so this bound covers both.
    if (m_nMapCount >= nMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
}

void CArchive::WriteClass(const CRuntimeClass* pClass)
{
    auto it = m_storeMap.find(pClass);
    if (it != m_storeMap.end()) {
        // A class already written is stored as a back reference with the class bit set.
        uint32_t nIndex = it->second;
        // 0x7FFF is the big tag itself and 0xFFFF the new-class tag, so the
        // short forms end at index 0x7FFE.
        if (nIndex < wBigObjectTag)
            *this << static_cast<uint16_t>(wClassTag | nIndex);
        else
            *this << wBigObjectTag << (dwBigClassTag | nIndex);
        return;
    }
    const std::string_view name(pClass->m_lpszClassName != nullptr ? pClass->m_lpszClassName : "");
    // The name length travels as a word, so empty names and names over 0xFFFF bytes are refused.
    if (name.empty() || name.size() > 0xFFFF)
        ThrowArchive(CArchiveException::badClass);
    CheckCount();
    *this << wNewClassTag << static_cast<uint16_t>(pClass->GetSchemaNumber()) << static_cast<uint16_t>(name.size());
    Write(name.data(), name.size());
    // The new class takes the next shared index, which later back references use.
    m_storeMap.emplace(pClass, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* p)
{
    CheckStoring();
    // Null is written as the null tag, index 0 on the load side.
    if (p == nullptr) {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(p);
    if (it != m_storeMap.end()) {
        uint32_t nIndex = it->second;
        // Indexes below the big tag fit in one word; larger ones follow the big tag as a 32-bit
        // value.
        if (nIndex < wBigObjectTag)
            *this << static_cast<uint16_t>(nIndex);
        else
            *this << wBigObjectTag << nIndex;
        return;
    }
    const CRuntimeClass* pClass = p->GetRuntimeClass();
    if (!pClass->IsSerializable())
        ThrowArchive(CArchiveException::badClass);
    // The schema travels as a word, and 0xFFFF there means "not serialisable".
    if (pClass->GetSchemaNumber() >= NOT_SERIALIZABLE_SCHEMA)
        ThrowArchive(CArchiveException::badSchema);
    // The class is written first, so a new class takes index n and its object n + 1, the same
    // order ReadObject rebuilds.
    WriteClass(pClass);
    CheckCount();
    // Registered before Serialize, so an object reachable from itself is written as a back
    // reference instead of being written again.
    m_storeMap.emplace(p, m_nMapCount++);
    const_cast<CObject*>(p)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRequested, uint32_t* pSchema, uint32_t* pObTag)
{
    uint16_t wTag = 0;
    *this >> wTag;
    uint32_t obTag;
    // A big tag carries the full 32-bit value; otherwise the word's class bit is moved up 16
    // places and its other bits kept.
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<uint32_t>(wTag & wClassTag) << 16) | (wTag & ~wClassTag & 0xFFFFu);

    // No class bit: an object tag, handed back with a null class for ReadObject to resolve.
    if (!(obTag & dwBigClassTag)) {
        *pObTag = obTag;
        return nullptr;
    }

    const CRuntimeClass* pClass = nullptr;
    uint32_t nSchema = 0;
    if (wTag == wNewClassTag) {
        uint16_t wSchema = 0;
        uint16_t nLen = 0;
        *this >> wSchema >> nLen;
        std::string name;
        ReadBytesChecked(name, nLen);
        // A new class is accepted only if its name is known and serialisable, and derives from the
        // requested class when one is given.
        pClass = CRuntimeClass::FromName(name);
        if (pClass == nullptr || !pClass->IsSerializable())
            ThrowArchive(CArchiveException::badClass);
        if (pClassRequested != nullptr && !pClass->IsDerivedFrom(pClassRequested))
            ThrowArchive(CArchiveException::badClass);
        nSchema = wSchema;
        // A stored schema that differs from the current one is allowed only for a versionable
        // class.
        if (pClass->GetSchemaNumber() != nSchema && !pClass->IsVersionable())
            ThrowArchive(CArchiveException::badSchema);
        CheckCount();
        LoadEntry entry;
        entry.pClass = pClass;
        entry.nSchema = nSchema;
        entry.bClass = true;
        m_loadArray.push_back(entry);
        ++m_nMapCount;
    } else {
        uint32_t nIndex = obTag & ~dwBigClassTag;
        // A class back reference must point at an earlier class entry; 0, out-of-range and object
        // entries are refused.
        if (nIndex == 0 || nIndex >= m_loadArray.size() || !m_loadArray[nIndex].bClass)
            ThrowArchive(CArchiveException::badIndex);
        pClass = m_loadArray[nIndex].pClass;
        nSchema = m_loadArray[nIndex].nSchema;
        if (pClassRequested != nullptr && !pClass->IsDerivedFrom(pClassRequested))
            ThrowArchive(CArchiveException::badClass);
    }
    *pSchema = nSchema;
    return pClass;
}

void CArchive::PrefetchBackReferences(size_t nMax) const
{
    if (!IsLoading())
        return;
    // Looks ahead in the buffer without consuming anything, prefetching load entries for up to
    // nMax object back references and stopping at the first class tag or the buffer end.
    size_t nPos = m_nBufPos;
    for (size_t k = 0; k < nMax && nPos + sizeof(uint16_t) <= m_nBufEnd; ++k) {
        uint16_t wTag = 0;
        std::memcpy(&wTag, m_buffer.data() + nPos, sizeof wTag);
        nPos += sizeof wTag;
        uint32_t obTag = wTag;
        if (wTag == wBigObjectTag) {
            if (nPos + sizeof obTag > m_nBufEnd)
                return;
            std::memcpy(&obTag, m_buffer.data() + nPos, sizeof obTag);
            nPos += sizeof obTag;
            if ((obTag & dwBigClassTag) != 0)
                return;
        } else if ((wTag & wClassTag) != 0) {
            return;
        }
        if (obTag != wNullTag && obTag < m_loadArray.size())
            vexa::Prefetch(&m_loadArray[obTag]);
    }
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRequested)
{
    CheckLoading();
    // Once a Serialize has failed, the load array may hold entries that cannot be trusted, so all
    // later object reads fail.
    if (m_bBroken)
        ThrowArchive(CArchiveException::genericException);
    // Cleared first, so after a null or a throw nothing is left for ClaimLastObject to claim.
    m_bLastBackReference = false;
    m_nLastObjectIndex = 0;
    m_pLastClass = nullptr;

    uint32_t nSchema = 0;
    uint32_t obTag = 0;
    const CRuntimeClass* pClass = ReadClass(pClassRequested, &nSchema, &obTag);
    if (pClass == nullptr) {
        if (obTag == wNullTag)
            return nullptr;
        if (obTag >= m_loadArray.size())
            ThrowArchive(CArchiveException::badIndex);
        const LoadEntry& entry = m_loadArray[obTag];
        // Refused if the index names a class, an object whose Serialize failed, or an empty entry.
        if (entry.bClass || entry.bDead || entry.pObject == nullptr)
            ThrowArchive(CArchiveException::badIndex);
        // The class kept beside the object: the caller may have freed it,
        // and then the reference is refused.
        if (pClassRequested != nullptr && !entry.pClass->IsDerivedFrom(pClassRequested))
            ThrowArchive(CArchiveException::badClass);
        // The created-objects record tells whether the object at that place still exists.
        if (!m_pCreated->IsAlive(entry.nPlace))
            ThrowArchive(CArchiveException::badIndex);
        m_bLastBackReference = true;
        m_nLastObjectIndex = obTag;
        m_pLastClass = entry.pClass;
        return entry.pObject;
    }

    // Bounds nesting, since each nested object adds a Serialize call to the stack.
    if (m_nLoadDepth >= nMaxLoadDepth)
        ThrowArchive(CArchiveException::genericException);
    std::unique_ptr<CObject> pOb(pClass->CreateObject());
    if (!pOb)
        ThrowArchive(CArchiveException::badClass);
    CheckCount();
    const size_t nIndex = m_loadArray.size();
    LoadEntry entry;
    entry.pClass = pClass;
    entry.pObject = pOb.get();
    entry.nSchema = nSchema;
    // Tracked in the shared record from creation; Completed below marks it fully read.
    entry.nPlace = m_pCreated->Add(pOb.get());
    m_loadArray.push_back(entry);
    ++m_nMapCount;

    // Registered before Serialize so that objects inside may point back to it.
    const uint32_t nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    ++m_nLoadDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // Depth and schema are restored and the entry marked dead, so later references to this
        // index fail.
        --m_nLoadDepth;
        m_nObjectSchema = nSchemaSave;
        m_loadArray[nIndex].pObject = nullptr;
        m_loadArray[nIndex].bDead = true;
        m_bBroken = true;
        throw;  // pOb deletes the half-read object
    }
    --m_nLoadDepth;
    m_nObjectSchema = nSchemaSave;
    m_bLastBackReference = false;
    // A freshly read object becomes the one ClaimLastObject may claim.
    m_nLastObjectIndex = nIndex;
    m_pLastClass = pClass;
    m_pCreated->Completed(m_loadArray[nIndex].nPlace);
    return pOb.release();
}

void CArchive::ClaimLastObject()
{
    CheckLoading();
    // Index 0 means the last read gave null or failed.
    if (m_nLastObjectIndex == 0)
        return;
    // Inside a not-owning section claims are ignored.
    if (m_nNotOwningDepth > 0)
        return;
    LoadEntry& entry = m_loadArray[m_nLastObjectIndex];
    // Each object may be claimed once; a second claim, for example after a back reference to an
    // owned object, throws badIndex.
    if (entry.bOwned)
        ThrowArchive(CArchiveException::badIndex);
    entry.bOwned = true;
}
