/*
 * Declares the paused-interview kind, which reuses the base's archive read and write but supplies
 * its own Serialize, its single accepted version and its own hand-over of loaded state.
 */
#pragma once
// A paused interview (".iip" in "InProgress"): the engine's interview state
// as an opaque block, the patient and the position within the current page.
#include <cstdint>
#include <vector>

#include "station/app/CxScreeningOutputFile.h"

class CxScreeningFileInProgress : public CxScreeningOutputFile {
    DECLARE_SERIAL(CxScreeningFileInProgress)
public:
    static constexpr uint32_t kInProgressVersion = 1;
    CxScreeningFileInProgress() = default;
    CxScreeningFileInProgress(const CxScreeningFileInProgress& other);

    std::string GetFileExt() const override { return ".iip"; }
    std::string GetSubfolder() const override { return "InProgress"; }
    // ReadArchive calls back into this class's Serialize, IsKnownVersion and TakeLoaded.
    bool Read(CxCVLError& err) override { return ReadArchive(err); }
    bool Write(CxCVLError& err) override { return WriteArchive(err); }
    void Serialize(CArchive& ar) override;

    void GetScreeningState(int32_t* pcbState, const uint8_t** ppState) const;
    void SetScreeningState(int32_t cbState, const uint8_t* pState);
    int32_t GetCurrentItem() const { return m_nCurrentItem; }
    void SetCurrentItem(int32_t n) { m_nCurrentItem = n; }

protected:
    void TakeLoaded(CxScreeningOutputFile& loaded) override;
    bool IsKnownVersion() const override { return m_nFileVersion == kInProgressVersion; }

private:
    std::vector<uint8_t> m_state;
    // Stays -1 until set or loaded.
    int32_t m_nCurrentItem = -1;
    // Overwritten by each load with the stamp read from the archive, which IsKnownVersion then
    // checks.
    uint32_t m_nFileVersion = kInProgressVersion;
};
