#include "interview/CqScreeningData.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "kbfiles/CqDataFile.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "model/CqKnowledgeMaps.h"
#include "services/CqLogFileManager.h"
#include "model/CqQQADetail.h"
#include "terminology/CqPEDCodeProperty.h"
#include "services/CqStatus.h"
#include "services/CqUtility.h"
#include "terminology/CqPEDCode.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "platform/TimeZone.h"
#include "services/CqRecordCheck.h"
#include "interview/InterviewRegistration.h"

IMPLEMENT_SERIAL(CqScreeningData, CObject, CqScreeningData::kSchema)

namespace {

// Value arrays: the class library's element count, then each element's own
// stored form. A count the remaining bytes cannot hold is refused before
// anything is allocated.
template <class T>
void SerializeValues(CArchive& ar, std::vector<T>& values)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(values.size()));
        for (T& v : values)
            v.Serialize(ar);
        return;
    }
    const uint32_t n = ar.ReadCount();
    if (n > ar.BytesRemaining())
        ar.ThrowArchive(CArchiveException::endOfFile);
    // Elements are made as they are read: a damaged count in a large block
    // costs no more memory than the elements really there.
    std::vector<T> read;
    read.reserve(std::min<uint32_t>(n, 256));
    for (uint32_t i = 0; i < n; ++i)
        read.emplace_back().Serialize(ar);
    values = std::move(read);
}

void SerializeTexts(CArchive& ar, std::vector<std::string>& texts)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(texts.size()));
        for (const std::string& s : texts)
            ar << s;
        return;
    }
    const uint32_t n = ar.ReadCount();
    if (n > ar.BytesRemaining())
        ar.ThrowArchive(CArchiveException::endOfFile);
    std::vector<std::string> read(n);
    for (std::string& s : read)
        ar >> s;
    texts = std::move(read);
}

void SerializeFlags(CArchive& ar, std::vector<uint8_t>& flags)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(flags.size()));
        for (uint8_t b : flags)
            ar << b;
        return;
    }
    const uint32_t n = ar.ReadCount();
    if (n > ar.BytesRemaining())
        ar.ThrowArchive(CArchiveException::endOfFile);
    std::vector<uint8_t> read(n);
    for (uint8_t& b : read)
        ar >> b;
    flags = std::move(read);
}

void SerializeMap(CArchive& ar, std::map<std::string, std::string>& map)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(map.size()));
        for (const auto& [key, value] : map)
            ar << key << value;
        return;
    }
    const uint32_t n = ar.ReadCount();
    if (n > ar.BytesRemaining() / 2)
        ar.ThrowArchive(CArchiveException::endOfFile);
    std::map<std::string, std::string> read;
    for (uint32_t i = 0; i < n; ++i) {
        std::string key, value;
        ar >> key >> value;
        read[key] = value;
    }
    map = std::move(read);
}

void SerializeDate(CArchive& ar, COleDateTime& dt)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(dt.GetStatus()) << static_cast<double>(dt);
        return;
    }
    int32_t nStatus = 0;
    double value = 0;
    ar >> nStatus >> value;
    dt = COleDateTime(value);
    // A stored status outside the three known ones reads as invalid.
    dt.SetStatus(nStatus == COleDateTime::valid  ? COleDateTime::valid
                 : nStatus == COleDateTime::null ? COleDateTime::null
                                                 : COleDateTime::invalid);
}

}  // namespace

CqScreeningData::CqScreeningData()
{
    RegisterInterviewClasses();
    Reset();
}

CqScreeningData::CqScreeningData(const CqScreeningData& other) : CqScreeningData()
{
    Copy(other);
}

