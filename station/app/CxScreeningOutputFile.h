#pragma once
// The station's record of one screening, and the base of every file kind in
// the screening folder tree. Each kind answers its extension, its subfolder
// and how it reads and writes itself; the output folder names and places
// files through those answers alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "platform/OleDateTime.h"
#include "station/app/CxInterviewRecords.h"
#include "station/app/CxPatient.h"
#include "station/app/CxProviderEntry.h"
#include "station/app/CxQCategory.h"
#include "station/app/CxResultItem.h"
#include "station/app/CxScaleRecords.h"
#include "station/app/CxScreeningData.h"
#include "station/app/CxComplaint.h"

class CxCVLError;
class CxOptions;
class CxScreeningOutputFolder;

class CxScreeningOutputFile : public CObject {
    DECLARE_SERIAL(CxScreeningOutputFile)
public:
    static constexpr int32_t kVersion = 5;
    // Screening files are read whole; anything larger is refused as damaged.
    static constexpr uint64_t kMaxFileBytes = 256ull * 1024 * 1024;

    CxScreeningOutputFile();
    CxScreeningOutputFile(const CxScreeningOutputFile& other);
    CxScreeningOutputFile& operator=(const CxScreeningOutputFile& other);
    ~CxScreeningOutputFile() override;

    virtual void Reset();
    virtual std::string GetFileExt() const { return {}; }
    virtual std::string GetSubfolder() const { return {}; }
    virtual void CopyFrom(const CxScreeningOutputFile& other);
    // Read the file at the path; a damaged, truncated or unknown-version
    // file gives false with the error in the record and changes nothing.
    virtual bool Read(CxCVLError& err);
    // Write through a temporary file that replaces the file at the path.
    virtual bool Write(CxCVLError& err);
    void Serialize(CArchive& ar) override;

    const std::string& GetPath() const { return m_strPath; }
    void SetPath(const std::string& path);
    COleDateTime GetModifiedTime() const { return m_dtModified; }
    int32_t GetSize() const { return m_nSize; }
    std::string GetSizeText() const;
    const std::string& GetTypeText() const { return m_strTypeText; }
    void Remove() const;

    CxPatient GetPatient() const { return m_patient; }
    void SetPatient(const CxPatient& patient) { m_patient = patient; }
    CxScreeningData GetScreeningData() const { return m_screeningData; }
    void SetScreeningData(const CxScreeningData& data) { m_screeningData = data; }
    void ReleaseScreeningData() { m_screeningData.Free(); }
    CxOptions& GetOptions() { return *m_pOptions; }
    const CxOptions& GetOptions() const { return *m_pOptions; }
    void SetOptions(const CxOptions& options);
    int32_t GetVersion() const { return m_nVersion; }
    bool IsLegacy() const { return m_nVersion < kVersion; }

    void SetPrinted(bool b) { m_bPrinted = b; }
    bool GetPrinted() const { return m_bPrinted; }
    void SetTextOnly(bool b) { m_bTextOnly = b; }
    bool GetTextOnly() const { return m_bTextOnly; }
    void SetPreview(bool b) { m_bPreview = b; }
    bool GetPreview() const { return m_bPreview; }
    void SetEMR(bool b) { m_bEMR = b; }
    bool GetEMR() const { return m_bEMR; }
    const std::string& GetReportText() const { return m_strReportText; }
    const std::string& GetPDFFormFile() const { return m_strPDFFormFile; }

