/*
 * Draws text cut to n characters at a page position, first setting the kit's horizontal
 * justification: 0 left, 1 centred, 2 right.
 */
#include "core/ui/print_text.h"

#include <algorithm>

#include "kit/kit_draw.h"

namespace {

void PrintText(int justify, float y, float x, std::string_view text, int n) {
  KitTextJustify(justify, 0.0f);
  // For n < 1 an empty text is drawn, and an n larger than the text's size is cut to it.
  const std::size_t count = n < 1 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), text.size());
  KitTextOut(x, y, text.substr(0, count));
}

}  // namespace

void PrintTextLeft(float y, float x, std::string_view text, int n) { PrintText(0, y, x, text, n); }
void PrintTextCentred(float y, float x, std::string_view text, int n) { PrintText(1, y, x, text, n); }
void PrintTextRight(float y, float x, std::string_view text, int n) { PrintText(2, y, x, text, n); }
