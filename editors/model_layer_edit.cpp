/*
 * Deletes or splits a layer of a LayerModel by rebuilding its five parameter arrays from one index
 * map. PAR holds ValuesPerLayer blocks of LayerCount values, with value k of layer i at
 * (k-1)*LayerCount+i, followed by LayerCount-1 boundary values. DeleteLayer and SplitLayer each
 * list, for every new position, the old position it takes, or 0 for a new entry. Apply remaps all
 * five arrays with that map and resets both counts, so the arrays stay aligned.
 */
#include "editors/model_layer_edit.h"

#include <vector>

#include "core/ui/messages.h"

namespace {

// New parameter j comes from old parameter from[j] (1-based), or is new when 0.
using IndexMap = std::vector<int>;

// Rebuilds a from a copy of its old contents: new slot j+1 takes old(from[j]), takes fresh[j]
// where from[j] is 0, and takes T{} for an old index past the old size.
template <typename T>
void Remap(FArray<T>& a, const IndexMap& from, const std::vector<T>& fresh) {
  const FArray<T> old = a;
  a.allocate(static_cast<long>(from.size()));
  for (std::size_t j = 0; j < from.size(); ++j) {
    const int o = from[j];
    a(static_cast<int>(j + 1)) = o == 0 ? fresh[j] : (o <= old.size() ? old(o) : T{});
  }
}

void Apply(LayerModel& m, const IndexMap& from, const std::vector<float>& par,
           const std::vector<float>& lower, const std::vector<float>& upper, int layers) {
  const std::vector<Logical> off(from.size(), Logical(false));
  Remap(m.PAR, from, par);
  Remap(m.PARD, from, lower);
  Remap(m.PARU, from, upper);
  Remap(m.LFIX, from, off);
  Remap(m.LMTP, from, off);
  m.LayerCount = layers;
  m.ParameterCount = static_cast<int>(from.size());
}

float Old(const FArray<float>& a, int i) { return i >= 1 && i <= a.size() ? a(i) : 0.0f; }

void DeleteLayer(LayerModel& m, int layer) {
  const int l = m.LayerCount, v = m.ValuesPerLayer;
  if (l <= 1) {
    InfoMessage("Cannot delete layer from single layer model");
    return;
  }
  // The half-space has no bottom boundary, so deleting it drops the last boundary instead. For
  // example, l=4, v=2 and layer 2 give from = 1,3,4,5,7,8,9,11, with boundary 10 dropped.
  const int removedBoundary = layer < l ? layer : l - 1;
  IndexMap from;
  for (int k = 1; k <= v; ++k) {
    for (int i = 1; i <= l; ++i)
      if (i != layer) from.push_back((k - 1) * l + i);
  }
  for (int j = 1; j <= l - 1; ++j)
    if (j != removedBoundary) from.push_back(v * l + j);
  const std::vector<float> none(from.size(), 0.0f);
  Apply(m, from, none, none, none, l - 1);
}

void SplitLayer(LayerModel& m, int layer, float z) {
  const int l = m.LayerCount, v = m.ValuesPerLayer, n = layer;
  const int boundaries = v * l;  // position before the old boundary block
  const bool depths = static_cast<bool>(m.DepthsGiven);
  // The top of layer n, and the new boundary's value.
  float top = 0.0f;
  if (depths) {
    if (n > 1) top = Old(m.PAR, boundaries + n - 1);
  } else {
    for (int j = 1; j < n; ++j) top += Old(m.PAR, boundaries + j);
  }
  // In depth mode the new boundary is z itself; with thicknesses it is the new layer's thickness.
  // For example, thicknesses 10, 20 and a split of layer 2 at 15 give top 10 and fresh 5.
  const float fresh = depths ? z : z - top;
  if (!(z > top)) return;
  if (n < l) {
    const float bottom = Old(m.PAR, boundaries + n);
    // A depth at or beyond the layer's top or bottom leaves the model unchanged; the half-space (n
    // = l) is checked only against its top.
    if (depths ? !(z < bottom) : !(bottom - fresh > 0.0f)) return;
  }
  const int nl = l + 1;
  IndexMap from;
  std::vector<float> par, lower, upper;
  auto add = [&](int o, float p = 0.0f, float lo = 0.0f, float up = 0.0f) {
    from.push_back(o);
    par.push_back(p);
    lower.push_back(lo);
    upper.push_back(up);
  };
  for (int k = 1; k <= v; ++k) {
    const int base = (k - 1) * l;
    for (int i = 1; i <= nl; ++i) {
      if (i < n) {
        add(base + i);
      } else if (i == n) {
        const float value =
            n > 1 ? 0.5f * (Old(m.PAR, base + n - 1) + Old(m.PAR, base + n)) : 0.9f * Old(m.PAR, base + 1);
        add(0, value, Old(m.PARD, base + n), Old(m.PARU, base + n));
      } else {
        add(base + i - 1);
      }
    }
  }
  for (int j = 1; j <= nl - 1; ++j) {
    if (j < n) {
      add(boundaries + j);
    } else if (j == n) {
      add(0, fresh, fresh, fresh);
    } else {
      add(boundaries + j - 1);
    }
  }
  Apply(m, from, par, lower, upper, nl);
  // With thicknesses, the split layer keeps only what lies below z, so its thickness, now at
  // boundary n+1, loses fresh: 10, 20 becomes 10, 5, 15.
  if (!depths && n < l) m.PAR(v * nl + n + 1) -= fresh;
}

}  // namespace

void DeleteOrSplitLayer(SoundingRecord& r, int layer, float depth) {
  LayerModel& m = r.M;
  if (layer == 0 || layer < -m.LayerCount || layer > m.LayerCount || m.ValuesPerLayer < 1) return;
  if (layer < 0) {
    DeleteLayer(m, -layer);
  } else {
    SplitLayer(m, layer, depth);
  }
}
