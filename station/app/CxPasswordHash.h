#pragma once
// Stored passwords are salted Argon2id hashes (libsodium's crypto_pwhash
// string form, which carries its own salt and limits). A typed password is
// compared with the hash, case and all, in constant time.
#include <string>
#include <string_view>

namespace station {

// Empty for an empty password (no password set); else the hash text.
// Throws std::runtime_error when the library cannot hash (out of memory).
std::string HashPassword(std::string_view clear);
bool IsPasswordHash(std::string_view stored);
// True when the typed text is the password the stored value stands for.
// A stored value that is no hash (an old file's clear value) is compared
// exactly, in constant time.
bool VerifyPassword(std::string_view stored, std::string_view typed);

// Tests hash with the library's smallest limits so that they run quickly;
// the station always uses the interactive limits. Returns the old setting.
bool SetCheapPasswordHashing(bool bCheap);

}  // namespace station
