#include "forward/forward_model.h"

// Placeholder until this forward model is built: computes nothing.
void CalcMT(SoundingRecord&) {}
