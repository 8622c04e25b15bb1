/*
 * Builds a library data file (m_dataFile) from a tinyxml2-parsed XML document. Load reads the file
 * and hands its text to LoadText, which prepares default gender and age range copies, finds the
 * VexaLibrary root and descends through Questionnaires, Questionnaire, QSets, Questions and
 * Answers, plus Complaints and TOCItems. Each reader creates its objects with ids from NextId and
 * adds them to m_dataFile collections as soon as they exist, so a later failure leaves what was
 * already added in place. Every failure goes through Fail, which fills the status and returns
 * false up the call chain. Within a questionnaire, complaints and TOC items are only targeted at
 * the main question set when a QSets element has come before them.
 */
#include "kbfiles/CqXMLLibrary.h"

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kbfiles/CqLibraryDataFile.h"
#include "kbfiles/CqLibraryFolder.h"
#include "kbfiles/CqLibraryManager.h"
#include "kbfiles/CqTOCItem.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqGender.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "model/CqSymptomModifier.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "platform/StringUtil.h"
#include "services/CqStatus.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "vexa/vexaapi.h"

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

// The trimmed text of the element's first child when that is a text node.
bool XmlLibValue(const XMLElement* pElement, std::string& strValue)
{
    // A null element is allowed and yields false. Only the first child node is looked at, so an
    // element whose first child is a nested element or a comment has no value, even if text
    // follows it.
    const XMLNode* pFirst = pElement != nullptr ? pElement->FirstChild() : nullptr;
    if (pFirst == nullptr || pFirst->ToText() == nullptr || pFirst->Value() == nullptr)
        return false;
    // The value is trimmed, so text made only of spaces gives an empty string and not the caller's
    // default.
    strValue = vexa::Trim(pFirst->Value());
    return true;
}

// The default is used only when there is no leading text node; present text that trims to nothing
// returns "" instead.
std::string XmlLibText(const XMLElement* pElement, const std::string& strDefault = std::string())
{
    std::string strValue;
    return XmlLibValue(pElement, strValue) ? strValue : strDefault;
}

// A decimal number from the start of the text; 0 without one, kept within
// 32 bits.
int32_t XmlLibNumber(const std::string& strText)
{
    // strtoll skips leading whitespace and stops at the first non-digit, so "12abc" gives 12 and
    // "abc" gives 0. It saturates at the 64-bit limits, and the clamps below then bring the value
    // into int32 range: "5000000000" gives INT32_MAX.
    errno = 0;
    const long long n = std::strtoll(strText.c_str(), nullptr, 10);
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(n);
}

// Only the exact trimmed text "1" counts as set; "true", "yes" and "01" all read as false.
bool XmlLibFlag(const XMLElement* pElement)
{
    return XmlLibText(pElement) == "1";
}

// Element names are compared case-sensitively, unlike most values, which go through EqualsNoCase.
bool XmlLibIs(const XMLElement* pElement, const char* pszName)
{
    return pElement->Value() != nullptr && std::string(pElement->Value()) == pszName;
}

std::string XmlLibInvalid(const char* pszParent)
{
    return std::string("Invalid element in <") + pszParent + "> element.";
}

// Where the first child node of any kind is examined: a non-element first
// (a comment or text) counts as an invalid element.
bool XmlLibFirstNodeIsElement(const XMLElement* pElement)
{
    // An element with no children at all passes this check.
    const XMLNode* pFirst = pElement->FirstChild();
    return pFirst == nullptr || pFirst->ToElement() != nullptr;
}

}  // namespace

CqXMLLibrary::CqXMLLibrary()
{
    // Creates the collections up front so that every GetX() on m_dataFile used by the readers
    // returns a list to add to.
    CqLibraryDataFile::CreateCollections(m_dataFile);
}

CqXMLLibrary::~CqXMLLibrary() = default;

int32_t CqXMLLibrary::NextId()
{
    // Ids come from the manager's counter when one is attached; otherwise the local counter is
    // used and then incremented, so each call returns a fresh value.
    return m_pManager != nullptr ? m_pManager->GetNextId() : m_lLocalNextId++;
}

bool CqXMLLibrary::Fail(CqStatus& status, const std::string& strText)
{
    // Every content error carries the same error code; only the text differs. The false return
    // lets callers write "return Fail(...)".
    status.SetErc(VEXA_ERC_LIBRARY_CONTENT);
    status.SetText(strText);
    return false;
}

void CqXMLLibrary::PrepareDefaults()
{
    // Without a manager, or a manager with no engine data file, nothing is copied and the defaults
    // are left as they were.
    const CqDataFile* pEngine = m_pManager != nullptr ? m_pManager->GetDataFile() : nullptr;
    if (pEngine == nullptr)
        return;
    if (const CqGenderPtrArray* pGenders = pEngine->GetGenders())
        for (const CqGender* p : *pGenders) {
            if (p == nullptr)
                continue;
            // Copies are added to this library's own gender list, so the library keeps nothing
            // that points into the engine's collections.
            auto* pCopy = new CqGender(*p);
            m_dataFile.GetGenders()->Add(pCopy);
            // The first copied gender with code 3 becomes the default, and only while no default
            // is set yet. A second call therefore adds more copies but keeps the earlier default.
            if (pCopy->GetGender() == 3 && m_pDefaultGender == nullptr)
                m_pDefaultGender = pCopy;
        }
    if (const CqAgeRangePtrArray* pRanges = pEngine->GetAgeRanges())
        for (const CqAgeRange* p : *pRanges)
            if (p != nullptr && p->GetId() == CqAgeRange::kAnyAgeId) {
                auto* pCopy = new CqAgeRange(*p);
                m_dataFile.GetAgeRanges()->Add(pCopy);
                m_pDefaultAgeRange = pCopy;
            }
}

