/* The fault-injecting wrappers of IoFaultShim.h. Each wrapper finds the
   next definition of its function (the C library's, or a sanitizer's) and
   passes every call through unless the armed fault applies to its path. */
#define _GNU_SOURCE
#include "IoFaultShim.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* The armed fault, which every wrapper reads through Armed. IoFaultArm clears it before it touches
   the folder, the budget and the hit count, and sets it only after them, so no wrapper acts on a
   half-set folder. */
static int g_fault = ioFaultNone;
/* The armed folder with its trailing slashes cut off. UnderFolder compares paths against the first
   g_folderLength bytes of it. */
static char g_folder[PATH_MAX];
static size_t g_folderLength;
/* Reset to DISK_FULL_BUDGET at each arm. WriteAllowance subtracts the bytes of each disk-full
   write it lets through. */
static long g_budget; /* bytes a full disk still takes */
/* Counts failed calls and shortened writes alike, and restarts from zero at each arm that sets a
   fault. */
static int g_hits;

/* Traced: with 5 bytes left, a first write of 8 bytes under the folder passes 5 and counts a hit,
   and the next write of any length fails with ENOSPC. */
#define DISK_FULL_BUDGET 5

/* RTLD_NEXT finds the definition that comes after this library in lookup order. A wrapper
   therefore reaches the C library's function, or a sanitizer's interceptor, and not itself. */
static void* NextSymbol(const char* name)
{
    return dlsym(RTLD_NEXT, name);
}

/* The next definition, looked up once per function. */
#define REAL(type, name, args)                       \
    __extension__({                                  \
        static type(*next_) args;                    \
        if (next_ == NULL)                           \
            next_ = (type(*) args)NextSymbol(#name); \
        next_;                                       \
    })

/* Runs once per process: the atomic exchange lets only the first caller go on, even with threads.
   The variable must read "<number>:/folder". atoi takes the fault number from the start, and the
   folder after the colon must be absolute. Anything else arms nothing, so "6:/tmp/out" arms
   ioFaultReadOnly on /tmp/out while "6:out" is ignored. */
static void LoadFromEnvironment(void)
{
    static int loaded;
    if (__atomic_exchange_n(&loaded, 1, __ATOMIC_ACQ_REL))
        return;
    const char* spec = getenv("VEXA_IOFAULT");
    if (spec == NULL)
        return;
    const char* colon = strchr(spec, ':');
    if (colon == NULL || colon[1] != '/')
        return;
    IoFaultArm(atoi(spec), colon + 1);
}

void IoFaultArm(int fault, const char* folder)
{
    /* Disarm first, so wrappers running during the update see no fault. A null folder or
       ioFaultNone returns here and leaves g_hits as it was, so IoFaultHits still gives the last
       armed count after disarming. */
    __atomic_store_n(&g_fault, ioFaultNone, __ATOMIC_SEQ_CST);
    if (fault == ioFaultNone || folder == NULL)
        return;
    size_t n = strlen(folder);
    /* Stops at one byte, so a lone "/" keeps its slash, while "/a/b//" becomes "/a/b". */
    while (n > 1 && folder[n - 1] == '/')
        --n;
    /* A folder too long for g_folder leaves the shim disarmed, and nothing tells the caller. */
    if (n >= sizeof g_folder)
        return;
    memcpy(g_folder, folder, n);
    g_folder[n] = '\0';
    g_folderLength = n;
    g_budget = DISK_FULL_BUDGET;
    g_hits = 0;
    __atomic_store_n(&g_fault, fault, __ATOMIC_SEQ_CST);
}

int IoFaultHits(void)
{
    return __atomic_load_n(&g_hits, __ATOMIC_SEQ_CST);
}

static int Armed(void)
{
    /* Every wrapper passes through here, so an environment setting is armed on the first
       intercepted call. */
    LoadFromEnvironment();
    return __atomic_load_n(&g_fault, __ATOMIC_SEQ_CST);
}

/* Returns -1, the failure value of the int and ssize_t calls wrapped here. fopen and fopen64 drop
   it and return NULL, with errno already set. */
static int Hit(int error)
{
    __atomic_add_fetch(&g_hits, 1, __ATOMIC_SEQ_CST);
    errno = error;
    return -1;
}

/* A prefix match that ends on a boundary. With folder "/a/b", both "/a/b" and "/a/b/c" match but
   "/a/bc" does not. Paths are compared as text, so "." or ".." parts and symbolic links are not
   resolved. */
static int UnderFolder(const char* full)
{
    return strncmp(full, g_folder, g_folderLength) == 0 &&
           (full[g_folderLength] == '/' || full[g_folderLength] == '\0');
}

/* The /proc/self/fd link gives the path the descriptor's file has now. readlink does not add a
   terminator, so one byte is kept for it. A link that cannot be read counts as outside the folder. */
static int FdPath(int fd, char* out, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, out, size - 1);
    if (n <= 0)
        return 0;
    out[n] = '\0';
    return 1;
}