CqScreeningData& CqScreeningData::operator=(const CqScreeningData& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CqScreeningData::~CqScreeningData()
{
    m_arrHealthRisks.RemoveAllAndDelete();
}

void CqScreeningData::Reset()
{
    ++m_nReplaceCount;
    m_patient = CqUser();
    m_provider = CqProvider();
    m_employer = CqEmployer();
    m_cursor = CqInterviewCursor();
    m_encounterSettings = CqEncounterSettings();
    m_arrResultItems.DeleteAll();
    m_arrHealthRisks.RemoveAllAndDelete();
    m_arrComplaints.clear();
    m_properties.m_arrProperties.clear();
    m_arrScales.clear();
    m_categories.m_arrQSetCategories.clear();
    m_categories.m_arrQCategories.clear();
    m_arrCarePlanItems.clear();
    m_arrLogicianObservations.clear();
    m_arrFormFieldResults.clear();
    m_arrCarePlanRules.clear();
    m_arrMedicalConditions.clear();
    m_arrMedWords.clear();
    m_properties.m_mapProperties.clear();
    m_categories.m_mapQCategoryIndex.clear();
    m_kelvara.m_arrKelvaraTemplateNames.clear();
    m_kelvara.m_arrKelvaraChiefComplaints.clear();
    m_kelvara.m_arrKelvaraFollowups.clear();
    m_dtStart = COleDateTime::GetCurrentTime();
    m_dtStart.SetStatus(COleDateTime::valid);
    m_nSchemaLoaded = 0;
    m_nClientParameters = 0;
    m_bDeidentifyPatient = false;
    m_nHistorian = kHistorianNotGiven;
    m_strHistorian.clear();
    m_bComplaintsChanged = false;
    m_nLocalBias = vexa::GetTimeZoneBias();
    m_nStartBias = m_nLocalBias;
    m_nPatientBias = m_nLocalBias;
}

void CqScreeningData::Copy(const CqScreeningData& other)
{
    ++m_nReplaceCount;
    m_patient = other.m_patient;
    m_arrResultItems.DeleteAll();
    for (const CqResultItem* p : other.m_arrResultItems.GetElements())
        if (p != nullptr)
            m_arrResultItems.Add(new CqResultItem(*p));
    m_arrComplaints = other.m_arrComplaints;
    m_properties.m_arrProperties = other.m_properties.m_arrProperties;
    m_dtStart = other.m_dtStart;
    m_provider = other.m_provider;
    m_arrScales = other.m_arrScales;
    m_categories.m_arrQSetCategories = other.m_categories.m_arrQSetCategories;
    m_categories.m_arrQCategories = other.m_categories.m_arrQCategories;
    m_blob.clear();
    m_arrCarePlanItems = other.m_arrCarePlanItems;
    m_arrLogicianObservations = other.m_arrLogicianObservations;
    m_arrFormFieldResults = other.m_arrFormFieldResults;
    m_nSchemaLoaded = other.m_nSchemaLoaded;
    m_arrCarePlanRules = other.m_arrCarePlanRules;
    m_arrMedicalConditions = other.m_arrMedicalConditions;
    m_arrMedWords = other.m_arrMedWords;
    m_arrHealthRisks.RemoveAllAndDelete();
    for (const CqHealthRisk* p : other.m_arrHealthRisks)
        if (p != nullptr)
            m_arrHealthRisks.Add(new CqHealthRisk(*p));
    m_employer = other.m_employer;
    m_properties.m_mapProperties = other.m_properties.m_mapProperties;
    m_nLocalBias = other.m_nLocalBias;
    m_nClientParameters = other.m_nClientParameters;
    m_nStartBias = other.m_nStartBias;
    m_nPatientBias = other.m_nPatientBias;
    m_cursor = other.m_cursor;
    m_bDeidentifyPatient = other.m_bDeidentifyPatient;
    m_kelvara.m_arrKelvaraTemplateNames = other.m_kelvara.m_arrKelvaraTemplateNames;
    m_kelvara.m_arrKelvaraChiefComplaints = other.m_kelvara.m_arrKelvaraChiefComplaints;
    m_kelvara.m_arrKelvaraFollowups = other.m_kelvara.m_arrKelvaraFollowups;
    m_nHistorian = other.m_nHistorian;
    m_strHistorian = other.m_strHistorian;
    m_encounterSettings = other.m_encounterSettings;
    m_bComplaintsChanged = other.m_bComplaintsChanged;
    m_categories.RebuildQCategoryIndex();
}

void CqScreeningData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        m_patient.SetDeidentifyOnWrite(m_bDeidentifyPatient);
        try {
            m_patient.Serialize(ar);
        } catch (...) {
            m_patient.SetDeidentifyOnWrite(false);
            throw;
        }
        m_patient.SetDeidentifyOnWrite(false);
        m_arrResultItems.Serialize(ar);
        SerializeValues(ar, m_arrComplaints);
        SerializeValues(ar, m_properties.m_arrProperties);
        SerializeDate(ar, m_dtStart);
        m_provider.Serialize(ar);
        SerializeValues(ar, m_arrScales);
        SerializeValues(ar, m_categories.m_arrQSetCategories);
        SerializeValues(ar, m_arrCarePlanItems);
        SerializeValues(ar, m_arrLogicianObservations);
        SerializeValues(ar, m_arrFormFieldResults);
        SerializeValues(ar, m_arrCarePlanRules);
        SerializeValues(ar, m_arrMedicalConditions);
        SerializeValues(ar, m_arrMedWords);
        m_arrHealthRisks.Serialize(ar);
        m_employer.Serialize(ar);
        SerializeMap(ar, m_properties.m_mapProperties);
        ar << m_nClientParameters << m_nStartBias << m_nPatientBias;
        SerializeValues(ar, m_categories.m_arrQCategories);
        m_cursor.Serialize(ar);
        SerializeTexts(ar, m_kelvara.m_arrKelvaraTemplateNames);
        SerializeTexts(ar, m_kelvara.m_arrKelvaraChiefComplaints);
        SerializeFlags(ar, m_kelvara.m_arrKelvaraFollowups);
        ar << m_nHistorian << m_strHistorian;
        m_encounterSettings.Serialize(ar);
        return;
    }

    ReleaseBlob();
    Reset();
    ar >> m_nSchemaLoaded;
    const uint32_t v = m_nSchemaLoaded;
    if (v < kOldestSchema || v > kSchema)
        return;
    m_patient.Serialize(ar);
    m_arrResultItems.Serialize(ar);
    SerializeValues(ar, m_arrComplaints);
    SerializeValues(ar, m_properties.m_arrProperties);
    SerializeDate(ar, m_dtStart);
    m_provider.Serialize(ar);
    SerializeValues(ar, m_arrScales);
    SerializeValues(ar, m_categories.m_arrQSetCategories);
    if (v >= 16)
        SerializeValues(ar, m_arrCarePlanItems);
    if (v >= 17)
        SerializeValues(ar, m_arrLogicianObservations);
    if (v >= 18)
        SerializeValues(ar, m_arrFormFieldResults);
    if (v >= 20)
        SerializeValues(ar, m_arrCarePlanRules);
    if (v >= 21)
        SerializeValues(ar, m_arrMedicalConditions);
    if (v >= 22)
        SerializeValues(ar, m_arrMedWords);
    if (v >= 23)
        m_arrHealthRisks.Serialize(ar);
    if (v >= 24)
        m_employer.Serialize(ar);
    if (v >= 25)
        SerializeMap(ar, m_properties.m_mapProperties);
    if (v >= 26)
        ar >> m_nClientParameters;
    if (v >= 27)
        ar >> m_nStartBias >> m_nPatientBias;
    if (v >= 28)
        SerializeValues(ar, m_categories.m_arrQCategories);
    if (v >= 29)
        m_cursor.Serialize(ar);
    if (v >= 30) {
        SerializeTexts(ar, m_kelvara.m_arrKelvaraTemplateNames);
        SerializeTexts(ar, m_kelvara.m_arrKelvaraChiefComplaints);
        SerializeFlags(ar, m_kelvara.m_arrKelvaraFollowups);
        // Keep the two lists aligned whatever the block said.
        m_kelvara.m_arrKelvaraFollowups.resize(m_kelvara.m_arrKelvaraChiefComplaints.size(), 0);
    }
    if (v >= 31)
        ar >> m_nHistorian >> m_strHistorian;
    if (v >= 32)
        m_encounterSettings.Serialize(ar);
    m_categories.RebuildQCategoryIndex();
}