bool CqXMLLibrary::Load(const std::string& path, CqStatus& status)
{
    status.Reset();
    std::string text;
    if (!CqLibraryFolder::ReadFile(path, text)) {
        m_strFileName = path;
        PrepareDefaults();
        return Fail(status,
                    "Unable to load library file. The file cannot be read or is too large. (line=0, "
                    "column=0) Filename=" +
                        path);
    }
    return LoadText(text, path, status);
}

bool CqXMLLibrary::LoadText(const std::string& text, const std::string& strName, CqStatus& status)
{
    status.Reset();
    m_strFileName = strName;
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLError err = doc.Parse(text.data(), text.size());
    // Runs before the parse result is checked, so the defaults exist even when the text fails to
    // parse.
    PrepareDefaults();
    if (err != tinyxml2::XML_SUCCESS) {
        const char* pszError = doc.ErrorStr();
        // tinyxml2 reports only a line number, so the column in the message is always 0.
        return Fail(status, std::string("Unable to load library file. ") + (pszError != nullptr ? pszError : "") +
                                vexa::Format(" (line=%d, column=%d)", doc.ErrorLineNum(), 0) + " Filename=" + strName);
    }
    // Looks up the first top-level element with this name, so other top-level elements in front of
    // it are passed over.
    const XMLElement* pRoot = doc.FirstChildElement("VexaLibrary");
    if (pRoot == nullptr)
        return Fail(status, "Expected tag <VexaLibrary> not found as first element.");
    // Children are read in document order and reading stops at the first failure. Root children
    // with any other name are ignored without error.
    for (const XMLElement* p = pRoot->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        bool bOk = true;
        if (XmlLibIs(p, "FileInfo"))
            bOk = ReadFileInfo(p, status);
        else if (XmlLibIs(p, "LibraryInfo"))
            bOk = ReadLibraryInfo(p, status);
        else if (XmlLibIs(p, "Questionnaires"))
            bOk = ReadQuestionnaires(p, status);
        if (!bOk)
            return false;
    }
    return true;
}

bool CqXMLLibrary::ReadFileInfo(const XMLElement* pElement, CqStatus& status)
{
    // Only the first child node of FileInfo is examined, and its name is not checked. Its own
    // first child must be a text node, so <FileInfo><FileVersion> 4 </FileVersion></FileInfo> sets
    // version 4.
    const XMLNode* pFirst = pElement->FirstChild();
    if (pFirst == nullptr || pFirst->FirstChild() == nullptr)
        return Fail(status, "Invalid <FileVersion> tag");
    const XMLNode* pText = pFirst->FirstChild();
    if (pText->ToText() == nullptr || pText->Value() == nullptr)
        return Fail(status, "Missing value for <FileVersion>");
    // Non-numeric text gives version 0, through XmlLibNumber.
    m_lFileVersion = XmlLibNumber(vexa::Trim(pText->Value()));
    return true;
}

bool CqXMLLibrary::ReadLibraryInfo(const XMLElement* pElement, CqStatus& status)
{
    // These children are only validated; none of their values are stored.
    static const char* const kAccepted[] = {"Title",   "Author", "Company",   "Description",
                                            "Comment", "EMail",  "Namespace", "ID"};
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        bool bKnown = false;
        for (const char* pszName : kAccepted)
            bKnown = bKnown || XmlLibIs(p, pszName);
        if (!bKnown)
            return Fail(status, XmlLibInvalid("LibraryInfo"));
    }
    return true;
}

bool CqXMLLibrary::ReadQuestionnaires(const XMLElement* pElement, CqStatus& status)
{
    // A comment or text node in first position fails, even when valid Questionnaire elements
    // follow it.
    if (!XmlLibFirstNodeIsElement(pElement))
        return Fail(status, XmlLibInvalid("Questionnaires"));
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (!XmlLibIs(p, "Questionnaire"))
            return Fail(status, XmlLibInvalid("Questionnaires"));
        if (!ReadQuestionnaire(p, status))
            return false;
    }
    return true;
}

bool CqXMLLibrary::ReadQuestionnaire(const XMLElement* pElement, CqStatus& status)
{
    // The main question set is local to one questionnaire. ReadQSets may set it, and Complaints
    // and TOCItems read it, so their relative order matters.
    CqQSet* pMain = nullptr;
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        bool bOk = true;
        // These questionnaire headers are accepted but not stored.
        if (XmlLibIs(p, "ID") || XmlLibIs(p, "Name") || XmlLibIs(p, "Description"))
            continue;
        if (XmlLibIs(p, "Complaints"))
            bOk = ReadComplaints(p, pMain, status);
        else if (XmlLibIs(p, "TOCItems"))
            bOk = ReadTOCItems(p, pMain, status);
        else if (XmlLibIs(p, "QSets"))
            bOk = ReadQSets(p, pMain, status);
        else
            return Fail(status, XmlLibInvalid("Questionnaire"));
        if (!bOk)
            return false;
    }
    return true;
}