static int FdInFolder(int fd)
{
    char path[PATH_MAX];
    return FdPath(fd, path, sizeof path) && UnderFolder(path);
}

/* A path relative to the folder of dirfd (AT_FDCWD: the working folder). */
static int PathInFolderAt(int dirfd, const char* path)
{
    if (path == NULL)
        return 0;
    /* An absolute path ignores dirfd, as the *at calls themselves do. */
    if (path[0] == '/')
        return UnderFolder(path);
    /* A relative path is joined to its directory's path: working folder "/a/b" and path "c/d" give
       "/a/b/c/d". If the directory's path cannot be found, the path counts as outside the folder. */
    char full[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (getcwd(full, sizeof full) == NULL)
            return 0;
    } else if (!FdPath(dirfd, full, sizeof full)) {
        return 0;
    }
    size_t used = strlen(full);
    snprintf(full + used, sizeof full - used, "/%s", path);
    return UnderFolder(full);
}

static int PathInFolder(const char* path)
{
    return PathInFolderAt(AT_FDCWD, path);
}

static int OpenChanges(int flags)
{
    /* O_RDONLY is zero, so a plain read-only open passes. Any flag that writes, creates, truncates
       or appends counts as a change. */
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
}

/* ---------------------------------------------------------------- writes */

/* How much of `count` bytes a write may pass on, or -1 with errno set. */
static ssize_t WriteAllowance(int fd, size_t count)
{
    /* Only the four write faults affect writes, and only on descriptors under the folder. Any
       other fault passes the whole count. */
    int fault = Armed();
    if (fault != ioFaultDiskFull && fault != ioFaultWriteError && fault != ioFaultShortWrite &&
        fault != ioFaultReadOnly)
        return (ssize_t)count;
    if (!FdInFolder(fd))
        return (ssize_t)count;
    /* Also refuses descriptors opened before arming, as if the folder had turned read-only under
       them. */
    if (fault == ioFaultReadOnly)
        return Hit(EROFS); /* opened before the folder turned read-only */
    if (fault == ioFaultWriteError)
        return Hit(EIO);
    /* Halves the count: 9 bytes pass as 4. Counts of 0 and 1 pass whole, since half of 1 is 0. */
    if (fault == ioFaultShortWrite) {
        if (count < 2)
            return (ssize_t)count;
        __atomic_add_fetch(&g_hits, 1, __ATOMIC_SEQ_CST);
        return (ssize_t)(count / 2);
    }
    /* Traced with 5 bytes left: a write of 3 passes 3 and leaves 2, a write of 4 passes 2 with a
       hit and leaves 0, and any later write of one byte or more fails. A zero-length write still
       passes once the budget is spent. */
    long left = __atomic_load_n(&g_budget, __ATOMIC_SEQ_CST);
    if (left <= 0 && count > 0)
        return Hit(ENOSPC);
    if ((long)count > left) {
        __atomic_add_fetch(&g_hits, 1, __ATOMIC_SEQ_CST);
        count = (size_t)left;
    }
    __atomic_sub_fetch(&g_budget, (long)count, __ATOMIC_SEQ_CST);
    return (ssize_t)count;
}

