#pragma once
// The patient's age at a date, as the chief-complaint paragraph states it.
#include <cstdint>
#include <string>

#include "platform/OleDateTime.h"

// "%d year old" from three full years on, else "%d month old"; the number
// goes to years or months and the other is -1. Both are -1 and the text is
// empty when a date is not valid or the birth date lies after the
// reference date. Calendar days only; the time of day plays no part.
std::string FormatAgeText(const COleDateTime& reference, const COleDateTime& birth, int32_t& years, int32_t& months);
