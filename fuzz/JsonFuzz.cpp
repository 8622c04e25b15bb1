// The lenient JSON reader, the writer on what it read, and the strict
// well-formedness check. What the writer gives must read back to the same
// text, and the strict check must accept it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonSyntax.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)CqJsonIsWellFormedObject(text);
    CqJsonDocument doc;
    CqJsonParser parser;
    parser.Parse(text, &doc);
    const std::string once = doc.ToString();
    if (!CqJsonIsWellFormedObject(once))
        std::abort();  // the writer gave invalid JSON
    CqJsonDocument again;
    parser.Parse(once, &again);
    if (again.ToString() != once)
        std::abort();  // written text does not read back to itself
    return 0;
}
