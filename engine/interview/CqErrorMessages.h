#pragma once
// The engine's error codes and their texts, as QGetErrorMessage gives them.
#include <cstdint>
#include <string>

class CqStatus;

// Codes set by this layer; the other codes are set by the parts that own the
// checks.
enum VexaErc : int32_t {
    ercNone = 0,
    ercInvalidSession = 101,
    ercNoMoreQuestions = 110,
    ercInitInfoSize = 131,
    ercInitInfoAddress = 132,
    ercVersionInfoNull = 133,
    ercVersionInfoSize = 134,
    ercVersionInfoAddress = 135,
    ercMissing = 144,
    ercNotImplemented = 155,
    ercConnectionType = 172,
    ercOpenDataFile = 178,
    ercLanguagesNull = 204,
    ercLanguagesSize = 205,
    ercLanguagesAddress = 206,
    ercInvalidEncounter = 236,
    ercSessionListNull = 252,
    ercSessionListSize = 253,
    ercSessionListAddress = 254,
    // Outside the numbered range: an unexpected failure (out of memory, a
    // fault of a lower layer) that the call frame caught. It has no text.
    ercInternal = 260,
};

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
