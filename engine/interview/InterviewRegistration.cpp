/*
 * Registers, once per process, the runtime classes that the engine's archives create by name. The
 * knowledge base's classes go first, then those of the screening-data block, the session records
 * and the undo snapshots.
 */
#include "interview/InterviewRegistration.h"

#include <mutex>

#include "interview/CqEmployer.h"
#include "interview/CqEncounterRecords.h"
#include "interview/CqInterviewCursor.h"
#include "interview/CqProvider.h"
#include "interview/CqQuestionnaireQueue.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "interview/CqScreeningMedWord.h"
#include "interview/CqUndoSnapshot.h"
#include "interview/CqUser.h"
#include "kbfiles/KbFilesRegistration.h"
#include "platform/CObject.h"

void RegisterInterviewClasses()
{
    // A function-local once_flag: concurrent first callers wait until one of them has finished the
    // registration.
    static std::once_flag once;
    std::call_once(once, [] {
        // The knowledge base's classes are registered first, inside the same once-only block.
        RegisterKnowledgeBaseClasses();
        CRuntimeClass* classes[] = {
            // What the screening-data block holds.
            RUNTIME_CLASS(CqResultQuestion),
            RUNTIME_CLASS(CqResultItem),
            RUNTIME_CLASS(CqResultItemPtrArray),
            RUNTIME_CLASS(CqScreeningMedWord),
            RUNTIME_CLASS(CqInterviewCursor),
            RUNTIME_CLASS(CqScreeningData),
            // The session's records and its undo snapshots.
            RUNTIME_CLASS(CqUser),
            RUNTIME_CLASS(CqProvider),
            RUNTIME_CLASS(CqEmployer),
            RUNTIME_CLASS(CqEncounterId),
            RUNTIME_CLASS(CqEncounterSettings),
            RUNTIME_CLASS(CqEvisitStatus),
            RUNTIME_CLASS(CqQuestionnaireQueueItem),
            RUNTIME_CLASS(CqQuestionnaireQueue),
            RUNTIME_CLASS(CqUndoSnapshot),
            RUNTIME_CLASS(CqUndoSnapshotStack),
        };
        // Each class in the array is registered in turn.
        for (CRuntimeClass* p : classes)
            CRuntimeClass::Register(p);
    });
}
