#pragma once
// An interview plugin is loaded, copied and stored with the knowledge base;
// no engine operation reads its fields.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"

class CqInterviewPlugin : public CObject {
    DECLARE_SERIAL(CqInterviewPlugin)
public:
    static constexpr uint32_t kVersion = 1;

    CqInterviewPlugin() = default;
    CqInterviewPlugin(int32_t id, std::string strText1, int32_t nNumber, std::string strText2, std::string strText3);
    CqInterviewPlugin(const CqInterviewPlugin& other);
    ~CqInterviewPlugin() override;
    virtual CqInterviewPlugin& operator=(const CqInterviewPlugin& other);

    int32_t GetId() const { return m_id; }
    int32_t GetNumber() const { return m_nNumber; }
    std::string GetText1() const { return m_strText1; }
    std::string GetText2() const { return m_strText2; }
    std::string GetText3() const { return m_strText3; }

    // Unknown stored versions fail with CArchiveException(badSchema).
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    std::string m_strText1;
    int32_t m_nNumber = -1;
    std::string m_strText2;
    std::string m_strText3;
};

// Without an index.
class CqInterviewPluginPtrArray : public CqTypedPtrArray<CqInterviewPlugin, false> {
    DECLARE_SERIAL(CqInterviewPluginPtrArray)
public:
    CqInterviewPluginPtrArray() = default;
    ~CqInterviewPluginPtrArray() override;

    // Loading appends each element, after those already held.
    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
};
