#pragma once
// The exported question and answer records (QAnswerItemInfo, QAnswerInfo,
// QQuestionInfo) are defined with the rest of the C interface.
#include "vexa/vexaapi.h"
