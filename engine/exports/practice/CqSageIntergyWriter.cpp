/*
 * Prints the encounter XML with tinyxml2 from the data record alone. Each write clears the notes
 * and has BuildFrame lay down the declaration, document, practice, patient and encounter and
 * return the findings element. It then fills the findings from the items in its own layout and
 * hands off to FinishDocument, which adds the scale findings under the encounter and prints
 * compactly. Notes on items that could not be mapped gather in m_notes for GetUnmappedNotes, and a
 * caller can append them with AppendUnmappedNotes to the file GetUnmappedCodesPath names. All
 * element text passes through XmlText.
 */
#include "exports/practice/CqSageIntergyWriter.h"

#include <charconv>
#include <fcntl.h>
#include <map>
#include <unistd.h>

#include <tinyxml2.h>

#include "platform/TextFile.h"
#include "platform/CodePage.h"
#include "platform/ModulePath.h"
#include "platform/StringUtil.h"
#include "terminology/CqPEDCodeValueTemporalConceptDuration.h"

namespace {

using tinyxml2::XMLElement;

struct SageScaleFinding {
    const char* oid;
    int32_t nMedcinId;
    const char* name;
};

// A scale whose OID is not in this table gets no finding; the name is written only as a comment
// inside the finding.
constexpr SageScaleFinding kSageScaleFindings[] = {
    {"1.5.56.4", 1000004431, "Alcohol Use Disorder Identification Test (AUDIT)"},
    {"1.5.16.4", 1000004432, "AUA BPH Symptom Scale"},
    {"1.5.32.1", 1000004433, "Drug Abuse Screening Test (DAST-10)"},
    {"1.5.18.2", 115262, "Epworth Sleepiness Scale"},
    {"1.5.37.2", 1000004434, "Mental Health Inventory Screening Test (MHI-5)"},
    {"1.5.56.3", 1000004435, "Michigan Alcoholism Screening Test (MAST)"},
    {"1.5.239.2", 1000003818, "Neck Disability Index"},
    {"1.5.244.2", 1000001348, "Oswestry Low Back Pain Disability Index"},
    {"1.5.255.2.1", 1000004436, "Patient Health Questionnaire (PHQ-9)"},
    {"1.5.60.2", 1000004437, "Modified Checklist for Autism in Toddlers"},
};

XMLElement* SageChild(XMLElement* parent, const char* name, const std::string& text)
{
    // Every text child goes through XmlText, so text that is not UTF-8 or holds control characters
    // is not handed to tinyxml2 as it is.
    XMLElement* e = parent->InsertNewChildElement(name);
    e->SetText(CqSageIntergyWriter::XmlText(text).c_str());
    return e;
}

void SageChildIf(XMLElement* parent, const char* name, const std::string& text)
{
    // An empty text omits the element entirely, which is how absent type codes of a record drop
    // out.
    if (!text.empty())
        SageChild(parent, name, text);
}

void SageTiming(XMLElement* parent, const char* name, double value, const std::string& unit)
{
    // -1 is the record's marker for an absent amount; the unit child, when there is one, comes
    // before the value.
    if (value == -1)
        return;
    XMLElement* e = parent->InsertNewChildElement(name);
    SageChildIf(e, "unit", unit);
    SageChild(e, "value", CqSageIntergyWriter::FormatG(value));
}

void SageMappedFinding(XMLElement* findings, const CqSageItem& item, const CqSageMedcinRecord& m, bool bOutputIds)
{
    XMLElement* f = findings->InsertNewChildElement("finding");
    // Children follow a fixed order (id, modifier, prefix, result, value, duration, episode, ros,
    // note, status, unit), and each optional one is left out when empty or -1.
    SageChild(f, "medcinId", vexa::FormatInt(m.nMedcinId));
    SageChildIf(f, "modifier", m.modifier);
    SageChildIf(f, "prefix", m.prefix);
    SageChildIf(f, "result", m.result);
    if (m.dValue != -1)
        SageChild(f, "value", CqSageIntergyWriter::FormatG(m.dValue));
    SageTiming(f, "duration", m.dDuration, m.durationUnit);
    // The four episode bounds are written only inside an episode, so they are dropped when the
    // record has no episode code.
    if (!m.episode.empty()) {
        XMLElement* e = f->InsertNewChildElement("episode");
        SageChild(e, "occurType", m.episode);
        SageTiming(e, "lastFrom", m.dLastFrom, m.lastFromUnit);
        SageTiming(e, "lastTo", m.dLastTo, m.lastToUnit);
        SageTiming(e, "occurFrom", m.dOccurFrom, m.occurFromUnit);
        SageTiming(e, "occurTo", m.dOccurTo, m.occurToUnit);
    }
    // The record's own ros text wins; the item's review-of-systems flag only supplies "Y" when the
    // record has none.
    if (!m.ros.empty())
        SageChild(f, "ros", m.ros);
    else if (item.bReviewOfSystems)
        SageChild(f, "ros", "Y");
    std::string note = m.note;
    // With ids on, the note gets a trace such as
    // "[{Seq=3}{QSetID=12}{QuestionID=4}{AnswerID=9}{MedcinNumber=100}]", so a note element
    // appears even when the record's note is empty.
    if (bOutputIds)
        note += "[{Seq=" + vexa::FormatInt(item.nSequence) + "}{QSetID=" + vexa::FormatInt(item.nQSetId) +
                "}{QuestionID=" + vexa::FormatInt(item.nQuestionId) + "}{AnswerID=" + vexa::FormatInt(item.nAnswerId) +
                "}{MedcinNumber=" + vexa::FormatInt(m.nMedcinId) + "}]";
    SageChildIf(f, "note", note);
    SageChildIf(f, "status", m.status);
    SageChildIf(f, "unit", m.valueUnit);
}

// The timing of a duration the answer's PED code states: a range as an
// episode, a single amount as a duration; whole numbers.
void SagePEDTiming(XMLElement* f, const std::string& text)
{
    CqPEDCodeValueTemporalConceptDuration duration;
    duration.SetFromText(text);
    // Text the duration parser does not accept adds nothing to the finding.
    if (!duration.IsValid())
        return;
    auto timing = [](XMLElement* parent, const char* name, int32_t amount, int32_t unit) {
        XMLElement* e = parent->InsertNewChildElement(name);
        // Unlike SageTiming, this writes the unit element even when UnitLetter returns an empty
        // string.
        SageChild(e, "unit", CqSageIntergyWriter::UnitLetter(unit));
        SageChild(e, "value", vexa::FormatInt(amount));
    };
    // A range takes precedence: when the text yields both a range and an exact amount, only the
    // episode is written.
    if (duration.HasRange()) {
        XMLElement* e = f->InsertNewChildElement("episode");
        SageChild(e, "occurType", "I");
        timing(e, "lastFrom", duration.GetLowAmount(), duration.GetLowUnit());
        timing(e, "lastTo", duration.GetHighAmount(), duration.GetHighUnit());
    } else if (duration.HasExact()) {
        XMLElement* e = f->InsertNewChildElement("duration");
        SageChild(e, "unit", CqSageIntergyWriter::UnitLetter(duration.GetExactUnit()));
        SageChild(e, "value", vexa::FormatInt(duration.GetExactAmount()));
    }
}

}  // namespace

