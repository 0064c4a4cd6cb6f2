#include "forward/forward_model.h"

ForwardModel SelectForwardModel(const SoundingRecord& r) {
  const DataTypeName& t = r.D.H.DataType;
  if (t == "Horizontal Coplanar" || t == "Vertical Coplanar" || t == "Vertical Coaxial") return CalcMaxMin;
  if (t == "EM Conductivity Data") return CalcEmConductivity;
  if (t == "Magnetotelluric Data") return CalcMT;
  if (r.M.ValuesPerLayer > 1) return CalcResIP;
  return ForwardDc;
}
