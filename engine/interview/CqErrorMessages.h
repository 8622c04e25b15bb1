#pragma once
// The engine's error codes and their texts, as QGetErrorMessage gives them.
#include <cstdint>
#include <string>

class CqStatus;

class CqErrorMessages {
public:
    // The text of the status's code; code 178 is formatted from the status's
    // file name, code, cause and system error. "Unknown error code" for every
    // code without a text.
    static std::string GetText(const CqStatus& status);
    // The fixed text of a code, or null when the code has none (178 and
    // unknown codes).
    static const char* GetFixedText(int32_t erc);
    // Copies the text into the caller's buffer: all cbMessage bytes zeroed,
    // at most cbMessage - 1 bytes of text, never splitting a UTF-8 sequence.
    // A null buffer or cbMessage <= 0 writes nothing.
    static void CopyText(const std::string& text, int32_t cbMessage, char* pszMessage);
};