bool CqScreeningData::ValidateBlobInfo(const QScreeningDataInfo* pInfo, CqStatus& status)
{
    if (!CheckRecord(pInfo, VEXA_ERC_SCREENING_DATA_NULL, VEXA_ERC_SCREENING_DATA_SIZE, status))
        return false;
    if (pInfo->cbData < 0 || (pInfo->cbData != 0 && pInfo->pData == nullptr)) {
        status.SetErc(VEXA_ERC_SCREENING_DATA_ACCESS);
        return false;
    }
    return true;
}

void CqScreeningData::ReleaseBlob()
{
    std::vector<uint8_t>().swap(m_blob);
}

bool CqScreeningData::CopyToBlob(QScreeningDataInfo* pInfo, CqStatus& status)
{
    status.Reset();
    ReleaseBlob();
    if (!ValidateBlobInfo(pInfo, status))
        return false;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        ar.Close();
    }
    m_blob = file.Detach();
    pInfo->pData = m_blob.empty() ? nullptr : m_blob.data();
    pInfo->cbData = static_cast<int32_t>(m_blob.size());
    return true;
}

bool CqScreeningData::ReadBlob(const QScreeningDataInfo* pInfo, bool& bRead, CqStatus& status)
{
    status.Reset();
    bRead = false;
    if (pInfo == nullptr)
        return true;
    if (!ValidateBlobInfo(pInfo, status))
        return false;
    if (pInfo->pData == nullptr || pInfo->cbData == 0)
        return true;
    try {
        CMemFile file(std::vector<uint8_t>(pInfo->pData, pInfo->pData + pInfo->cbData));
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (const CArchiveException& e) {
        Reset();
        status.SetErc(VEXA_ERC_SCREENING_DATA_ACCESS);
        status.SetErcType(CqStatus::ercArchiveHeader);
        status.SetCause(e.m_cause);
        return false;
    } catch (const CException&) {
        Reset();
        status.SetErc(VEXA_ERC_SCREENING_DATA_ACCESS);
        status.SetErcType(CqStatus::ercArchiveHeader);
        return false;
    } catch (const std::out_of_range&) {
        // A damaged count or index inside a member's own form.
        Reset();
        status.SetErc(VEXA_ERC_SCREENING_DATA_ACCESS);
        status.SetErcType(CqStatus::ercArchiveHeader);
        return false;
    } catch (const std::length_error&) {
        Reset();
        status.SetErc(VEXA_ERC_SCREENING_DATA_ACCESS);
        status.SetErcType(CqStatus::ercArchiveHeader);
        return false;
    }
    // A block of a schema this engine does not know would replace the
    // session's data by an empty record; it is refused instead.
    if (m_nSchemaLoaded < kOldestSchema || m_nSchemaLoaded > kSchema) {
        Reset();
        status.SetErc(VEXA_ERC_SCREENING_DATA_ACCESS);
        status.SetErcType(CqStatus::ercArchiveHeader);
        return false;
    }
    bRead = true;
    return true;
}

bool CqScreeningData::FromBlob(const CqScreeningData& sessionData, const CqDataFile* pDataFile,
                               const QScreeningDataInfo* pInfo, CqStatus& status)
{
    bool bRead = false;
    if (!ReadBlob(pInfo, bRead, status))
        return false;
    status.Reset();
    if (!bRead) {
        if (this != &sessionData)
            *this = sessionData;
        return true;
    }
    m_categories.FillMissingCategoryShortNames(pDataFile);
    UpgradeResultItems(pDataFile);
    return true;
}

void CqScreeningData::AddComplaint(const CqComplaint& complaint, bool bSkipSameName)
{
    if (bSkipSameName && !complaint.GetName().empty())
        for (const CqComplaint& c : m_arrComplaints)
            if (vexa::EqualsNoCase(c.GetName(), complaint.GetName()))
                return;
    m_arrComplaints.push_back(complaint);
    m_bComplaintsChanged = true;
}

void CqScreeningData::SetFirstComplaintCategory(const CqQSetCategory& category)
{
    if (!m_arrComplaints.empty())
        m_arrComplaints.front().SetQSetCategory(category);
}

void CqScreeningData::SetFirstComplaintNameAndCategory(const std::string& name, const CqQSetCategory& category)
{
    if (m_arrComplaints.empty())
        return;
    m_arrComplaints.front().SetName(name);
    m_arrComplaints.front().SetQSetCategory(category);
}

void CqScreeningData::AddResultItem(CqResultItem* pItem)
{
    if (pItem != nullptr)
        m_arrResultItems.Add(pItem);
}

void CqScreeningData::GetResultItemsOfQuestion(int32_t idQuestion, std::vector<CqResultItem*>& items) const
{
    items.clear();
    for (CqResultItem* p : m_arrResultItems.GetElements())
        if (p != nullptr && p->GetQuestionId() == idQuestion)
            items.push_back(p);
}

void CqScreeningData::SetMedWords(const std::vector<CqScreeningMedWord>& words)
{
    m_arrMedWords = words;
    std::sort(m_arrMedWords.begin(), m_arrMedWords.end(),
              [](const CqScreeningMedWord& a, const CqScreeningMedWord& b) { return a.Compare(b) < 0; });
}

// --- patient ---------------------------------------------------------------------

namespace {

// The integer at the start of a property text (after blanks), 0 when none.
int32_t LeadingInteger(const std::string& text)
{
    const std::string trimmed = vexa::Trim(text);
    int32_t n = 0;
    const char* first = trimmed.data();
    if (!trimmed.empty() && trimmed[0] == '+')
        ++first;
    const auto result = std::from_chars(first, trimmed.data() + trimmed.size(), n);
    return result.ec == std::errc() ? n : 0;
}

}  // namespace

std::string CqScreeningData::GetPatientFullName(bool bComposite) const
{
    const std::string name = m_patient.GetName(bComposite);
    return name.empty() ? std::string("'name not available'") : name;
}

std::string CqScreeningData::GetPatientGenderText() const
{
    const std::string text = m_patient.GetGender().GetName();
    return text.empty() ? std::string("<gender not available>") : text;
}

COleDateTime CqScreeningData::GetPatientBirthDate() const
{
    int32_t nMonth = 0, nDay = 0, nYear = 0;
    m_patient.GetDateOfBirth(&nMonth, &nDay, &nYear);
    COleDateTime dt;
    dt.SetDate(nYear, nMonth, nDay);
    return dt;
}

int32_t CqScreeningData::GetPatientHeight() const
{
    std::string value;
    return m_properties.LookupStringProperty("Patient-Height", value) ? LeadingInteger(value) : 0;
}

int32_t CqScreeningData::GetPatientWeight() const
{
    std::string value;
    return m_properties.LookupStringProperty("Patient-Weight", value) ? LeadingInteger(value) : 0;
}

float CqScreeningData::GetPatientBMI() const
{
    const int32_t nHeight = GetPatientHeight();
    const int32_t nWeight = GetPatientWeight();
    if (nHeight <= 0 || nWeight <= 0)
        return -1.0f;
    return static_cast<float>(static_cast<double>(nWeight) * 703.0 /
                              (static_cast<double>(nHeight) * static_cast<double>(nHeight)));
}

// --- time ------------------------------------------------------------------------

COleDateTime CqScreeningData::GetStartTime() const
{
    if (m_nStartBias == m_nPatientBias)
        return m_dtStart;
    COleDateTime dt = m_dtStart + COleDateTimeSpan(0, 0, m_nStartBias - m_nPatientBias, 0);
    dt.SetStatus(COleDateTime::valid);
    return dt;
}

// The start is printed with the bias in force when it was recorded, not the
// bias of the computer that reads the record now.
std::string CqScreeningData::GetStartTimeText() const
{
    const int32_t nMagnitude = m_nStartBias < 0 ? -m_nStartBias : m_nStartBias;
    return m_dtStart.Format("%m/%d/%Y %I:%M:%S %p") + (m_nStartBias > 0 ? " -" : " +") +
           vexa::Format("%02d:%02d", nMagnitude / 60, nMagnitude % 60);
}

std::string CqScreeningData::GetStartStamp() const
{
    const int32_t nMagnitude = m_nStartBias < 0 ? -m_nStartBias : m_nStartBias;
    return m_dtStart.Format("%Y%m%d%H%M%S") + (m_nStartBias > 0 ? "-" : "+") +
           vexa::Format("%02d%02d", nMagnitude / 60, nMagnitude % 60);
}

// --- complaints and categories ---------------------------------------------------

void CqScreeningData::SetComplaints(const std::vector<CqComplaint>* pComplaints)
{
    if (pComplaints != nullptr)
        m_arrComplaints = *pComplaints;
}

CqComplaint CqScreeningData::GetFirstComplaint() const
{
    return m_arrComplaints.empty() ? CqComplaint() : m_arrComplaints.front();
}

// --- result items ----------------------------------------------------------------

void CqScreeningData::GetAnswerIds(int32_t iStart, int32_t cItems, std::vector<int32_t>& ids) const
{
    ids.clear();
    if (iStart < 0 || cItems <= 0)
        return;
    const int64_t nEnd = std::min<int64_t>(static_cast<int64_t>(iStart) + cItems, m_arrResultItems.GetSize());
    for (int64_t i = iStart; i < nEnd; ++i)
        if (const CqResultItem* p = m_arrResultItems.GetAt(static_cast<int32_t>(i)))
            ids.push_back(p->GetAnswerRef().GetId());
}

bool CqScreeningData::GetFirstCodeSubcategory(const std::string& category, std::string& subcategory) const
{
    std::vector<std::string> categories, subcategories;
    for (const CqResultItem* p : m_arrResultItems.GetElements()) {
        if (p == nullptr)
            continue;
        p->GetHVCodeRef().GetCategories(categories, subcategories);
        for (size_t i = 0; i < categories.size() && i < subcategories.size(); ++i)
            if (!subcategories[i].empty() && vexa::EqualsNoCase(categories[i], category)) {
                subcategory = subcategories[i];
                return true;
            }
    }
    return false;
}

void CqScreeningData::UpgradeResultItems(const CqDataFile* pDataFile)
{
    // The A4 fields came with result items of schema 19 blocks.
    if (m_nSchemaLoaded > 18 || pDataFile == nullptr || pDataFile->GetQSetQAToDetailMap() == nullptr)
        return;
    const CqMapQSetQAToDetailPtr& details = *pDataFile->GetQSetQAToDetailMap();
    for (CqResultItem* pItem : m_arrResultItems.GetElements()) {
        CqQQADetail* pDetail = nullptr;
        if (pItem == nullptr || !details.Lookup(pItem->GetQSetQAIdKey(), pDetail) || pDetail == nullptr)
            continue;
        pItem->SetA4ComplaintCode(pDetail->GetA4ComplaintCode() ? *pDetail->GetA4ComplaintCode() : CqA4ComplaintCode());
        pItem->SetA4DetailCode(pDetail->GetA4DetailCode() ? *pDetail->GetA4DetailCode() : CqA4DetailCode());
        // As processing fills it: the detail's first HV code is the item's second.
        if (pDetail->GetHVCode() != nullptr)
            pItem->SetA4HVCode(*pDetail->GetHVCode());
        pItem->SetA4AnswerText(pDetail->HasAnswerText());
    }
}

// --- session properties ----------------------------------------------------------

void CqScreeningData::SetStringProperty(const std::string& name, const std::string& value)
{
    m_properties.m_mapProperties[name] = value;
    if (vexa::EqualsNoCase(name, "Patient-TimezoneBias"))
        m_nPatientBias = LeadingInteger(value);
}

void CqScreeningData::CollectPEDCodeProperties(const CqDataFile* pDataFile, const CStringArray& arrNames,
                                               CMapStringToString& mapValues) const
{
    mapValues.RemoveAll();
    const CqMapQQAToPEDCodePtrArray* pMap = pDataFile != nullptr ? pDataFile->GetQQAToPEDCodeMap() : nullptr;
    if (pMap == nullptr || arrNames.IsEmpty())
        return;
    const std::vector<std::string>& names = arrNames.GetVector();
    for (const CqResultItem* pItem : m_arrResultItems.GetElements()) {
        CqPEDCodePtrArray* pCodes = nullptr;
        if (pItem == nullptr || !pMap->Lookup(pItem->GetQSetQAIdKey(), pCodes) || pCodes == nullptr)
            continue;
        const CqUtility::StringArray args = {pItem->GetFormValue()};
        for (const CqPEDCode* pCode : pCodes->GetData()) {
            std::string name;
            std::string value;
            if (pCode == nullptr || !pCode->GetVariable(name, value))
                continue;
            if (std::find(names.begin(), names.end(), name) != names.end())
                mapValues.SetAt(name, CqUtility::ReplaceArgs(value, args));
        }
    }
}

// --- scales, other lists, Kelvara ------------------------------------------------

namespace {

const CqScale* FindScale(const std::vector<CqScale>& scales, const std::string& idText)
{
    for (const CqScale& scale : scales)
        if (vexa::EqualsNoCase(scale.GetOID().GetText(), idText))
            return &scale;
    return nullptr;
}

}  // namespace

bool CqScreeningData::GetScaleScoreInfo(int32_t iScale, QScaleScoreInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_SCALE_INFO_NULL, VEXA_ERC_SCALE_INFO_SIZE, status))
        return false;
    if (iScale < 0 || static_cast<size_t>(iScale) >= m_arrScales.size()) {
        status.SetErc(VEXA_ERC_NO_SUCH_SCALE);
        return false;
    }
    return m_arrScales[static_cast<size_t>(iScale)].GetApiScale(pInfo, status);
}

