#pragma once
// Descriptor of one field of a knowledge record: index, label, value type,
// whether it may be changed and the picker to choose it from.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"
#include "model/CqVariant.h"

class CqFieldInfo : public CObject {
    DECLARE_SERIAL(CqFieldInfo)
public:
    static constexpr uint32_t kVersion = 1;

    CqFieldInfo() = default;
    CqFieldInfo(int32_t nIndex, std::string strLabel, uint32_t vt, bool bEditable);
    CqFieldInfo(const CqFieldInfo& other) = default;
    CqFieldInfo& operator=(const CqFieldInfo& other) = default;
    ~CqFieldInfo() override = default;

    int32_t GetIndex() const { return m_nIndex; }
    std::string GetLabel() const { return m_strLabel; }
    std::string GetPickerName() const { return m_strPickerName; }
    bool GetEditable() const { return m_bEditable != 0; }
    uint32_t GetType() const { return m_vt; }
    void SetPickerName(const std::string& strName) { m_strPickerName = strName; }

    // Only the version word is stored; the descriptor's fields are not.
    void Serialize(CArchive& ar) override;

    int32_t m_nIndex = 0;
    std::string m_strLabel;
    int32_t m_bEditable = 1;
    uint32_t m_vt = CqVtEmpty;
    std::string m_strPickerName;
};

class CqFieldInfoPtrArray : public CqTypedPtrArray<CqFieldInfo, false> {
    DECLARE_SERIAL(CqFieldInfoPtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    // Owned form; reading appends each descriptor.
    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
};