ssize_t write(int fd, const void* buffer, size_t count)
{
    ssize_t allowed = WriteAllowance(fd, count);
    if (allowed < 0)
        return -1;
    /* Only the allowed bytes reach the real write, so the caller gets a short count, just as from
       a nearly full disk. */
    return REAL(ssize_t, write, (int, const void*, size_t))(fd, buffer, (size_t)allowed);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    ssize_t allowed = WriteAllowance(fd, count);
    if (allowed < 0)
        return -1;
    return REAL(ssize_t, pwrite, (int, const void*, size_t, off_t))(fd, buffer, (size_t)allowed, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset)
{
    /* Goes through the pwrite wrapper, so both names get the same faults. */
    return pwrite(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt)
{
    /* The vector's total length decides the whole call at once, the same way as one write of that
       many bytes. */
    size_t total = 0;
    for (int i = 0; i < iovcnt; ++i)
        total += iov[i].iov_len;
    ssize_t allowed = WriteAllowance(fd, total);
    if (allowed < 0)
        return -1;
    if ((size_t)allowed == total)
        return REAL(ssize_t, writev, (int, const struct iovec*, int))(fd, iov, iovcnt);
    /* A shortened vector write: the leading bytes only. */
    struct iovec part[64];
    int n = 0;
    size_t left = (size_t)allowed;
    for (int i = 0; i < iovcnt && n < 64 && left > 0; ++i) {
        part[n] = iov[i];
        if (part[n].iov_len > left)
            part[n].iov_len = left;
        left -= part[n].iov_len;
        ++n;
    }
    if (n == 0)
        return 0;
    return REAL(ssize_t, writev, (int, const struct iovec*, int))(fd, part, n);
}

/* ---------------------------------------------------------------- reads */

ssize_t read(int fd, void* buffer, size_t count)
{
    /* Read faults act only under ioFaultReadError and only on descriptors under the folder. Every
       other read passes. */
    if (Armed() == ioFaultReadError && FdInFolder(fd))
        return Hit(EIO);
    return REAL(ssize_t, read, (int, void*, size_t))(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    if (Armed() == ioFaultReadError && FdInFolder(fd))
        return Hit(EIO);
    return REAL(ssize_t, pread, (int, void*, size_t, off_t))(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset)
{
    /* Goes through the pread wrapper, so both names get the same faults. */
    return pread(fd, buffer, count, offset);
}

/* ---------------------------------------------------------------- syncs */

int fsync(int fd)
{
    /* The data already written is left alone; only the sync call under the folder fails. */
    if (Armed() == ioFaultSync && FdInFolder(fd))
        return Hit(EIO);
    return REAL(int, fsync, (int))(fd);
}

int fdatasync(int fd)
{
    if (Armed() == ioFaultSync && FdInFolder(fd))
        return Hit(EIO);
    return REAL(int, fdatasync, (int))(fd);
}

/* ---------------------------------------------------------------- opens */

static int OpenRefused(int dirfd, const char* path, int flags)
{
    /* Only ioFaultReadOnly refuses opens, and only those that would change something. An existing
       file opened for reading still opens. */
    return Armed() == ioFaultReadOnly && OpenChanges(flags) && PathInFolderAt(dirfd, path);
}

static mode_t OpenMode(int flags, va_list args)
{
    /* The mode argument exists only with O_CREAT or O_TMPFILE, so only then is it read. O_TMPFILE
       shares bits with O_DIRECTORY, which is why the full mask is compared. */
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    mode_t mode = OpenMode(flags, args);
    va_end(args);
    if (OpenRefused(AT_FDCWD, path, flags))
        return Hit(EROFS);
    /* The mode is always passed on; the real open ignores it without O_CREAT or O_TMPFILE. */
    return REAL(int, open, (const char*, int, ...))(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    mode_t mode = OpenMode(flags, args);
    va_end(args);
    if (OpenRefused(AT_FDCWD, path, flags))
        return Hit(EROFS);
    return REAL(int, open64, (const char*, int, ...))(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    mode_t mode = OpenMode(flags, args);
    va_end(args);
    if (OpenRefused(dirfd, path, flags))
        return Hit(EROFS);
    return REAL(int, openat, (int, const char*, int, ...))(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    mode_t mode = OpenMode(flags, args);
    va_end(args);
    if (OpenRefused(dirfd, path, flags))
        return Hit(EROFS);
    return REAL(int, openat64, (int, const char*, int, ...))(dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode)
{
    /* Goes through the open wrapper, so creat gets the same read-only check, using the flags creat
       is defined by. */
    return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

int creat64(const char* path, mode_t mode)
{
    return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

static int FopenChanges(const char* mode)
{
    /* Any mode with "w", "a" or "+" can change the file, while "r" and "rb" pass. */
    return mode != NULL && (strchr(mode, 'w') || strchr(mode, 'a') || strchr(mode, '+'));
}

FILE* fopen(const char* path, const char* mode)
{
    if (Armed() == ioFaultReadOnly && FopenChanges(mode) && PathInFolder(path)) {
        Hit(EROFS);
        return NULL;
    }
    return REAL(FILE*, fopen, (const char*, const char*))(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    if (Armed() == ioFaultReadOnly && FopenChanges(mode) && PathInFolder(path)) {
        Hit(EROFS);
        return NULL;
    }
    return REAL(FILE*, fopen64, (const char*, const char*))(path, mode);
}

/* ---------------------------------------------------------------- names */

static int RenameRefused(int fromDir, const char* from, int toDir, const char* to)
{
    /* Both the rename fault and ioFaultReadOnly refuse renames. Either end under the folder is
       enough, so moving a file into the folder fails as well as moving one out. */
    int fault = Armed();
    if (fault != ioFaultRename && fault != ioFaultReadOnly)
        return 0;
    return PathInFolderAt(fromDir, from) || PathInFolderAt(toDir, to);
}

int rename(const char* from, const char* to)
{
    if (RenameRefused(AT_FDCWD, from, AT_FDCWD, to))
        return Hit(Armed() == ioFaultReadOnly ? EROFS : EIO);
    return REAL(int, rename, (const char*, const char*))(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    if (RenameRefused(fromDir, from, toDir, to))
        return Hit(Armed() == ioFaultReadOnly ? EROFS : EIO);
    return REAL(int, renameat, (int, const char*, int, const char*))(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    if (RenameRefused(fromDir, from, toDir, to))
        return Hit(Armed() == ioFaultReadOnly ? EROFS : EIO);
    return REAL(int, renameat2, (int, const char*, int, const char*, unsigned int))(fromDir, from, toDir, to, flags);
}

static int ReadOnlyAt(int dirfd, const char* path)
{
    /* Removing, creating directories, linking and truncating by path are refused only under
       ioFaultReadOnly. */
    return Armed() == ioFaultReadOnly && PathInFolderAt(dirfd, path);
}

int unlink(const char* path)
{
    if (ReadOnlyAt(AT_FDCWD, path))
        return Hit(EROFS);
    return REAL(int, unlink, (const char*))(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    if (ReadOnlyAt(dirfd, path))
        return Hit(EROFS);
    return REAL(int, unlinkat, (int, const char*, int))(dirfd, path, flags);
}

int rmdir(const char* path)
{
    if (ReadOnlyAt(AT_FDCWD, path))
        return Hit(EROFS);
    return REAL(int, rmdir, (const char*))(path);
}

int mkdir(const char* path, mode_t mode)
{
    if (ReadOnlyAt(AT_FDCWD, path))
        return Hit(EROFS);
    return REAL(int, mkdir, (const char*, mode_t))(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode)
{
    if (ReadOnlyAt(dirfd, path))
        return Hit(EROFS);
    return REAL(int, mkdirat, (int, const char*, mode_t))(dirfd, path, mode);
}

int link(const char* from, const char* to)
{
    /* Only the new name is checked, so a link from a file in the folder to one elsewhere still
       succeeds. */
    if (ReadOnlyAt(AT_FDCWD, to))
        return Hit(EROFS);
    return REAL(int, link, (const char*, const char*))(from, to);
}

int truncate(const char* path, off_t length)
{
    if (ReadOnlyAt(AT_FDCWD, path))
        return Hit(EROFS);
    return REAL(int, truncate, (const char*, off_t))(path, length);
}