bool CqXMLLibrary::ReadQSets(const XMLElement* pElement, CqQSet*& pMain, CqStatus& status)
{
    // Only the first child of QSets can supply the main set. If that child is empty it creates
    // nothing, and pMain keeps its earlier value, which may still be null.
    bool bCandidate = true;
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        CqQSet* pCreated = nullptr;
        bool bOk = true;
        if (XmlLibIs(p, "QSet"))
            bOk = ReadQSet(p, pCreated, status);
        else if (XmlLibIs(p, "QSetGroup"))
            bOk = ReadQSetGroup(p, pCreated, status);
        else
            return Fail(status, XmlLibInvalid("QSets"));
        if (bCandidate && pCreated != nullptr)
            pMain = pCreated;
        // Cleared after the first child whatever it produced, so later sets never become the main
        // set.
        bCandidate = false;
        if (!bOk)
            return false;
    }
    return true;
}

bool CqXMLLibrary::ReadQSet(const XMLElement* pElement, CqQSet*& pCreated, CqStatus& status)
{
    // An empty QSet creates nothing and leaves pCreated null; that counts as success.
    if (pElement->FirstChildElement() == nullptr)
        return true;
    auto* pQSet = new CqQSet;
    // The set starts with a fresh id, empty texts and the new-set category. Its child elements
    // then fill it in, and a repeated child overwrites the earlier value.
    pQSet->Set(NextId(), "", "", false, kNewQSetCategoryId, "", "", "");
    // The set is added before its children are read, so a failure later in this element leaves a
    // partly filled set in the data file.
    m_dataFile.GetQSets()->Add(pQSet);
    pCreated = pQSet;
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (XmlLibIs(p, "ID"))
            pQSet->SetRefName(XmlLibText(p));
        else if (XmlLibIs(p, "Name"))
            pQSet->SetName(XmlLibText(p));
        else if (XmlLibIs(p, "Description"))
            pQSet->SetDescription(XmlLibText(p));
        else if (XmlLibIs(p, "Repeatable"))
            pQSet->SetRepeatable(XmlLibFlag(p));
        else if (XmlLibIs(p, "Questions")) {
            if (!ReadQuestions(p, pQSet, status))
                return false;
        } else
            return Fail(status, XmlLibInvalid("QSet"));
    }
    return true;
}

bool CqXMLLibrary::ReadQSetGroup(const XMLElement* pElement, CqQSet*& pCreated, CqStatus& status)
{
    if (pElement->FirstChildElement() == nullptr)
        return true;
    auto* pGroup = new CqQSetGroup;
    // The group and its question set share one id, so the set can be found from the group by id.
    pGroup->SetId(NextId());
    m_dataFile.GetQSetGroups()->Add(pGroup);
    auto* pQSet = new CqQSet;
    pQSet->Set(pGroup->GetId(), "", "", false, kNewQSetCategoryId, "", "", "");
    m_dataFile.GetQSets()->Add(pQSet);
    pCreated = pQSet;
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (XmlLibIs(p, "ID")) {
            // The ID text is both the set's reference name, which TOCItem TargetID lookups match
            // against, and the group's name.
            pQSet->SetRefName(XmlLibText(p));
            pGroup->SetName(XmlLibText(p));
        } else if (XmlLibIs(p, "Name"))
            pQSet->SetName(XmlLibText(p));
        else if (XmlLibIs(p, "Description"))
            pQSet->SetDescription(XmlLibText(p));
        else if (XmlLibIs(p, "TargetIDs")) {
            std::vector<std::string> names;
            for (const XMLElement* q = p->FirstChildElement(); q != nullptr; q = q->NextSiblingElement()) {
                if (!XmlLibIs(q, "TargetID"))
                    return Fail(status, XmlLibInvalid("TargetIDs"));
                const std::string strName = XmlLibText(q);
                // Empty TargetID entries are dropped; the rest keep their document order.
                if (!strName.empty())
                    names.push_back(strName);
            }
            pGroup->SetMemberNames(names);
        } else
            return Fail(status, XmlLibInvalid("QSetGroup"));
    }
    return true;
}

bool CqXMLLibrary::ReadQuestions(const XMLElement* pElement, CqQSet* pQSet, CqStatus& status)
{
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (!XmlLibIs(p, "Question"))
            return Fail(status, XmlLibInvalid("Questions"));
        if (!ReadQuestion(p, pQSet, status))
            return false;
    }
    return true;
}

