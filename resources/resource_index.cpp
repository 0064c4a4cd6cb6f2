// Lookup of the program's resources by id, over every resource family.

#include "resources/resource_index.h"

#include <algorithm>
#include <vector>

#include "resources/dialogs_editors.h"
#include "resources/dialogs_exchange.h"
#include "resources/dialogs_model.h"
#include "resources/dialogs_mt_choice.h"
#include "resources/dialogs_print.h"
#include "resources/dialogs_progress.h"
#include "resources/dialogs_prompts.h"
#include "resources/dialogs_shell.h"
#include "resources/dialogs_view_properties.h"
#include "resources/menus_shell.h"
#include "resources/resource_types.h"
#include "resources/toolbars_shell.h"

namespace {

// Every dialog family, one line each.
const std::vector<const std::vector<DialogResource>*>& DialogFamilies() {
  // clang-format off
  static const std::vector<const std::vector<DialogResource>*> families = {
      &PromptDialogs(),
      &ProgressDialogs(),
      &ShellDialogs(),
      &EditorDialogs(),
      &MtChoiceDialogs(),
      &ModelDialogs(),
      &ExchangeDialogs(),
      &PrintDialogs(),
      &ViewPropertiesDialogs(),
  };
  // clang-format on
  return families;
}

// Every menu family, one line each.
const std::vector<const std::vector<MenuResource>*>& MenuFamilies() {
  // Built once, on the first menu lookup; it holds the addresses of the tables that the family
  // functions return by reference, so adding a family means one more line here.
  static const std::vector<const std::vector<MenuResource>*> families = {
      &ShellMenus(),
  };
  return families;
}

// Every toolbar family, one line each.
const std::vector<const std::vector<ToolbarResource>*>& ToolbarFamilies() {
  static const std::vector<const std::vector<ToolbarResource>*> families = {
      &ShellToolbars(),
  };
  return families;
}

// Every string-table family, one line each.
const std::vector<const std::vector<StringResource>*>& StringFamilies() {
  static const std::vector<const std::vector<StringResource>*> families = {
      &ShellStrings(),
  };
  return families;
}

// Resources that tests add, searched before the families. Only the pointers are stored, so each
// resource must stay alive until ClearExtraResources or its last lookup.
std::vector<const DialogResource*> g_extraDialogs;
std::vector<const MenuResource*> g_extraMenus;
std::vector<const ToolbarResource*> g_extraToolbars;
std::vector<const StringResource*> g_extraStrings;

// Searches the extras newest first, so when two extras share an id the one added last wins, and
// any extra hides a family entry of the same id. The families follow in list order, and the first
// match in them is returned.
template <typename T>
const T* FindIn(const std::vector<const T*>& extra, const std::vector<const std::vector<T>*>& families,
                int id) {
  for (auto it = extra.rbegin(); it != extra.rend(); ++it) {
    if ((*it)->id == id) return *it;
  }
  for (const auto* family : families) {
    for (const T& r : *family) {
      if (r.id == id) return &r;
    }
  }
  // Reached when neither the extras nor any family has the id.
  return nullptr;
}

}  // namespace

// Each lookup fetches its family list, which is built on the first call.
const DialogResource* FindDialogResource(int id) { return FindIn(g_extraDialogs, DialogFamilies(), id); }
const MenuResource* FindMenuResource(int id) { return FindIn(g_extraMenus, MenuFamilies(), id); }
const ToolbarResource* FindToolbarResource(int id) { return FindIn(g_extraToolbars, ToolbarFamilies(), id); }

// Same search order as FindIn, but the result is the entry's text rather than the record.
const char* FindStringResource(int id) {
  for (auto it = g_extraStrings.rbegin(); it != g_extraStrings.rend(); ++it) {
    if ((*it)->id == id) return (*it)->text;
  }
  for (const auto* family : StringFamilies()) {
    for (const StringResource& s : *family) {
      if (s.id == id) return s.text;
    }
  }
  return nullptr;
}

void AddExtraDialogResource(const DialogResource* dialog) {
  // A null pointer is dropped, not stored, so every stored extra can be dereferenced during a
  // search.
  if (dialog) g_extraDialogs.push_back(dialog);
}
void AddExtraMenuResource(const MenuResource* menu) {
  if (menu) g_extraMenus.push_back(menu);
}
void AddExtraToolbarResource(const ToolbarResource* toolbar) {
  if (toolbar) g_extraToolbars.push_back(toolbar);
}
void AddExtraStringResource(const StringResource* text) {
  if (text) g_extraStrings.push_back(text);
}
// Empties all four lists; the resources they pointed to are neither owned nor freed here.
void ClearExtraResources() {
  g_extraStrings.clear();
  g_extraDialogs.clear();
  g_extraMenus.clear();
  g_extraToolbars.clear();
}

// Works in two passes. The first gathers every id that any dialog lists as a tab page. The second
// keeps each dialog whose id is not in that list, in family order. For example, if a dialog lists
// page 121, then 121 is left out while that dialog stays. Extras are never included.
std::vector<int> ProgramDialogIds() {
  std::vector<int> pages, ids;
  for (const auto* family : DialogFamilies())
    for (const DialogResource& r : *family) pages.insert(pages.end(), r.pages.begin(), r.pages.end());
  for (const auto* family : DialogFamilies())
    for (const DialogResource& r : *family)
      if (std::find(pages.begin(), pages.end(), r.id) == pages.end()) ids.push_back(r.id);
  return ids;
}
