#pragma once
// M-CHAT, autism screen for toddlers: the sum of items 1 to 23.
#include "scales/CqItemScale.h"

class CqScaleMchat : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleMchat, CqItemScale)
public:
    CqScaleMchat() : CqItemScale("1.5.369.1", 1, 23) {}
};