bool CqXMLLibrary::ReadQuestion(const XMLElement* pElement, CqQSet* pQSet, CqStatus& status)
{
    std::unique_ptr<CqQuestion> pQuestion;
    std::unique_ptr<CqThreadedQuestion> pEntry;
    CqAnswerSet* pSet = nullptr;
    // The question and its threaded entry exist only when the element has children. An empty
    // Question skips the loop and then fails for missing answers, with empty question text.
    if (pElement->FirstChildElement() != nullptr) {
        pQuestion = std::make_unique<CqQuestion>();
        // New questions start with the library's default gender and age range, which may be null
        // when PrepareDefaults found none.
        pQuestion->Set(NextId(), "", nullptr, m_pDefaultGender, m_pDefaultAgeRange, false, "");
        pEntry = std::make_unique<CqThreadedQuestion>();
        pEntry->SetId(NextId());
        pEntry->SetQuestion(pQuestion.get());
    }
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (XmlLibIs(p, "ID"))
            continue;
        if (XmlLibIs(p, "QuestionText")) {
            // The two characters backslash and n in the text become CR LF; a real newline in the
            // XML is left as it is.
            pQuestion->SetText(vexa::ReplaceAll(XmlLibText(p), "\\n", "\r\n"));
        } else if (XmlLibIs(p, "Gender")) {
            // Each Gender element creates a new gender object, even when the same code was already
            // seen.
            pQuestion->SetGender(ReadGender(p));
        } else if (XmlLibIs(p, "AgeRange")) {
            CqAgeRange* pRange = nullptr;
            if (!ReadAgeRange(p, pRange, status))
                return false;
            // An empty AgeRange yields null here, replacing the default age range with none.
            pQuestion->SetAgeRange(pRange);
        } else if (XmlLibIs(p, "DetailLevel")) {
            std::string strValue;
            // A DetailLevel without text gives 5; text that is not a number gives 0.
            pEntry->SetDetailLevel(XmlLibValue(p, strValue) ? XmlLibNumber(strValue) : 5);
        } else if (XmlLibIs(p, "Control")) {
            pQuestion->SetControl(XmlLibFlag(p));
        } else if (XmlLibIs(p, "AlwaysAsk")) {
            pEntry->SetAlwaysAsk(XmlLibFlag(p) ? 1 : 0);
        } else if (XmlLibIs(p, "Answers")) {
            // A second Answers element replaces pSet; the first answer set stays in the data file
            // but is not used by this question.
            if (!ReadAnswers(p, pQSet, pQuestion.get(), pSet, status))
                return false;
        } else {
            return Fail(status, XmlLibInvalid("Question"));
        }
    }
    // A question needs at least one Answers element with children; an empty one leaves pSet null
    // and ends here.
    if (pSet == nullptr)
        return Fail(status, m_strFileName +
                                " Missing answers for question=" + (pQuestion ? pQuestion->GetText() : std::string()));
    pQuestion->SetAnswerSet(pSet);
    // Duplicates are judged with IsEqual against the questions already in this set, after the
    // answer set is attached, so answers take part in the comparison.
    if (const CqThreadedQuestionPtrArray* pThread = pQSet->GetQuestions())
        for (const CqThreadedQuestion* p : *pThread)
            if (p != nullptr && p->GetQuestion() != nullptr && p->GetQuestion()->IsEqual(*pQuestion))
                return Fail(status,
                            vexa::Format("%s Duplicate question in qset. QSet=%s, Question=%s", m_strFileName.c_str(),
                                         pQSet->GetName().c_str(), pQuestion->GetText().c_str()));
    m_dataFile.GetQuestions(CqLibraryDataFile::Language())->Add(pQuestion.get());
    // Released only after Add, so returning from the function does not delete the object the
    // question list now holds. On the failure paths above, the unique_ptrs delete the question and
    // entry instead.
    CqQuestion* pKept = pQuestion.release();
    (void)pKept;
    // The threaded entry goes both into the library-wide list and into the set's own question
    // list.
    m_dataFile.GetThreadedQuestions()->Add(pEntry.get());
    pQSet->AddQuestion(pEntry.release());
    return true;
}

bool CqXMLLibrary::ReadAnswers(const XMLElement* pElement, CqQSet* pQSet, CqQuestion* pQuestion, CqAnswerSet*& pSet,
                               CqStatus& status)
{
    // Leaves pSet untouched when there are no children, which makes ReadQuestion fail for missing
    // answers.
    if (pElement->FirstChildElement() == nullptr)
        return true;
    pSet = new CqAnswerSet;
    pSet->SetId(NextId());
    m_dataFile.GetAnswerSets(CqLibraryDataFile::Language())->Add(pSet);
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (!XmlLibIs(p, "Answer"))
            return Fail(status, XmlLibInvalid("Answers"));
        if (!ReadAnswer(p, pQSet, pQuestion, pSet, status))
            return false;
    }
    return true;
}

