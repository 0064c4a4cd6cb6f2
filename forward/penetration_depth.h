#pragma once
// Effective penetration depth of a ground-conductivity meter reading: the depth
// below the ground surface at which the response of everything deeper has
// fallen to 1/e of the response of the whole ground.

// spacing: coil spacing; height: instrument height above the ground (same unit,
// 0 on the ground); orientation: 'V' vertical dipoles, any other character
// horizontal dipoles (exact, case-sensitive). Returns the depth in the unit of
// the spacing; a zero spacing gives NaN.
float EffectivePenetrationDepth(float spacing, float height, char orientation);
