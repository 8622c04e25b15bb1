/*
 * Defines the variable-name constants and the helpers that read them from string maps. The names
 * are plain dotted strings grouped by a leading prefix, and they serve as map keys. GetInt accepts
 * a std::map or a CMapStringToString, and both parse the value the same way through StringToLong
 * in base 10. GetBool works only on the std::map form and gives three results, so a missing key
 * can be told apart from "false". The class has no data members, so its archive form is only the
 * schema number.
 */
#pragma once
// Typed reads of string-to-string maps.
#include <cstdint>
#include <map>
#include <string>

#include "platform/CMapStringToString.h"
#include "platform/CObject.h"

// Every member is static or constant, so an instance carries no state beyond its CObject base.
class CqVariableName : public CObject {
    DECLARE_SERIAL(CqVariableName)
public:
    // Serialize writes this number first; on load the number is read but not compared.
    static constexpr uint32_t kSchema = 1;
    // The names under which answer-derived values reach smart nodes,
    // decision trees, scales and exports.
    static constexpr const char* kCovid19BreathingHarderOrFasterThanUsualWhenSedentary =
        "Covid19.BreathingHarderOrFasterThanUsualWhenSedentary";
    // Each constant is the key text itself, so a map must hold exactly this spelling, including
    // case, for the lookups in the .cpp file to find it.
    static constexpr const char* kCovid19DaysFeltIll = "Covid19.DaysFeltIll";
    static constexpr const char* kCovid19DyspneaSeverity = "Covid19.DyspneaSeverity";
    static constexpr const char* kCovid19HasAnuria = "Covid19.HasAnuria";
    static constexpr const char* kCovid19HasChestPain = "Covid19.HasChestPain";
    static constexpr const char* kCovid19HasChestTightness = "Covid19.HasChestTightness";
    static constexpr const char* kCovid19HasChills = "Covid19.HasChills";
    static constexpr const char* kCovid19HasConfirmedCovidContact = "Covid19.HasConfirmedCovidContact";
    static constexpr const char* kCovid19HasConfusion = "Covid19.HasConfusion";
    static constexpr const char* kCovid19HasConjunctivitis = "Covid19.HasConjunctivitis";
    static constexpr const char* kCovid19HasCough = "Covid19.HasCough";
    static constexpr const char* kCovid19HasDiarrhea = "Covid19.HasDiarrhea";
    static constexpr const char* kCovid19HasDizziness = "Covid19.HasDizziness";
    static constexpr const char* kCovid19HasDryCough = "Covid19.HasDryCough";
    static constexpr const char* kCovid19HasDyspnea = "Covid19.HasDyspnea";
    static constexpr const char* kCovid19HasExtremeWeakness = "Covid19.HasExtremeWeakness";
    static constexpr const char* kCovid19HasFatigue = "Covid19.HasFatigue";
    static constexpr const char* kCovid19HasFever = "Covid19.HasFever";
    static constexpr const char* kCovid19HasFeverOrSweaty = "Covid19.HasFeverOrSweaty";
    static constexpr const char* kCovid19HasHeadache = "Covid19.HasHeadache";
    static constexpr const char* kCovid19HasLossOfSmell = "Covid19.HasLossOfSmell";
    static constexpr const char* kCovid19HasLossOfTaste = "Covid19.HasLossOfTaste";
    static constexpr const char* kCovid19HasMyalgia = "Covid19.HasMyalgia";
    static constexpr const char* kCovid19HasNasalCongestion = "Covid19.HasNasalCongestion";
    static constexpr const char* kCovid19HasNausea = "Covid19.HasNausea";
    static constexpr const char* kCovid19HasOliguria = "Covid19.HasOliguria";
    static constexpr const char* kCovid19HasPersistentCough = "Covid19.HasPersistentCough";
    static constexpr const char* kCovid19HasRhinorrhea = "Covid19.HasRhinorrhea";
    static constexpr const char* kCovid19HasSevereMyalgia = "Covid19.HasSevereMyalgia";
    static constexpr const char* kCovid19HasSneezing = "Covid19.HasSneezing";
    static constexpr const char* kCovid19HasSoreThroat = "Covid19.HasSoreThroat";
    static constexpr const char* kCovid19HasTroubleBreathing = "Covid19.HasTroubleBreathing";
    static constexpr const char* kCovid19HasVomiting = "Covid19.HasVomiting";
    static constexpr const char* kCovid19HighestMeasuredTemperature = "Covid19.HighestMeasuredTemperature";
    static constexpr const char* kCovid19SoBreathlessUnableToSpeakMoreThanAFewWords =
        "Covid19.SoBreathlessUnableToSpeakMoreThanAFewWords";
    // The names in this group begin with "Scale.Crafft21" and differ only in their last segment.
    static constexpr const char* kScaleCrafft21DaysDrinkingLastYear = "Scale.Crafft21.DaysDrinkingLastYear";
    static constexpr const char* kScaleCrafft21DaysUsingMarijuanaLastYear = "Scale.Crafft21.DaysUsingMarijuanaLastYear";
    static constexpr const char* kScaleCrafft21DaysSubstanceAbuseLastYear = "Scale.Crafft21.DaysSubstanceAbuseLastYear";
    static constexpr const char* kScaleCrafft21DaysPrescriptionMedAbuseLastYear =
        "Scale.Crafft21.DaysPrescriptionMedAbuseLastYear";
    static constexpr const char* kScaleCrafft21ImpairedDrivingOrDriver = "Scale.Crafft21.ImpairedDrivingOrDriver";
    // A single name under the "PregnancyHistory" prefix.
    static constexpr const char* kPregnancyHistoryGestationalAge = "PregnancyHistory.GestationalAge";
    using StringMap = std::map<std::string, std::string>;

    // The value read as a decimal number (blanks around it allowed; a
    // leading 0 is no octal mark, so "010" is 10); the default when the key
    // is missing or the value is not wholly a 32-bit number.
    static int32_t GetInt(const StringMap& map, const std::string& key, int32_t nDefault);
    // Looks the key up through CMapStringToString::Lookup and then parses the value exactly as the
    // std::map overload does.
    static int32_t GetInt(const CMapStringToString& map, const std::string& key, int32_t nDefault);
    // 1 for "true", 0 for "false" (without case), -1 otherwise.
    static int32_t GetBool(const StringMap& map, const std::string& key);

    // Only the schema number passes through the archive, because no member data exists to store.
    void Serialize(CArchive& ar) override;
};
