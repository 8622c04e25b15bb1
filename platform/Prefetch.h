#pragma once
// A cache hint: starts reading the line that holds p, so that a walk over
// scattered objects overlaps its misses. An asm statement on x86, because
// the compiler may drop __builtin_prefetch outright (GCC 12 does for an
// element address whose index is masked by the vector's own size).
// Never faults; a null pointer asks for nothing.
namespace vexa {

inline void Prefetch(const void* p) noexcept
{
    if (p == nullptr)
        return;
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}

}  // namespace vexa
