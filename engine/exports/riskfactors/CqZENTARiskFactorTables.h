#pragma once
// The fixed tables of the customer risk-factor document: the PED code
// OIDs that carry a patient's height, weight and doctor visits, the
// height and weight that an amount value stands for, the visit bands, and
// the customer's risk-factor ids (RFID) by question and answer, which the
// knowledge base does not hold.
#include <cstdint>
#include <span>
#include <string_view>

namespace CqZENTARiskFactorTables {

// Property names, by OID.
inline constexpr std::string_view kQuantityName = "2.2.2.3";
inline constexpr std::string_view kAmountName = "2.2.2.1.3";
inline constexpr std::string_view kVisitMarker1Name = "2.3.1.3.1.3";
inline constexpr std::string_view kVisitMarker2Name = "2.2.2.1.1";
// Values of the quantity and visit-marker properties.
inline constexpr std::string_view kHeightQuantity = "4.2.1493";
inline constexpr std::string_view kWeightQuantity = "4.2.1529";
inline constexpr std::string_view kVisitMarker1Value = "4.2.6817";
inline constexpr std::string_view kVisitMarker2Value = "4.2.43";

// Inches of a height amount value (49 to 84); 0 for any other value.
int32_t HeightInches(std::string_view valueOid);
// Pounds of a weight amount value (41 to 334, each once); 0 for any other.
int32_t WeightPounds(std::string_view valueOid);
// The visit band of an amount value ("1 to 2 visits" ...); null for any
// other value.
const char* VisitBand(std::string_view valueOid);
// The band when both visit markers come without an amount.
inline constexpr const char* kNoVisits = "0 visits";

struct RiskFactorIdRow {
    int32_t idQuestion;
    int32_t idAnswer;
    int32_t nRfid;
};
// Every (question, answer) that triggers a risk-factor id, one row each.
std::span<const RiskFactorIdRow> RiskFactorIdRows();

}  // namespace CqZENTARiskFactorTables