bool CqXMLLibrary::ReadAnswer(const XMLElement* pElement, CqQSet* pQSet, CqQuestion* pQuestion, CqAnswerSet* pSet,
                              CqStatus& status)
{
    // An empty Answer element creates nothing and is not an error.
    if (pQSet == nullptr || pQuestion == nullptr || pElement->FirstChildElement() == nullptr)
        return true;
    auto* pAnswer = new CqAnswer;
    // Starts as not applicable; an AnswerCategory child may change that.
    pAnswer->Set(NextId(), CqAnswer::catNotApplicable, "");
    // Added to the answer list at once, but it joins the answer set only after every child has
    // been read without error.
    m_dataFile.GetAnswers(CqLibraryDataFile::Language())->Add(pAnswer);
    CqQSetCategory* pCategory = nullptr;
    CqSymptomModifier* pModifier = nullptr;
    CqQSet* pFollowup = nullptr;
    CqHVCode* pCode = nullptr;
    CqPEDCodePropertyPtrArray* pProperties = nullptr;
    CqPEDCodePtrArray* pCodes = nullptr;
    CqMediNotesCode* pMediNotes = nullptr;
    // Lists made for this answer go with it when a later child fails.
    auto dropLists = [&] {
        delete pProperties;
        delete pCodes;
    };
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        bool bOk = true;
        if (XmlLibIs(p, "ID")) {
            continue;
        } else if (XmlLibIs(p, "AnswerText")) {
            pAnswer->SetText(XmlLibText(p));
        } else if (XmlLibIs(p, "AnswerCategory")) {
            // With no text the code counts as "NA". Codes are matched without regard to case, and
            // an unknown code leaves the category set by Set.
            const std::string strCode = XmlLibText(p, "NA");
            if (vexa::EqualsNoCase(strCode, "P"))
                pAnswer->SetCategory(CqAnswer::catPositive);
            else if (vexa::EqualsNoCase(strCode, "ND"))
                pAnswer->SetCategory(CqAnswer::catNegativeDenied);
            else if (vexa::EqualsNoCase(strCode, "NR"))
                pAnswer->SetCategory(CqAnswer::catNegativeReported);
            else if (vexa::EqualsNoCase(strCode, "NA"))
                pAnswer->SetCategory(CqAnswer::catNotApplicable);
        } else if (XmlLibIs(p, "ReportCategory")) {
            // Each ReportCategory adds a category without an id, and the last one read is the one
            // stored in the detail.
            pCategory = NewQCategory(XmlLibText(p, "Miscellaneous"), false);
        } else if (XmlLibIs(p, "HPIElement")) {
            pModifier = new CqSymptomModifier(0, 0, XmlLibText(p, "None"));
            m_dataFile.GetSymptomModifiers()->Add(pModifier);
        } else if (XmlLibIs(p, "Branches")) {
            // Only the last non-empty branch target becomes the follow-up set.
            bOk = ReadBranches(p, pFollowup, status);
        } else if (XmlLibIs(p, "ReportCodes")) {
            bOk = ReadReportCodes(p, pCode, status);
        } else if (XmlLibIs(p, "PEDCodes")) {
            // A repeated PEDCodes element replaces the earlier list; the old list is deleted
            // first, so nothing leaks.
            delete pProperties;
            pProperties = nullptr;
            bOk = ReadPEDCodes(p, pProperties, status);
        } else if (XmlLibIs(p, "PEDCodes2")) {
            delete pCodes;
            pCodes = nullptr;
            bOk = ReadPEDCodes2(p, pCodes, status);
        } else if (XmlLibIs(p, "EMRCodes")) {
            bOk = ReadEMRCodes(p, pMediNotes, status);
        } else {
            bOk = Fail(status, XmlLibInvalid("Answer"));
        }
        if (!bOk) {
            dropLists();
            return false;
        }
    }
    pSet->AddAnswer(pAnswer);
    // Details, follow-ups and code lists are all keyed by the triple of set id, question id and
    // answer id.
    const CqQSetQAIdKey key(pQSet->GetId(), pQuestion->GetId(), pAnswer->GetId());
    auto* pDetail = new CqQQADetail;
    pDetail->SetReportCategory(pCategory);
    pDetail->SetHVCode(pCode);
    // The same report code serves as both the HV code and the report HV code.
    pDetail->SetReportHVCode(pCode);
    pDetail->SetSymptomModifier(pModifier);
    pDetail->SetMediNotesCode(pMediNotes);
    CqMapQSetQAToDetailPtr& details = *m_dataFile.GetQSetQAToDetailMap();
    CqQQADetail* pOld = nullptr;
    // An existing detail under the same key is deleted before it is replaced, so the map holds one
    // owned detail per key.
    if (details.Lookup(key, pOld))
        delete pOld;
    details[key] = pDetail;
    // The map stores the placeholder set created by ReadBranches, not a set from m_dataFile.
    if (pFollowup != nullptr)
        (*m_dataFile.GetQSetQAToFollowupQSetMap())[key] = pFollowup;
    // A null list means the element was absent or empty. A list left with no entries is deleted
    // instead of stored. An existing list under the key is deleted and replaced, so the map owns
    // what it holds.
    auto store = [&key](auto& map, auto* pList) {
        if (pList == nullptr)
            return;
        if (pList->GetSize() == 0) {
            delete pList;
            return;
        }
        // Names the pointee type of whichever list is passed, so one lambda serves both maps.
        std::remove_pointer_t<decltype(pList)>* pOldList = nullptr;
        if (map.Lookup(key, pOldList))
            delete pOldList;
        map[key] = pList;
    };
    store(*m_dataFile.GetQQAToPEDCodePropertyMap(), pProperties);
    store(*m_dataFile.GetQQAToPEDCodeMap(), pCodes);
    return true;
}

bool CqXMLLibrary::ReadBranches(const XMLElement* pElement, CqQSet*& pFollowup, CqStatus& status)
{
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (!XmlLibIs(p, "Branch"))
            return Fail(status, XmlLibInvalid("Branches"));
        for (const XMLElement* q = p->FirstChildElement(); q != nullptr; q = q->NextSiblingElement()) {
            if (!XmlLibIs(q, "TargetID"))
                return Fail(status, XmlLibInvalid("Branch"));
            const std::string strName = XmlLibText(q);
            if (strName.empty())
                continue;
            // Each named target becomes a placeholder set that carries only its reference name.
            // m_placeholders owns it, and it is not added to m_dataFile's sets.
            auto pPlaceholder = std::make_unique<CqQSet>();
            pPlaceholder->SetRefName(strName);
            // Each later target overwrites the pointer, so the last named target in the last
            // Branch wins.
            pFollowup = pPlaceholder.get();
            m_placeholders.push_back(std::move(pPlaceholder));
        }
    }
    return true;
}

bool CqXMLLibrary::ReadReportCodes(const XMLElement* pElement, CqHVCode*& pCode, CqStatus& status)
{
    // An empty ReportCodes element leaves pCode unchanged.
    if (pElement->FirstChildElement() == nullptr)
        return true;
    auto* pNew = new CqHVCode;
    pNew->Set(NextId(), "", "", "");
    m_dataFile.GetHVCodes(CqLibraryDataFile::Language())->Add(pNew);
    // With several ReportCodes elements the last one is used, while earlier codes stay in the code
    // list.
    pCode = pNew;
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (XmlLibIs(p, "ID"))
            continue;
        // ID children are skipped; the code's id always comes from NextId.
        if (XmlLibIs(p, "ProviderText"))
            pNew->SetDoctorText(XmlLibText(p));
        else if (XmlLibIs(p, "PatientText"))
            pNew->SetPatientText(XmlLibText(p));
        else if (XmlLibIs(p, "AbbrProviderText"))
            pNew->SetAbbrDoctorText(XmlLibText(p));
        else if (XmlLibIs(p, "CodeProperties"))
            pNew->SetCategoriesFromText(XmlLibText(p));
        else
            return Fail(status, XmlLibInvalid("ReportCode"));
    }
    return true;
}

