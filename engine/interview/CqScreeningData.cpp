/*
 * Builds, resets, copies and archives the screening record, and reads and writes the block hosts
 * exchange. Serialize writes every collaborator's fields in one fixed order and reads the same
 * order back, skipping fields newer than the loaded schema, so both branches must change together.
 * Blocks come in through ReadBlob, which validates the caller's record, deserializes into this
 * object and resets it on any failure. FromBlob adds the knowledge-base repairs on top, or falls
 * back to a copy of the session record. CopyToBlob archives into m_blob, and the caller's record
 * points at that buffer until the next release or load.
 */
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
    // The bound assumes each element takes at least one byte. A count of 1,000 with 40 bytes left
    // is refused at once, instead of being read until the data runs out.
    if (n > ar.BytesRemaining())
        ar.ThrowArchive(CArchiveException::endOfFile);
    // Elements are made as they are read: a damaged count in a large block
    // costs no more memory than the elements really there.
    std::vector<T> read;
    // Capped at 256, so a large count that passes the byte check still reserves only a small block
    // up front.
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
    // Unlike the value arrays, all n strings are allocated up front; the byte check above is what
    // bounds n.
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

// Declared ahead so the property-map overload below can call the plain-map form.
void SerializeMap(CArchive& ar, std::map<std::string, std::string>& map);

// Properties are stored in name order; read back, that is their order too.
void SerializeMap(CArchive& ar, CqPropertyMap& properties)
{
    // The store branch writes this sorted copy, and the load branch overwrites it and rebuilds the
    // property map from it.
    std::map<std::string, std::string> map = properties.Sorted();
    SerializeMap(ar, map);
    if (!ar.IsStoring())
        properties = CqPropertyMap(map);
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
    // Each pair takes at least two bytes, one per string, so half the remaining bytes bounds the
    // count.
    if (n > ar.BytesRemaining() / 2)
        ar.ThrowArchive(CArchiveException::endOfFile);
    std::map<std::string, std::string> read;
    for (uint32_t i = 0; i < n; ++i) {
        std::string key, value;
        ar >> key >> value;
        // A key repeated later in the block overwrites the earlier value, so the map can end up
        // smaller than the count.
        read[key] = value;
    }
    map = std::move(read);
}