    const std::vector<CxResultItem>& GetResultItems() const { return m_arrResultItems; }
    const std::vector<CxScale>& GetScales() const { return m_arrScales; }
    const std::vector<CxComplaint>& GetComplaints() const { return m_arrComplaints; }
    const std::vector<CxScreeningProperty>& GetProperties() const { return m_arrProperties; }
    const std::vector<CxQCategory>& GetQCategories() const { return m_arrQCategories; }
    const CxProviderEntry& GetPractice() const { return m_practice; }
    // The contents of a screening as the older file versions carry them.
    void SetResultItems(const std::vector<CxResultItem>& v) { m_arrResultItems = v; }
    void SetScales(const std::vector<CxScale>& v) { m_arrScales = v; }
    void SetComplaints(const std::vector<CxComplaint>& v) { m_arrComplaints = v; }
    void SetProperties(const std::vector<CxScreeningProperty>& v) { m_arrProperties = v; }
    void SetQCategories(const std::vector<CxQCategory>& v) { m_arrQCategories = v; }
    void SetPractice(const CxProviderEntry& practice) { m_practice = practice; }
    void SetVersion(int32_t n) { m_nVersion = n; }
    void SetModifiedTime(const COleDateTime& time) { m_dtModified = time; }
    void SetSize(int32_t nBytes) { m_nSize = nBytes; }

    // Writes into the first folder that accepts the file; when none does,
    // the last folder's error is in the record. Each folder that refused
    // it adds its error to *pFailures, in the folders' order.
    bool SaveToFirstFolder(const std::vector<CxScreeningOutputFolder>& folders, CxCVLError& err,
                           std::vector<CxCVLError>* pFailures = nullptr);

protected:
    // The archive kinds' Read and Write.
    bool ReadArchive(CxCVLError& err);
    bool WriteArchive(CxCVLError& err);
    // Takes what a read into a fresh object of this kind loaded.
    virtual void TakeLoaded(CxScreeningOutputFile& loaded);
    // The versions this kind reads.
    virtual bool IsKnownVersion() const { return m_nVersion >= 1 && m_nVersion <= kVersion; }

    std::string m_strReportText;

private:
    std::string m_strPath;
    CxPatient m_patient;
    std::vector<CxResultItem> m_arrResultItems;
    std::vector<CxScale> m_arrScales;
    std::vector<CxComplaint> m_arrComplaints;
    std::vector<CxScreeningProperty> m_arrProperties;
    std::vector<CxQCategory> m_arrQCategories;
    std::unique_ptr<CxOptions> m_pOptions;
    CxProviderEntry m_practice;
    CxScreeningData m_screeningData;
    int32_t m_nVersion = kVersion;
    COleDateTime m_dtModified;
    bool m_bPrinted = false;
    bool m_bTextOnly = false;
    bool m_bPreview = false;
    bool m_bEMR = false;
    std::string m_strPDFFormFile;
    std::string m_strTypeText;
    int32_t m_nSize = 0;
};

// A finished screening (".cvl" in "Original").
class CxScreeningOutputFileBinary : public CxScreeningOutputFile {
    DECLARE_SERIAL(CxScreeningOutputFileBinary)
public:
    CxScreeningOutputFileBinary() = default;
    std::string GetFileExt() const override { return ".cvl"; }
    std::string GetSubfolder() const override { return "Original"; }
    bool Read(CxCVLError& err) override { return ReadArchive(err); }
    bool Write(CxCVLError& err) override { return WriteArchive(err); }
    void Serialize(CArchive& ar) override;
};

// A de-identified copy of a finished screening.
class CxScreeningOutputFileDeidentifiedBinary : public CxScreeningOutputFileBinary {
    DECLARE_SERIAL(CxScreeningOutputFileDeidentifiedBinary)
public:
    CxScreeningOutputFileDeidentifiedBinary() = default;
    std::string GetSubfolder() const override { return "Deidentified"; }
};

// A screening-data file the engine itself wrote (".cv2"); read through the
// engine, never written by the station.
class CxScreeningOutputFileEngineBinary : public CxScreeningOutputFile {
    DECLARE_SERIAL(CxScreeningOutputFileEngineBinary)
public:
    CxScreeningOutputFileEngineBinary() = default;
    std::string GetFileExt() const override { return ".cv2"; }
    std::string GetSubfolder() const override { return "Original"; }
    bool Read(CxCVLError& err) override;
    bool Write(CxCVLError&) override { return true; }
    void Serialize(CArchive& ar) override;
};