bool CqXMLLibrary::ReadPEDCodes(const XMLElement* pElement, CqPEDCodePropertyPtrArray*& pList, CqStatus& status)
{
    if (pElement->FirstChildElement() == nullptr)
        return true;
    // If a child fails later, the list stays allocated in pList; ReadAnswer then deletes it
    // through dropLists.
    pList = new CqPEDCodePropertyPtrArray;
    // Names and values are shared across the whole library: an existing entry with the same text
    // is reused, so each distinct name or value is stored once.
    CqPEDCodeNamePtrArray& names = *m_dataFile.GetPEDCodeNames();
    CqPEDCodeValuePtrArray& values = *m_dataFile.GetPEDCodeValues();
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (XmlLibIs(p, "ID"))
            continue;
        if (!XmlLibIs(p, "PEDCode"))
            return Fail(status, XmlLibInvalid("PEDCodes"));
        std::string strName, strValue;
        for (const XMLElement* q = p->FirstChildElement(); q != nullptr; q = q->NextSiblingElement()) {
            if (XmlLibIs(q, "PEDCodeName"))
                strName = XmlLibText(q);
            else if (XmlLibIs(q, "PEDCodeValue"))
                strValue = XmlLibText(q);
            else
                return Fail(status, XmlLibInvalid("PEDCode"));
            // The check runs after every child, so each child that completes a pair adds a
            // property. For example, a name A followed by values B and C gives two properties,
            // (A,B) and (A,C).
            if (strName.empty() || strValue.empty())
                continue;
            CqPEDCodeName* pName = names.FindByName(strName);
            if (pName == nullptr) {
                pName = new CqPEDCodeName;
                // New names and values draw their OIDs from NextOid under the "999.1" root.
                pName->Set(NextId(), names.NextOid(CqOID("999.1")), strName, 1);
                names.Add(pName);
            }
            CqPEDCodeValue* pValue = values.FindByText(strValue);
            if (pValue == nullptr) {
                pValue = new CqPEDCodeValue;
                pValue->Set(NextId(), values.NextOid(CqOID("999.1")), strValue);
                values.Add(pValue);
            }
            auto* pProperty = new CqPEDCodeProperty;
            pProperty->Set(pName, pValue);
            pList->Add(pProperty);
        }
    }
    return true;
}

bool CqXMLLibrary::ReadPEDCodes2(const XMLElement* pElement, CqPEDCodePtrArray*& pList, CqStatus& status)
{
    if (pElement->FirstChildElement() == nullptr)
        return true;
    pList = new CqPEDCodePtrArray;
    // This list only refers to codes owned by the data file's code collection, so deleting the
    // list leaves the codes alone.
    pList->SetOwnsElements(false);
    CqPEDCodePtrArray& codes = *m_dataFile.GetPEDCodes();
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (!XmlLibIs(p, "PEDCode"))
            return Fail(status, XmlLibInvalid("PEDCodes2"));
        std::string strId;
        for (const XMLElement* q = p->FirstChildElement(); q != nullptr; q = q->NextSiblingElement()) {
            if (XmlLibIs(q, "ID"))
                strId = XmlLibText(q);
            else if (!XmlLibIs(q, "Text"))
                return Fail(status, XmlLibInvalid("PEDCode"));
        }
        // A PEDCode without an ID is skipped; Text children are accepted but not stored.
        if (strId.empty())
            continue;
        char* pEnd = nullptr;
        errno = 0;
        // Base 0 reads "0x1F" as 31 and "010" as octal 8. Trailing characters, as in "12a", or
        // values outside 32 bits cause the entry to be skipped.
        const long long n = std::strtoll(strId.c_str(), &pEnd, 0);
        if (pEnd == nullptr || *pEnd != '\0' || errno != 0 || n < INT32_MIN || n > INT32_MAX)
            continue;
        CqPEDCode* pCode = nullptr;
        // Unknown ids get a new code carrying only that id. A repeated id in one element is added
        // to this list twice.
        if (!codes.LookupById(static_cast<int32_t>(n), pCode) || pCode == nullptr) {
            pCode = new CqPEDCode;
            pCode->SetId(static_cast<int32_t>(n));
            codes.Add(pCode);
        }
        pList->Add(pCode);
    }
    return true;
}