void SerializeDate(CArchive& ar, COleDateTime& dt)
{
    if (ar.IsStoring()) {
        // The status is stored beside the value because a null or invalid date still carries a
        // double, and the double alone would read back as a valid date.
        ar << static_cast<int32_t>(dt.GetStatus()) << static_cast<double>(dt);
        return;
    }
    int32_t nStatus = 0;
    double value = 0;
    ar >> nStatus >> value;
    // Constructing from the double sets a status of its own, which the next statement replaces
    // with the stored one.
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

// Delegates to the default constructor, so every member is reset and the classes are registered
// before Copy overwrites the fields.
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

CqScreeningData::~CqScreeningData() = default;

void CqScreeningData::Reset()
{
    // Reset also bumps the count, so a load that resets and then fails still registers as a
    // replacement.
    ++m_nReplaceCount;
    m_people = CqScreeningPeople();
    m_encounter.Reset();
    m_results.GetResultItems().DeleteAll();
    m_derived.Clear();
    m_arrComplaints.clear();
    m_properties = CqScreeningProperties();
    // The category lists and their index are cleared directly through friend access; the index
    // must always be emptied together with the list it points into.
    m_categories.m_arrQSetCategories.clear();
    m_categories.m_arrQCategories.clear();
    m_categories.m_mapQCategoryIndex.clear();
    m_kelvara = CqScreeningKelvara();
    // Zero marks a record that was not loaded from a block.
    m_nSchemaLoaded = 0;
    m_bComplaintsChanged = false;
}

void CqScreeningData::Copy(const CqScreeningData& other)
{
    ++m_nReplaceCount;
    m_people = other.m_people;
    m_encounter = other.m_encounter;
    m_results.CopyFrom(other.m_results);
    m_derived.CopyFrom(other.m_derived);
    m_arrComplaints = other.m_arrComplaints;
    m_properties = other.m_properties;
    m_categories.m_arrQSetCategories = other.m_categories.m_arrQSetCategories;
    m_categories.m_arrQCategories = other.m_categories.m_arrQCategories;
    // The blob is not copied. This record gets its own buffer on its next CopyToBlob, and a record
    // that points at the source's buffer keeps pointing there.
    m_blob.clear();
    m_nSchemaLoaded = other.m_nSchemaLoaded;
    m_kelvara = other.m_kelvara;
    m_bComplaintsChanged = other.m_bComplaintsChanged;
    // Rebuilt last, from the question list just copied, so the positions match this record's own
    // vector.
    m_categories.RebuildQCategoryIndex();
}

void CqScreeningData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version word is always the newest schema; the read branch uses it to decide which
        // trailing fields exist.
        ar << kSchema;
        // Deidentification applies only to this write. The flag is cleared on success and again
        // before rethrowing, so later writes of the patient are not deidentified.
        m_people.m_patient.SetDeidentifyOnWrite(m_people.m_bDeidentifyPatient);
        try {
            m_people.m_patient.Serialize(ar);
        } catch (...) {
            m_people.m_patient.SetDeidentifyOnWrite(false);
            throw;
        }
        m_people.m_patient.SetDeidentifyOnWrite(false);
        m_results.m_arrResultItems.Serialize(ar);
        SerializeValues(ar, m_arrComplaints);
        SerializeValues(ar, m_properties.m_arrProperties);
        SerializeDate(ar, m_encounter.m_dtStart);
        m_people.m_provider.Serialize(ar);
        SerializeValues(ar, m_derived.m_arrScales);
        SerializeValues(ar, m_categories.m_arrQSetCategories);
        SerializeValues(ar, m_derived.m_arrCarePlanItems);
        SerializeValues(ar, m_derived.m_arrLogicianObservations);
        SerializeValues(ar, m_derived.m_arrFormFieldResults);
        SerializeValues(ar, m_derived.m_arrCarePlanRules);
        SerializeValues(ar, m_derived.m_arrMedicalConditions);
        SerializeValues(ar, m_derived.m_arrMedWords);
        m_derived.m_arrHealthRisks.Serialize(ar);
        m_people.m_employer.Serialize(ar);
        SerializeMap(ar, m_properties.m_mapProperties);
        // These three encounter values are written together but read under two schema checks, 26
        // and 27.
        ar << m_encounter.m_nClientParameters << m_encounter.m_nStartBias << m_encounter.m_nPatientBias;
        SerializeValues(ar, m_categories.m_arrQCategories);
        m_encounter.m_cursor.Serialize(ar);
        SerializeTexts(ar, m_kelvara.m_arrKelvaraTemplateNames);
        SerializeTexts(ar, m_kelvara.m_arrKelvaraChiefComplaints);
        SerializeFlags(ar, m_kelvara.m_arrKelvaraFollowups);
        ar << m_encounter.m_nHistorian << m_encounter.m_strHistorian;
        m_encounter.m_encounterSettings.Serialize(ar);
        return;
    }

    // The previous blob buffer is released first, so a caller's record still pointing at it must
    // not be used after a load.
    ReleaseBlob();
    Reset();
    ar >> m_nSchemaLoaded;
    const uint32_t v = m_nSchemaLoaded;
    // An unknown version leaves the record reset, with m_nSchemaLoaded holding that version;
    // ReadBlob checks it once Serialize returns and refuses the block.
    if (v < kOldestSchema || v > kSchema)
        return;
    m_people.m_patient.Serialize(ar);
    m_results.m_arrResultItems.Serialize(ar);
    SerializeValues(ar, m_arrComplaints);
    SerializeValues(ar, m_properties.m_arrProperties);
    SerializeDate(ar, m_encounter.m_dtStart);
    m_people.m_provider.Serialize(ar);
    SerializeValues(ar, m_derived.m_arrScales);
    SerializeValues(ar, m_categories.m_arrQSetCategories);
    // Each later field is read only when the block's schema includes it. A schema 20 block stops
    // after the care plan rules and leaves every later field at its reset value.
    if (v >= 16)
        SerializeValues(ar, m_derived.m_arrCarePlanItems);
    if (v >= 17)
        SerializeValues(ar, m_derived.m_arrLogicianObservations);
    if (v >= 18)
        SerializeValues(ar, m_derived.m_arrFormFieldResults);
    if (v >= 20)
        SerializeValues(ar, m_derived.m_arrCarePlanRules);
    if (v >= 21)
        SerializeValues(ar, m_derived.m_arrMedicalConditions);
    if (v >= 22)
        SerializeValues(ar, m_derived.m_arrMedWords);
    if (v >= 23)
        m_derived.m_arrHealthRisks.Serialize(ar);
    if (v >= 24)
        m_people.m_employer.Serialize(ar);
    if (v >= 25)
        SerializeMap(ar, m_properties.m_mapProperties);
    if (v >= 26)
        ar >> m_encounter.m_nClientParameters;
    if (v >= 27)
        ar >> m_encounter.m_nStartBias >> m_encounter.m_nPatientBias;
    if (v >= 28)
        SerializeValues(ar, m_categories.m_arrQCategories);
    if (v >= 29)
        m_encounter.m_cursor.Serialize(ar);
    if (v >= 30) {
        SerializeTexts(ar, m_kelvara.m_arrKelvaraTemplateNames);
        SerializeTexts(ar, m_kelvara.m_arrKelvaraChiefComplaints);
        SerializeFlags(ar, m_kelvara.m_arrKelvaraFollowups);
        // Keep the two lists aligned whatever the block said.
        m_kelvara.m_arrKelvaraFollowups.resize(m_kelvara.m_arrKelvaraChiefComplaints.size(), 0);
    }
    if (v >= 31)
        ar >> m_encounter.m_nHistorian >> m_encounter.m_strHistorian;
    if (v >= 32)
        m_encounter.m_encounterSettings.Serialize(ar);
    // Rebuilt after all fields, since the question category list was replaced wholesale.
    m_categories.RebuildQCategoryIndex();
}

