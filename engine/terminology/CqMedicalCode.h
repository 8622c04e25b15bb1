/*
 * Declares the fixed-layout API records for a medical code and a narrative value, and the
 * CqMedicalCode class that holds one code record and moves it to and from callers. It also
 * declares the CqMedcinCode id with its list. The static_asserts fix both record sizes, whichever
 * definition the include guard lets through.
 */
#pragma once
// The API record of one medical code, the serialisable holder of one, and
// the MEDCIN code number that every result item carries.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;
class CqStatus;

#ifndef VEXA_QCODEINFO_DEFINED
#define VEXA_QCODEINFO_DEFINED
// 32 bytes; the caller sets cbSize.
struct QCodeInfo {
    int32_t cbSize;
    int32_t nCodeType;  // 1 to 4
    int32_t lCode;
    int32_t lReserved;
    // Holds at most 15 characters plus a terminating zero when set through SetCodeText.
    char szCode[16];
};
// 8 bytes.
struct QNarrativeInfo {
    int32_t cbSize;
    int32_t lValue;
};
#endif
// If another header defined these records first, the guarded block above is skipped and these
// asserts check that definition instead.
static_assert(sizeof(QCodeInfo) == 32, "QCodeInfo is 32 bytes");
static_assert(sizeof(QNarrativeInfo) == 8, "QNarrativeInfo is 8 bytes");

class CqDataFile;

class CqMedicalCode : public CObject {
    DECLARE_SERIAL(CqMedicalCode)
public:
    static constexpr uint32_t kVersion = 1;

    // Clear gives every new code a cbSize of 32 and code type 1.
    CqMedicalCode() { Clear(); }
    CqMedicalCode(const CqMedicalCode& o) : CObject() { Copy(o); }
    CqMedicalCode& operator=(const CqMedicalCode& o)
    {
        if (this != &o)
            Copy(o);
        return *this;
    }
    void Serialize(CArchive& ar) override;
    // Virtual so derived code classes can replace the record exchange and narrative lookup; the
    // base narrative methods only report not implemented.
    virtual bool CopyToInfo(QCodeInfo* pInfo, CqStatus& status) const;
    virtual bool GetNarrative(CqDataFile* pDataFile, void* pArg1, void* pArg2, void* pArg3, CqStatus& status);
    virtual bool FromInfo(const QCodeInfo* pInfo, CqStatus& status);
    virtual bool LookupNarrative(void* pArg1, void* pArg2, void* pArg3, CqStatus& status);

    void Clear();
    // Copies the whole record in one assignment.
    void Copy(const CqMedicalCode& o) { m_info = o.m_info; }
    static bool ValidateInfo(const QCodeInfo* pInfo, CqStatus& status);
    static bool CheckCodeType(const QCodeInfo* pInfo, CqStatus& status);
    static bool CopyToNarrativeInfo(const int32_t* pValue, QNarrativeInfo* pInfo, CqStatus& status);
    int32_t GetCodeNumber() const { return m_info.lCode; }
    void SetCodeNumber(int32_t n) { m_info.lCode = n; }
    void SetCodeText(const std::string& text);
    std::string GetCodeText() const;
    void ClearCodeData();
    // The reference stays valid only as long as this object lives.
    const QCodeInfo& GetInfo() const { return m_info; }

private:
    QCodeInfo m_info;
};

// The exports' factory: code lookup is not part of this engine, so every
// record is refused with 155.
CqMedicalCode* CreateMedicalCodeFromInfo(const QCodeInfo* pInfo, CqMedicalCode** ppCode, CqStatus& status);

class CqMedcinCode : public CObject {
    DECLARE_SERIAL(CqMedcinCode)
public:
    // Written on store; loading also accepts version 1.
    static constexpr uint32_t kVersion = 2;
    CqMedcinCode() = default;
    CqMedcinCode(const CqMedcinCode& o) : CObject(), m_id(o.m_id) {}
    CqMedcinCode& operator=(const CqMedcinCode& o)
    {
        m_id = o.m_id;
        return *this;
    }
    bool operator==(const CqMedcinCode& o) const { return m_id == o.m_id; }
    void Serialize(CArchive& ar) override;
    void Clear() { m_id = -1; }
    void Copy(const CqMedcinCode& o) { m_id = o.m_id; }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    bool IsEmpty() const { return m_id == 0; }

private:
    int32_t m_id = -1;
};

class CqMedcinCodePtrArray : public CqPlainTermArray<CqMedcinCode> {
    DECLARE_SERIAL(CqMedcinCodePtrArray)
public:
    bool Lookup(int32_t id, CqMedcinCode** ppCode) const;
};