bool CqXMLLibrary::ReadEMRCodes(const XMLElement* pElement, CqMediNotesCode*& pCode, CqStatus& status)
{
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        // These other code kinds are accepted and ignored.
        if (XmlLibIs(p, "MedcinCode") || XmlLibIs(p, "ICD9CMCode") || XmlLibIs(p, "A4Code") ||
            XmlLibIs(p, "LogicianCode"))
            continue;
        if (!XmlLibIs(p, "MediNotesCode"))
            return Fail(status, XmlLibInvalid("EMRCodes"));
        std::string strId, strType, strText, strChoice;
        for (const XMLElement* q = p->FirstChildElement(); q != nullptr; q = q->NextSiblingElement()) {
            if (XmlLibIs(q, "ObjectID"))
                strId = XmlLibText(q);
            else if (XmlLibIs(q, "ObjectType"))
                strType = XmlLibText(q);
            else if (XmlLibIs(q, "ObjectText"))
                strText = XmlLibText(q);
            else if (XmlLibIs(q, "ObjectChoice"))
                strChoice = XmlLibText(q);
            else
                return Fail(status, XmlLibInvalid("MediNotesCode"));
        }
        // A code is created only when id, type and text are all present; the choice is optional.
        // The last complete one is the one returned, while earlier ones stay in the collection.
        if (!strId.empty() && !strType.empty() && !strText.empty()) {
            auto* pNew = new CqMediNotesCode;
            pNew->Set(NextId(), strId, strType, strText, strChoice);
            m_dataFile.GetMediNotesCodes()->Add(pNew);
            pCode = pNew;
        }
    }
    return true;
}

bool CqXMLLibrary::ReadAgeRange(const XMLElement* pElement, CqAgeRange*& pRange, CqStatus& status)
{
    // Reset first, so an empty AgeRange element gives the caller null rather than an older range.
    pRange = nullptr;
    if (pElement->FirstChildElement() == nullptr)
        return true;
    auto* pNew = new CqAgeRange;
    // Days start at 0 and are set as the children come. The minimum and maximum are not compared
    // with each other.
    pNew->Set(NextId(), 0, 0, "");
    m_dataFile.GetAgeRanges()->Add(pNew);
    pRange = pNew;
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (XmlLibIs(p, "Description"))
            pNew->SetDescription(XmlLibText(p));
        else if (XmlLibIs(p, "DaysMin"))
            pNew->SetMinDays(XmlLibNumber(XmlLibText(p, "0")));
        else if (XmlLibIs(p, "DaysMax"))
            pNew->SetMaxDays(XmlLibNumber(XmlLibText(p, "0")));
        else
            return Fail(status, XmlLibInvalid("AgeRange"));
    }
    return true;
}

CqGender* CqXMLLibrary::ReadGender(const XMLElement* pElement)
{
    // Without text the value counts as "B". It, like any value other than M, MALE, F or FEMALE
    // (case-insensitive), maps to code 3.
    const std::string strValue = XmlLibText(pElement, "B");
    int32_t nCode = 3;
    if (vexa::EqualsNoCase(strValue, "M") || vexa::EqualsNoCase(strValue, "MALE"))
        nCode = 1;
    else if (vexa::EqualsNoCase(strValue, "F") || vexa::EqualsNoCase(strValue, "FEMALE"))
        nCode = 2;
    // A new gender is created and stored on every call, so matching codes are never shared.
    auto* pGender = new CqGender;
    pGender->Set(NextId(), "");
    pGender->SetGender(nCode);
    m_dataFile.GetGenders()->Add(pGender);
    return pGender;
}

CqQSetCategory* CqXMLLibrary::NewQCategory(const std::string& strShortName, bool bWithId)
{
    auto* pCategory = new CqQSetCategory;
    // Without bWithId the category keeps whatever id the class gives it by default. Complaint and
    // TOC callers pass true because they store the id.
    if (bWithId)
        pCategory->SetId(NextId());
    pCategory->SetShortName(strShortName);
    m_dataFile.GetQCategories()->Add(pCategory);
    return pCategory;
}

bool CqXMLLibrary::ReadComplaints(const XMLElement* pElement, CqQSet* pMain, CqStatus& status)
{
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (!XmlLibIs(p, "Complaint"))
            return Fail(status, XmlLibInvalid("Complaints"));
        // Empty Complaint elements are skipped without error.
        if (p->FirstChildElement() == nullptr)
            continue;
        // Held by unique_ptr, so a failing child deletes the item. Categories created by earlier
        // children stay in the data file.
        auto pItem = std::make_unique<CqNLQItem>();
        pItem->SetId(NextId());
        for (const XMLElement* q = p->FirstChildElement(); q != nullptr; q = q->NextSiblingElement()) {
            if (XmlLibIs(q, "ComplaintPhrase"))
                pItem->SetPhrase(XmlLibText(q));
            else if (XmlLibIs(q, "CorrectedPhrase"))
                pItem->SetCorrectedPhrase(XmlLibText(q));
            else if (XmlLibIs(q, "HPIReportCategory"))
                pItem->SetReportCategoryId(NewQCategory(XmlLibText(q, "Miscellaneous"), true)->GetId());
            else if (XmlLibIs(q, "MediNotesCC") || XmlLibIs(q, "A4CC") || XmlLibIs(q, "Gender") ||
                     XmlLibIs(q, "AgeRange"))
                continue;
            else
                return Fail(status, XmlLibInvalid("Complaint"));
        }
        // The target is the main set known at this point in the questionnaire. If QSets has not
        // been read yet, the item has no target.
        if (pMain != nullptr)
            pItem->SetTargetId(pMain->GetId());
        m_dataFile.GetNLQItems()->Add(pItem.release());
    }
    return true;
}

bool CqXMLLibrary::ReadTOCItems(const XMLElement* pElement, CqQSet* pMain, CqStatus& status)
{
    if (!XmlLibFirstNodeIsElement(pElement))
        return Fail(status, XmlLibInvalid("TOCITems"));
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (!XmlLibIs(p, "TOCItem"))
            return Fail(status, XmlLibInvalid("TOCITems"));
        if (!ReadTOCItem(p, pMain, status))
            return false;
    }
    return true;
}

