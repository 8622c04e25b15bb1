/* A host in plain C11: the header and the shared library are all it needs. */
#include <stdio.h>
#include <string.h>

#include "vexaapi.h"

static int g_failures = 0;

static void expect(int condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "c_client: %s\n", what);
        ++g_failures;
    }
}

int main(void)
{
    int32_t erc = -1;
    QVersionInfo version;
    QHSESSION hSession = 0;
    char szMessage[256];

    memset(&version, 0, sizeof version);
    version.cbSize = (int32_t)sizeof version;
    expect(QGetVersionInfo(&version, &erc) == 1 && erc == 0, "QGetVersionInfo");
    expect(version.lMajor == 2, "major version 2");

    if (QLogon(&hSession, &erc)) {
        expect(erc == 0 && hSession != (QHSESSION)-1, "QLogon hands out a handle");
        expect(QLogoff(hSession, &erc) == 1 && erc == 0, "QLogoff");
    } else {
        /* Without a knowledge base beside the library the logon fails the
           way the header says: code 178 and no handle. */
        expect(erc == 178, "QLogon without a knowledge base gives 178");
        expect(hSession == (QHSESSION)-1, "a failed logon leaves -1");
        expect(QGetErrorMessage(&erc, (int32_t)sizeof szMessage, szMessage) == 1, "QGetErrorMessage");
        expect(strncmp(szMessage, "Unable to open data file. The file '", 36) == 0, "text of 178");
    }
    /* The handle is gone after the logoff, or was never issued. */
    expect(QLogoff(hSession, &erc) == 0 && erc == 101, "QLogoff of an unknown handle gives 101");
    expect(QLogoff(hSession, NULL) == 0, "a null code pointer is allowed");
    expect(QLogoffAll(&erc) == 1 && erc == 0, "QLogoffAll");
    expect(QTerminate(&erc) == 1 && erc == 0, "QTerminate");

    if (g_failures == 0)
        printf("c_client: ok\n");
    return g_failures == 0 ? 0 : 1;
}
