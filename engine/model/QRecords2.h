#pragma once
// The exported category, speciality and complaint records (QCategoryInfo,
// QMedicalSpecialityInfo, QComplaintInfo) are defined with the rest of the C
// interface.
#include "vexa/vexaapi.h"
