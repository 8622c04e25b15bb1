/* A second process that resumes a parked interview: it loads the knowledge
   base named by its first argument, restores the session-state buffer in
   the file named by its second, and prints the ids of the next page, one a
   line. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexa/vexaapi.h"

int main(int argc, char** argv)
{
    QInitInfo init;
    QHSESSION h = 0;
    int32_t erc = 0;
    FILE* f = NULL;
    long cb = 0;
    uint8_t* pState = NULL;
    const int32_t* pIds = NULL;
    int32_t cIds = 0;
    int32_t i = 0;
    if (argc != 3)
        return 2;
    memset(&init, 0, sizeof init);
    init.cbSize = (int32_t)sizeof init;
    strncpy(init.szDataFile, argv[1], sizeof init.szDataFile - 1);
    if (!QInitialize(&init, &erc) || !QLogon(&h, &erc))
        return 3;
    f = fopen(argv[2], "rb");
    if (f == NULL || fseek(f, 0, SEEK_END) != 0 || (cb = ftell(f)) <= 0 || fseek(f, 0, SEEK_SET) != 0)
        return 4;
    pState = (uint8_t*)malloc((size_t)cb);
    if (pState == NULL || fread(pState, 1, (size_t)cb, f) != (size_t)cb)
        return 5;
    fclose(f);
    if (!QSetScreeningState(h, (int32_t)cb, pState, &erc)) {
        fprintf(stderr, "state_host: QSetScreeningState failed with %d\n", (int)erc);
        return 6;
    }
    free(pState);
    if (QGetNextQuestionIds(h, &pIds, &cIds, &erc))
        for (i = 0; i < cIds; ++i)
            printf("%d\n", (int)pIds[i]);
    QLogoff(h, &erc);
    return 0;
}
