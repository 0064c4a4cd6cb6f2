/*
 * Picks the forward routine for a record: the three MaxMin coil types, EM conductivity and MT each
 * get their own routine. Every other type goes by values per layer, to CalcResIP above one and to
 * ForwardDc otherwise. HasForwardModel matches the seven DC array names exactly and leaves the
 * other types to the type tests.
 */
#include "forward/select_forward.h"

#include "forward/dc_forward.h"
#include "forward/em_conductivity_forward.h"
#include "forward/ip_forward.h"
#include "forward/maxmin_forward.h"
#include "forward/mt_forward.h"

ForwardModel SelectForwardModel(const SoundingRecord& r) {
  const DataTypeName& t = r.D.H.DataType;
  if (t == "Horizontal Coplanar" || t == "Vertical Coplanar" || t == "Vertical Coaxial") return CalcMaxMin;
  if (t == "EM Conductivity Data") return CalcEmConductivity;
  if (t == "Magnetotelluric Data") return CalcMT;
  if (r.M.ValuesPerLayer > 1) return CalcResIP;
  return ForwardDc;
}

bool HasForwardModel(const DataTypeName& t) {
  for (const char* name : {"Schlumberger Array", "Wenner Array", "Pole-Pole Array", "Dipole-Dipole Array",
                           "Pole-Dipole Array", "Polar Dipole Array", "Perpendicular Array"}) {
    if (t == name) return true;
  }
  return IsMaxMinType(t) || IsEmConductivityType(t) || IsMtType(t);
}
