#pragma once
// The station's handle on the MEDCIN note component. When no component can
// be made every call does nothing and the note text is empty.
#include <functional>
#include <memory>
#include <string>

#include "station/files/IxMedcinNoteWriter.h"

class CxMedcinCtrl {
public:
    using Factory = std::function<std::unique_ptr<IxMedcinNoteWriter>()>;

    // Makes the component through the installed factory.
    bool Create();
    bool IsCreated() const { return m_pWriter != nullptr; }
    // The factory the station uses; none is installed by default.
    static void SetFactory(Factory factory);

    void SetDataFolder(const std::string& folder);
    void Initialize();
    void SetPatient(int32_t n, const std::string& sex, const std::string& s2, const std::string& s3,
                    const std::string& s4, const std::string& name, const std::string& dateOfBirth);
    int16_t SetEncounterDate(const std::string& date, int32_t n);
    int32_t AddFinding(int32_t n, int32_t code, const std::string& date, const std::string& s1, const std::string& s2,
                       const std::string& s3, const std::string& s4, const std::string& s5, const std::string& s6,
                       int32_t n2, int16_t n3);
    void SetFormat(int32_t a, int32_t b, int32_t c, int16_t d, int32_t e, int16_t f, const std::string& text);
    void SetMode(int32_t mode);
    std::string GetText();

private:
    std::unique_ptr<IxMedcinNoteWriter> m_pWriter;
};
