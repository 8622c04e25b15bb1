/* A host in plain C11: the header and the shared library are all it needs.
   With no argument it relies on the knowledge base beside the library; with
   one it names the knowledge-base file through QInitialize. */
#include <stdio.h>
#include <string.h>

#include "vexa/vexaapi.h"

static int g_failures = 0;

static void expect(int condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "c_client: %s\n", what);
        ++g_failures;
    }
}

static int has_language(const QLanguagesInfo* pInfo, uint16_t wLangId)
{
    int32_t i;
    for (i = 0; i < pInfo->cLanguages && i < QLANGUAGES_MAX; ++i)
        if (pInfo->rgwLangId[i] == wLangId)
            return 1;
    return 0;
}

int main(int argc, char** argv)
{
    int32_t erc = -1;
    QInitInfo init;
    QVersionInfo version;
    QLanguagesInfo languages;
    QEncounterIdInfo encounter;
    QSessionListInfo list;
    QHSESSION hSession = 0;
    QHSESSION hFound = 0;
    char szMessage[256];

    if (argc > 1) {
        memset(&init, 0, sizeof init);
        init.cbSize = (int32_t)sizeof init;
        strncpy(init.szDataFile, argv[1], sizeof init.szDataFile - 1);
        expect(QInitialize(&init, &erc) == 1 && erc == 0, "QInitialize with the knowledge-base path");
    }

    memset(&version, 0, sizeof version);
    version.cbSize = (int32_t)sizeof version;
    expect(QGetVersionInfo(&version, &erc) == 1 && erc == 0, "QGetVersionInfo");
    expect(version.lMajor == 2, "major version 2");

    if (!QLogonEx("clinic-secret", &hSession, &erc)) {
        expect(QGetErrorMessage(&erc, (int32_t)sizeof szMessage, szMessage) == 1, "QGetErrorMessage");
        fprintf(stderr, "c_client: QLogonEx failed: %s\n", szMessage);
        return 1;
    }
    expect(erc == 0 && hSession != (QHSESSION)-1, "QLogonEx hands out a handle");

    /* The knowledge base is loaded now: its version and languages. */
    expect(QGetVersionInfo(&version, &erc) == 1 && version.lDBVersion > 0, "the knowledge base's version");
    memset(&languages, 0, sizeof languages);
    languages.cbSize = (int32_t)sizeof languages;
    expect(QGetLanguages(&languages, &erc) == 1 && erc == 0, "QGetLanguages");
    expect(has_language(&languages, 1033) && has_language(&languages, 1053), "languages en-US and sv-SE");
    expect(QSetLanguage(hSession, 1053, &erc) == 1 && erc == 0, "QSetLanguage sv-SE");

    /* The session is found again by its encounter. */
    memset(&encounter, 0, sizeof encounter);
    encounter.cbSize = (int32_t)sizeof encounter;
    expect(QGetEncounterId(hSession, &encounter, &erc) == 1, "QGetEncounterId");
    expect(QGetSessionHandle(&encounter, &hFound, &erc) == 1 && hFound == hSession, "QGetSessionHandle");

    /* The logon text never appears in the list of sessions. */
    memset(&list, 0, sizeof list);
    list.cbSize = (int32_t)sizeof list;
    expect(QGetInterviewDataSessionList(&list, &erc) == 1, "QGetInterviewDataSessionList");
    expect(strstr(list.szKeys, "clinic-secret") == NULL, "no logon text in the session list");

    expect(QLogoff(hSession, &erc) == 1 && erc == 0, "QLogoff");
    /* The handle is gone after the logoff. */
    expect(QLogoff(hSession, &erc) == 0 && erc == VEXA_ERC_INVALID_SESSION, "QLogoff of an unknown handle gives 101");
    expect(QLogoff(hSession, NULL) == 0, "a null code pointer is allowed");
    expect(QGetSessionHandle(&encounter, &hFound, &erc) == 0 && erc == VEXA_ERC_INVALID_ENCOUNTER,
           "no handle after the logoff");
    expect(QLogoffAll(&erc) == 1 && erc == 0, "QLogoffAll");
    expect(QTerminate(&erc) == 1 && erc == 0, "QTerminate");

    if (g_failures == 0)
        printf("c_client: ok\n");
    return g_failures == 0 ? 0 : 1;
}
