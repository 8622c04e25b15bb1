#pragma once
// Two value records of the partner's drawing forms: an ad chosen for a
// medical condition (CqPellmarkAd) and an ad position found in a Visio XML
// drawing (CqPellmarkAdSlot). The forms statistics fill ads; the drawing
// finds slots and places their ads. Both are handled by value.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CArchive;

class CqPellmarkAd : public CObject {
    DECLARE_SERIAL(CqPellmarkAd)
public:
    static constexpr uint32_t kVersion = 1;

    CqPellmarkAd() = default;
    CqPellmarkAd(const CqPellmarkAd& other) : CObject() { Copy(other); }
    virtual CqPellmarkAd& operator=(const CqPellmarkAd& other);

    const std::string& GetBrandName() const { return m_strBrandName; }
    void SetBrandName(const std::string& s) { m_strBrandName = s; }
    // Position (from 0) in the condition's brand list; -1 when cleared.
    int32_t GetBrandIndex() const { return m_nBrandIndex; }
    void SetBrandIndex(int32_t n) { m_nBrandIndex = n; }
    // The brand's ad file: a Visio shape element.
    const std::string& GetAdText() const { return m_strAdText; }
    void SetAdText(const std::string& s) { m_strAdText = s; }
    const std::string& GetCondition() const { return m_strCondition; }
    void SetCondition(const std::string& s) { m_strCondition = s; }

    void Clear();
    void Copy(const CqPellmarkAd& other);
    // Judged by the brand name alone.
    bool IsEmpty() const { return m_strBrandName.empty(); }

    // Only the version word; no member is stored.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strBrandName;
    int32_t m_nBrandIndex = -1;
    std::string m_strAdText;
    std::string m_strCondition;
};

class CqPellmarkAdSlot : public CObject {
    DECLARE_SERIAL(CqPellmarkAdSlot)
public:
    static constexpr uint32_t kVersion = 1;

    CqPellmarkAdSlot() = default;
    CqPellmarkAdSlot(const CqPellmarkAdSlot& other) : CObject() { Copy(other); }
    virtual CqPellmarkAdSlot& operator=(const CqPellmarkAdSlot& other);

    // Pin texts as written into the ad shape's PinX and PinY elements.
    const std::string& GetPinY() const { return m_strPinY; }
    void SetPinY(const std::string& s) { m_strPinY = s; }
    const std::string& GetPinX() const { return m_strPinX; }
    void SetPinX(const std::string& s) { m_strPinX = s; }
    // Character index in the drawing text where the ad shape goes; -1 when
    // cleared.
    int32_t GetInsertPos() const { return m_nInsertPos; }
    void SetInsertPos(int32_t n) { m_nInsertPos = n; }
    const std::string& GetPreferredCondition() const { return m_strPreferredCondition; }
    void SetPreferredCondition(const std::string& s) { m_strPreferredCondition = s; }
    CqPellmarkAd GetAd() const { return m_ad; }
    void SetAd(const CqPellmarkAd& ad) { m_ad = ad; }

    void Clear();
    void Copy(const CqPellmarkAdSlot& other);
    bool HasNoAd() const { return m_ad.IsEmpty(); }

    // Only the version word; no member is stored.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strPinY;
    std::string m_strPinX;
    int32_t m_nInsertPos = -1;
    std::string m_strPreferredCondition;
    CqPellmarkAd m_ad;
};