std::string CqSageIntergyWriter::UnitLetter(int32_t unit)
{
    switch (unit) {
    case 1:
    case 2:
        return "N";
    case 3:
        return "H";
    case 4:
        return "D";
    case 5:
        return "W";
    case 6:
        return "M";
    case 7:
        return "Y";
    default:
        return "";
    }
}

std::string CqSageIntergyWriter::XmlComment(const std::string& text)
{
    // "--" may not stand inside a comment, nor "-" at its end.
    std::string out;
    for (const char c : XmlText(text)) {
        // The check runs on the XmlText result, and a hyphen after a hyphen gets a blank first;
        // with the trailing check below, "a--b-" becomes "a- -b- " and "---" becomes "- - - ".
        if (c == '-' && !out.empty() && out.back() == '-')
            out += ' ';
        out += c;
    }
    if (!out.empty() && out.back() == '-')
        out += ' ';
    return out;
}

std::string CqSageIntergyWriter::FormatG(double value)
{
    char buffer[64];
    // std::to_chars with the general format and precision 6 behaves like %g without consulting the
    // locale: 2.5 gives "2.5", 1234567 gives "1.23457e+06"; 64 bytes hold any such result.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string CqSageIntergyWriter::XmlText(const std::string& text)
{
    // Valid UTF-8 passes unchanged; any other text is taken as Windows-1252 and converted.
    std::string utf8 = vexa::IsValidUtf8(text) ? text : vexa::CodePageToUtf8(text, vexa::kCodePage1252);
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes below 0x20 other than tab, line feed and carriage return are dropped; bytes from
        // 0x80 up are kept as parts of multi-byte characters.
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        out += c;
    }
    return out;
}

