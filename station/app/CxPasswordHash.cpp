/*
 * Hashes and checks station passwords with libsodium's Argon2id string form, starting the library
 * on first use. VerifyPassword accepts both hash strings and older clear values. A process-wide
 * atomic flag picks the cost limits that HashPassword uses.
 */
#include "station/app/CxPasswordHash.h"

#include <sodium.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace station {

namespace {

void EnsureSodium()
{
    // A function-local static runs sodium_init once, even with concurrent callers; only a negative
    // result means failure, so repeated calls are fine.
    static const int s_init = sodium_init();
    if (s_init < 0)
        throw std::runtime_error("the password library cannot start");
}

constexpr std::string_view kHashPrefix = "$argon2id$";

std::atomic<bool> g_bCheapHashing{false};

}  // namespace

std::string HashPassword(std::string_view clear)
{
    if (clear.empty())
        return {};
    EnsureSodium();
    // The zeroed buffer receives the NUL-terminated hash string; it is copied out and then wiped.
    char out[crypto_pwhash_STRBYTES] = {};
    const bool bCheap = g_bCheapHashing.load();
    if (crypto_pwhash_str(out, clear.data(), clear.size(),
                          bCheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          bCheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("the password could not be hashed");
    std::string hash(out);
    sodium_memzero(out, sizeof out);
    return hash;
}

bool IsPasswordHash(std::string_view stored)
{
    // substr clamps to the string's length, so a value shorter than the prefix compares unequal
    // and does not throw.
    return stored.substr(0, kHashPrefix.size()) == kHashPrefix;
}

bool VerifyPassword(std::string_view stored, std::string_view typed)
{
    if (stored.empty())
        return false;
    EnsureSodium();
    if (IsPasswordHash(stored)) {
        // Copied so that the hash handed to libsodium ends in a NUL.
        const std::string hash(stored);
        return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
    }
    if (stored.size() != typed.size())
        return false;
    return sodium_memcmp(stored.data(), typed.data(), stored.size()) == 0;
}

bool SetCheapPasswordHashing(bool bCheap)
{
    return g_bCheapHashing.exchange(bCheap);
}

}  // namespace station