bool CqScreeningData::GetScaleTexts(const std::string& idText, std::string& score, std::string& interpretation) const
{
    const CqScale* p = FindScale(m_arrScales, idText);
    if (p == nullptr)
        return false;
    score = p->GetScoreText();
    interpretation = p->GetInterpretation();
    return true;
}

int32_t CqScreeningData::GetScaleScore(const std::string& idText, int32_t nDefault) const
{
    const CqScale* p = FindScale(m_arrScales, idText);
    return p != nullptr ? p->GetScore() : nDefault;
}

bool CqScreeningData::HasScale(const std::string& idText) const
{
    return FindScale(m_arrScales, idText) != nullptr;
}

void CqScreeningData::CountScales(CqLogFileManager* pLogs) const
{
    if (pLogs == nullptr)
        return;
    std::unordered_set<int32_t> counted;
    for (const CqScale& scale : m_arrScales)
        if (counted.insert(scale.GetId()).second)
            pLogs->CountScale(scale.GetId());
}

void CqScreeningData::SetHealthRisks(CqHealthRiskPtrArray& risks)
{
    if (&risks == &m_arrHealthRisks)
        return;
    m_arrHealthRisks.RemoveAllAndDelete();
    for (CqHealthRisk* p : risks)
        m_arrHealthRisks.Add(p);
    risks.RemoveAll();
}