std::filesystem::path CqSageIntergyWriter::GetUnmappedCodesPath()
{
    // The file sits under the running module's folder, not the working directory.
    return vexa::GetModuleFolder() / "HVOutput" / "Report-PEDCodesToMedcinUnmapped.txt";
}

bool CqSageIntergyWriter::AppendUnmappedNotes(const std::string& path, const std::string& time,
                                              const std::vector<std::string>& notes)
{
    // Every line whole or none of them: a failed append is cut back off.
    std::string lines;
    // All lines are built first and handed over in one call, each ending in a line feed; an empty
    // note list hands over an empty string.
    for (const std::string& note : notes)
        lines += time + '\t' + note + '\n';
    return vexa::TryAppendToFile(path, lines);
}

// The frame both layouts share: declaration, document, practice, patient,
// encounter; `now` null for the first layout, which has no version comments.
XMLElement* CqSageIntergyWriter::BuildFrame(tinyxml2::XMLDocument& doc, const COleDateTime* now,
                                            XMLElement*& encounter) const
{
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"utf-8\""));
    XMLElement* document = doc.NewElement("document");
    doc.InsertEndChild(document);
    document->SetAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    document->SetAttribute("xmlns:ps", "http://www.intergy.com/Intergy/encounter/XMLSchema.xsd IntergyXMLSchema.xsd");
    // Empty data fields fall back to fixed defaults: "CVL" for the source, "MMC" for the practice
    // code and "10" for the patient number; the encounter GUID has no default and may be written
    // empty.
    SageChild(document, "documentSource", m_data.documentSource.empty() ? "CVL" : m_data.documentSource);
    // Only the second layout passes a time, so only it gets the version and generation comments.
    if (now != nullptr) {
        document->InsertNewComment("Report version: 2");
        document->InsertNewComment(("Report generated: " + now->Format("%Y%m%d_%H%M%S")).c_str());
    }
    XMLElement* practice = document->InsertNewChildElement("practices")->InsertNewChildElement("practice");
    SageChild(practice, "practiceCode", m_data.providerId.empty() ? "MMC" : m_data.providerId);
    XMLElement* patient = practice->InsertNewChildElement("patients")->InsertNewChildElement("patient");
    patient->SetAttribute("patientNumber", XmlText(m_data.patientId.empty() ? "10" : m_data.patientId).c_str());
    // The encounter goes back through the reference because FinishDocument appends the scale
    // findings to it, beside the findings element rather than inside it.
    encounter = patient->InsertNewChildElement("encounters")->InsertNewChildElement("encounter");
    encounter->SetAttribute("sourceEncounter", XmlText(m_data.patientGuid).c_str());
    encounter->InsertNewComment(("Interview start date: " + m_data.startTime.Format("%Y%m%d%H%M%S")).c_str());
    return encounter->InsertNewChildElement("findings");
}

// One finding per scored scale with a fixed MEDCIN code, then the print.
std::string CqSageIntergyWriter::FinishDocument(tinyxml2::XMLDocument& doc, XMLElement* encounter) const
{
    for (const CqSageScale& scale : m_data.scales) {
        // Each scale is matched against the whole table, so scale findings follow the order of the
        // data's scales, not of the table.
        for (const SageScaleFinding& known : kSageScaleFindings) {
            if (scale.oid != known.oid)
                continue;
            XMLElement* f = encounter->InsertNewChildElement("finding");
            f->InsertNewComment(known.name);
            SageChild(f, "medcinId", vexa::FormatInt(known.nMedcinId));
            SageChild(f, "value", vexa::FormatInt(scale.nScore));
        }
    }
    // Compact mode prints without indentation or line breaks, into the printer's own buffer, which
    // CStr then returns.
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    return std::string(printer.CStr());
}

