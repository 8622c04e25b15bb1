#pragma once
/* Injected I/O faults for the tests: the shim library wraps the C library's
   file calls and fails (or shortens) those on paths under one folder while a
   fault is armed. Linked into a test program, or preloaded into any other
   with VEXA_IOFAULT=<fault>:<folder> (with AddressSanitizer also
   ASAN_OPTIONS=verify_asan_link_order=0). */
#ifdef __cplusplus
extern "C" {
#endif

enum IoFault {
    ioFaultNone = 0,
    ioFaultDiskFull = 1,   /* a few bytes go through, then ENOSPC */
    ioFaultWriteError = 2, /* every write fails with EIO */
    ioFaultShortWrite = 3, /* every write takes half of what it is given */
    ioFaultRename = 4,     /* rename fails with EIO */
    ioFaultSync = 5,       /* fsync and fdatasync fail with EIO */
    ioFaultReadOnly = 6,   /* anything that would change the folder: EROFS */
    ioFaultReadError = 7   /* every read fails with EIO */
};

/* Arms the fault for paths under `folder` (absolute); ioFaultNone disarms. */
void IoFaultArm(int fault, const char* folder);
/* How many calls the armed fault has changed since it was armed. */
int IoFaultHits(void);

#ifdef __cplusplus
}
#endif