bool CqScreeningData::ValidateBlobInfo(const QScreeningDataInfo* pInfo, CqStatus& status)
{
    if (!CheckRecord(pInfo, VEXA_ERC_SCREENING_DATA_NULL, VEXA_ERC_SCREENING_DATA_SIZE, status))
        return false;
    // A negative size or a size without data is refused; zero bytes with a null pointer passes as
    // an empty block.
    if (pInfo->cbData < 0 || (pInfo->cbData != 0 && pInfo->pData == nullptr)) {
        status.SetErc(VEXA_ERC_SCREENING_DATA_ACCESS);
        return false;
    }
    return true;
}

void CqScreeningData::ReleaseBlob()
{
    // Swapping with an empty vector frees the buffer's memory, which clear alone would keep.
    std::vector<uint8_t>().swap(m_blob);
}

bool CqScreeningData::CopyToBlob(QScreeningDataInfo* pInfo, CqStatus& status)
{
    status.Reset();
    // The previous buffer is dropped before validation, so even a failing call leaves no block
    // held.
    ReleaseBlob();
    if (!ValidateBlobInfo(pInfo, status))
        return false;
    CMemFile file;
    {
        // The archive is closed inside this scope so that everything is flushed to the memory file
        // before Detach takes its bytes.
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        ar.Close();
    }
    m_blob = file.Detach();
    // An empty archive gives the caller a null pointer rather than the data() of an empty vector.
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
    if (!HasBlob(pInfo))
        return true;
    try {
        // The bytes are copied out of the caller's buffer, so the caller may free it once this
        // call returns.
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
    // A failed read has already reset this record and set the status.
    if (!ReadBlob(pInfo, bRead, status))
        return false;
    // ReadBlob's status is cleared so that both success paths return a clean one.
    status.Reset();
    if (!bRead) {
        // The copy is skipped when the session record is itself the target.
        if (this != &sessionData)
            *this = sessionData;
        return true;
    }
    // Short names are filled before the result items are upgraded, and only for a block actually
    // read, never for the session copy.
    m_categories.FillMissingCategoryShortNames(pDataFile);
    m_results.UpgradeResultItems(pDataFile, m_nSchemaLoaded);
    return true;
}

void CqScreeningData::AddComplaint(const CqComplaint& complaint, bool bSkipSameName)
{
    // An empty name is always added, even with bSkipSameName set.
    if (bSkipSameName && !complaint.GetName().empty())
        for (const CqComplaint& c : m_arrComplaints)
            if (vexa::EqualsNoCase(c.GetName(), complaint.GetName()))
                return;
    m_arrComplaints.push_back(complaint);
    // The flag is set only when a complaint is appended; a skipped duplicate leaves it as it was.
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

void CqScreeningData::SetComplaints(const std::vector<CqComplaint>* pComplaints)
{
    // Replacing the list does not set the changed flag, unlike AddComplaint.
    if (pComplaints != nullptr)
        m_arrComplaints = *pComplaints;
}

CqComplaint CqScreeningData::GetFirstComplaint() const
{
    return m_arrComplaints.empty() ? CqComplaint() : m_arrComplaints.front();
}

void CqScreeningData::SetStringProperty(const std::string& name, const std::string& value)
{
    // The name is stored exactly as given, so names that differ only in letter case become
    // separate entries, while the bias check ignores case.
    m_properties.m_mapProperties[name] = value;
    if (vexa::EqualsNoCase(name, "Patient-TimezoneBias"))
        m_encounter.SetPatientBias(CqScreeningProperties::LeadingInteger(value));
}