std::string CqSageIntergyWriter::WriteEncounterV2(const COleDateTime& now)
{
    // Notes belong to the latest write only; a second call drops the earlier ones.
    m_notes.clear();
    tinyxml2::XMLDocument doc;
    XMLElement* encounter = nullptr;
    XMLElement* findings = BuildFrame(doc, &now, encounter);

    // Used as a set of record ids: the first item that reaches a record writes it, so the ids in
    // the note trace are that item's, and later items mapping to the same record add nothing.
    std::map<int32_t, int32_t> written;
    // Without both maps the loop runs over an empty list, so neither findings nor notes are
    // produced.
    for (const CqSageItem& item : m_data.bKnowledgeBase ? m_data.items : std::vector<CqSageItem>()) {
        if (!item.bHasPEDCodes) {
            m_notes.push_back(vexa::Format("NO PEDCODE: idQSet=%d, idQuestion=%d, idAnswer=%d", item.nQSetId,
                                           item.nQuestionId, item.nAnswerId));
            continue;
        }
        for (const CqSagePEDCode& ped : item.pedCodes) {
            if (!ped.bHasMedicalFinding) {
                m_notes.push_back("NO MEDICAL FINDING: idPEDCode=" + vexa::FormatInt(ped.nId) +
                                  ", PEDCode=" + ped.text + ", idQSet=" + vexa::FormatInt(item.nQSetId) +
                                  ", idQuestion=" + vexa::FormatInt(item.nQuestionId) +
                                  ", idAnswer=" + vexa::FormatInt(item.nAnswerId));
                continue;
            }
            // A code whose medical finding has no linked record is skipped here without a note.
            if (!ped.medcin || !written.emplace(ped.medcin->nRecordId, ped.medcin->nRecordId).second)
                continue;
            SageMappedFinding(findings, item, *ped.medcin, m_data.bOutputIds);
        }
    }
    return FinishDocument(doc, encounter);
}

std::string CqSageIntergyWriter::WriteEncounterV1()
{
    m_notes.clear();
    tinyxml2::XMLDocument doc;
    XMLElement* encounter = nullptr;
    XMLElement* findings = BuildFrame(doc, nullptr, encounter);
    // Without the term map the loop is empty, as in the second layout.
    for (const CqSageItem& item : m_data.bTermMap ? m_data.items : std::vector<CqSageItem>()) {
        // Prefix and note carry over to a later term without a MEDCIN id.
        std::string prefix, note;
        for (const CqSageTerm& term : item.terms) {
            std::string medcinId;
            // A term without an id uses the item's PED text as its id and keeps the prefix and
            // note of the last term with one: terms {100, "P", "N"} then {0} give a second finding
            // with the PED text as id, prefix P and note N.
            if (term.nMedcinId != 0) {
                medcinId = vexa::FormatInt(term.nMedcinId);
                prefix = term.prefix;
                note = term.note;
            } else {
                medcinId = item.pedText;
            }
            // A term without an id on an item with no PED text writes nothing.
            if (medcinId.empty())
                continue;
            std::string fullNote = note;
            if (m_data.bOutputIds)
                fullNote += "[{Seq=" + vexa::FormatInt(item.nSequence) + "}{QSetID=" + vexa::FormatInt(item.nQSetId) +
                            "}{QuestionID=" + vexa::FormatInt(item.nQuestionId) +
                            "}{AnswerID=" + vexa::FormatInt(item.nAnswerId) + "}{MedcinNumber=" + medcinId + "}]";
            XMLElement* f = findings->InsertNewChildElement("finding");
            // XmlComment keeps a double hyphen in the title or PED text from ending the comment
            // early.
            f->InsertNewComment(XmlComment(item.categoryTitle + ", " + item.pedText).c_str());
            SageChild(f, "medcinId", medcinId);
            if (item.bReviewOfSystems)
                SageChild(f, "ros", "Y");
            SageChildIf(f, "prefix", prefix);
            SageChild(f, "result", item.bPositive ? "A" : "N");
            if (item.bWorkingCopy && item.bTiming)
                SagePEDTiming(f, item.timingText);
            SageChildIf(f, "note", fullNote);
        }
        // Only an item with PED text and no terms leaves a note, and that note is the PED text
        // alone.
        if (item.terms.empty() && item.bWorkingCopy)
            m_notes.push_back(item.pedText);
    }
    return FinishDocument(doc, encounter);
}
