/*
 * Test doubles for session code. SessionTestKnowledgeBase is a TestKnowledgeBase that also answers
 * the CqSessionKnowledge queries from a fixed language list and a speciality list built when the
 * object is made. SessionTestKnowledgeBaseLoader keeps every counter and start-up step of
 * TestKnowledgeBaseLoader and changes only what a load returns.
 */
#pragma once
// A knowledge base with languages that carry their culture codes and a
// speciality list, as the sessions read them.
#include <memory>
#include <vector>

#include "model/CqMedicalSpeciality.h"
#include "interview/CqSessionKnowledge.h"
#include "TestKnowledgeBase.h"

class SessionTestKnowledgeBase : public TestKnowledgeBase, public CqSessionKnowledge {
public:
    std::vector<CxLanguage> sessionLanguages{CxLanguage::MakeEnUS(), CxLanguage::MakeSvSE(), CxLanguage::MakeNbNO()};
    std::unique_ptr<CqMedicalSpecialityPtrArray> pSpecialities = MakeSpecialities();

    // Replaces the base's two language ids with three, so GetLanguageIds and GetSessionLanguages
    // both report three entries.
    SessionTestKnowledgeBase() { languages = {1033, 1053, 1044}; }

    std::vector<CxLanguage> GetSessionLanguages() const override { return sessionLanguages; }
    const CqMedicalSpecialityPtrArray* GetSessionMedicalSpecialities() const override { return pSpecialities.get(); }

    // Each call builds a new list of three specialities with ids 1 to 3, all in the group "Group".
    static std::unique_ptr<CqMedicalSpecialityPtrArray> MakeSpecialities()
    {
        auto pList = std::make_unique<CqMedicalSpecialityPtrArray>();
        struct Row {
            int32_t id;
            const char* abbreviation;
            const char* name;
        };
        for (const Row& row :
             {Row{1, "FP", "Family practice"}, Row{2, "OS", "Other speciality"}, Row{3, "CARD", "Cardiology"}}) {
            auto* p = new CqMedicalSpeciality();
            p->Set(row.id, row.abbreviation, row.name, "Group");
            pList->Add(p);
        }
        return pList;
    }
};

class SessionTestKnowledgeBaseLoader : public TestKnowledgeBaseLoader {
public:
    // Unlike the base loader, this ignores bFail and the languages field and never writes status.
    // Every call counts, records the path and returns a SessionTestKnowledgeBase.
    std::unique_ptr<CqKnowledgeBase> LoadKnowledgeBase(const std::string& path, CqStatus& status) override
    {
        ++cLoads;
        lastPath = path;
        (void)status;
        auto p = std::make_unique<SessionTestKnowledgeBase>();
        return p;
    }
};