bool CqXMLLibrary::ReadTOCItem(const XMLElement* pElement, CqQSet* pMain, CqStatus& status)
{
    if (!XmlLibFirstNodeIsElement(pElement))
        return Fail(status, XmlLibInvalid("TOCItem"));
    std::string strPath, strText, strList, strCategory, strTarget;
    for (const XMLElement* p = pElement->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
        if (XmlLibIs(p, "TOCItemPath"))
            strPath = XmlLibText(p);
        else if (XmlLibIs(p, "TOCItemText"))
            strText = XmlLibText(p);
        else if (XmlLibIs(p, "TOCItemCategory"))
            strList = XmlLibText(p);
        else if (XmlLibIs(p, "HPIReportCategory"))
            strCategory = XmlLibText(p);
        else if (XmlLibIs(p, "TargetID"))
            strTarget = XmlLibText(p);
        else if (XmlLibIs(p, "MediNotesCC") || XmlLibIs(p, "A4CC") || XmlLibIs(p, "Gender") || XmlLibIs(p, "AgeRange"))
            continue;
        else
            return Fail(status, XmlLibInvalid("TOCItem"));
    }
    CqQSet* pTarget = nullptr;
    // The target is matched case-insensitively against the reference names of every set read so
    // far, including those from earlier questionnaires; the first match wins.
    if (!strTarget.empty())
        for (CqQSet* p : *m_dataFile.GetQSets())
            if (p != nullptr && vexa::EqualsNoCase(p->GetNameRef(), strTarget)) {
                pTarget = p;
                break;
            }
    // An unknown or absent target falls back to the questionnaire's main set, which may be null.
    if (pTarget == nullptr)
        pTarget = pMain;
    // An entry lacking a path, text or report category is skipped without error.
    if (strPath.empty() || strText.empty() || strCategory.empty())
        return true;
    // List 2 is the provider tree and list 3 the patient tree. "All" or an empty category fills
    // both, and any other value, compared case-sensitively, adds nothing.
    if (strList == "Provider") {
        AddTOCPath(2, strPath, strText, pTarget, strCategory);
    } else if (strList == "Patient") {
        AddTOCPath(3, strPath, strText, pTarget, strCategory);
    } else if (strList.empty() || strList == "All") {
        AddTOCPath(2, strPath, strText, pTarget, strCategory);
        AddTOCPath(3, strPath, strText, pTarget, strCategory);
    }
    return true;
}

void CqXMLLibrary::AddTOCPath(int32_t nList, const std::string& strPath, const std::string& strText, CqQSet* pTarget,
                              const std::string& strCategory)
{
    // 2 selects TOCItems1; any other number selects TOCItems3.
    CqTOCItemPtrArray& list = nList == 2 ? *m_dataFile.GetTOCItems1() : *m_dataFile.GetTOCItems3();
    // Without defaults, new entries use gender code 3 and the any-age range id.
    const int32_t nGender = m_pDefaultGender != nullptr ? m_pDefaultGender->GetGender() : 3;
    const int32_t idAgeRange = m_pDefaultAgeRange != nullptr ? m_pDefaultAgeRange->GetId() : CqAgeRange::kAnyAgeId;
    std::vector<std::string> parts;
    for (const std::string& strPart : vexa::Split(strPath, '\\')) {
        if (strPart.empty())
            continue;
        const std::string strTrimmed = vexa::Trim(strPart);
        if (strTrimmed.empty())
            break;
        parts.push_back(strTrimmed);
    }
    // Top-level headings get parent id 0, and each found or created heading becomes the parent of
    // the next segment.
    int32_t idParent = 0;
    int32_t nDepth = 0;
    for (const std::string& strPart : parts) {
        CqTOCItem* pFound = nullptr;
        // Headings are matched by text alone, case-insensitively, across the whole list and not
        // just under the current parent. A path "A\Eyes" can therefore reuse an "Eyes" heading
        // that sits under another parent.
        for (CqTOCItem* p : list)
            if (p != nullptr && vexa::EqualsNoCase(p->GetText(), strPart)) {
                pFound = p;
                break;
            }
        if (pFound == nullptr) {
            pFound = new CqTOCItem;
            // New headings point at the null set, so only leaves lead to a question set; their
            // level is the current depth, starting at 0.
            pFound->Set(NextId(), idParent, 0.0f, strPart, CqQSet::GetNullQSetId(), nGender, idAgeRange, 1, nDepth,
                        nullptr, nullptr);
            list.Add(pFound);
        }
        idParent = pFound->GetId();
        ++nDepth;
    }
    const int32_t idTarget = pTarget != nullptr ? pTarget->GetId() : CqQSet::GetNullQSetId();
    // A leaf is always new, even when an entry with the same text exists. Its level is the number
    // of headings, so a two-part path places it at level 2.
    auto* pLeaf = new CqTOCItem;
    pLeaf->Set(NextId(), idParent, 0.0f, strText, idTarget, nGender, idAgeRange, 1, static_cast<int32_t>(parts.size()),
               nullptr, nullptr);
    list.Add(pLeaf);
    // Every leaf also gets a complaint item with the leaf text as phrase and a new report
    // category. An entry listed for both trees therefore adds two items.
    auto* pItem = new CqNLQItem;
    pItem->SetId(NextId());
    pItem->SetPhrase(strText);
    if (pTarget != nullptr)
        pItem->SetTargetId(pTarget->GetId());
    pItem->SetReportCategoryId(NewQCategory(strCategory, true)->GetId());
    m_dataFile.GetNLQItems()->Add(pItem);
}
