#ifndef VEXA_QSCALERECORDS_H
#define VEXA_QSCALERECORDS_H
/* The exported scale records (QScaleScoreInfo, QScaleInfo,
 * QScaleCategoryInfo) and their field sizes are defined with the rest of the
 * C interface. */
#include "vexa/vexaapi.h"
#endif /* VEXA_QSCALERECORDS_H */
