// The user's guide (README.md) and the Help text name menu paths such as
// "File > Import > ASCII Data File > DC Resistivity Data": every path must lead
// through items that the menu bars hold, spelled as the menus spell them, so a
// guide cannot send the user to an item that is not there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources/menus_shell.h"
#include "resources/menus_shell_ids.h"
#include "resources/resource_types.h"

namespace {

struct MenuNode {
  std::string label;  // the item's text without its "&" mnemonic marks
  std::vector<MenuNode> children;
};

std::string Label(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p)
    if (*p != '&') s += *p;
  return s;
}

// The items from `next` on at `level`, with their submenus; stops at a shallower item.
std::vector<MenuNode> Children(const std::vector<MenuItem>& items, std::size_t& next, int level) {
  std::vector<MenuNode> nodes;
  while (next < items.size() && items[next].level >= level) {
    const MenuItem& item = items[next++];
    if (item.level > level) continue;  // under a separator: cannot happen in a well-formed menu
    MenuNode node{Label(item.text), {}};
    if (item.id == 0) node.children = Children(items, next, level + 1);
    if (!node.label.empty()) nodes.push_back(std::move(node));
  }
  return nodes;
}

std::vector<MenuNode> MenuBar(int id) {
  for (const MenuResource& m : ShellMenus()) {
    if (m.id != id) continue;
    std::size_t next = 0;
    return Children(m.items, next, 0);
  }
  return {};
}

// The text as a reader sees it: tags dropped, entities decoded, every run of
// blanks and line ends one blank (a path may be broken over two lines).
std::string ReadableText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream raw;
  raw << in.rdbuf();
  std::string text = raw.str();
  std::string plain;
  bool inTag = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<' && i + 1 < text.size() &&
        (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/' || text[i + 1] == '!')) {
      inTag = true;
      continue;
    }
    if (inTag) {
      inTag = c != '>';
      continue;
    }
    plain += c;
  }
  for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
           {"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (std::size_t k; (k = plain.find(entity)) != std::string::npos;)
      plain.replace(k, entity.size(), character);
  }
  std::string out;
  for (char c : plain) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

bool WordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

constexpr std::string_view kStep = " > ";

// Follows the path that starts at `pos` (just after "<top> > ") through `node`'s
// children, taking at each step the longest item text the words begin with.
// True when every step is an item; `pos` ends where the path ends or leaves the menus.
bool FollowPath(const std::string& text, std::size_t& pos, const MenuNode& node) {
  const MenuNode* at = &node;
  for (;;) {
    const MenuNode* best = nullptr;
    for (const MenuNode& child : at->children) {
      const std::size_t end = pos + child.label.size();
      if (text.compare(pos, child.label.size(), child.label) != 0) continue;
      if (end < text.size() && WordCharacter(text[end]) && WordCharacter(child.label.back())) continue;
      if (!best || child.label.size() > best->label.size()) best = &child;
    }
    if (!best) return false;
    pos += best->label.size();
    if (text.compare(pos, kStep.size(), kStep) != 0) return true;
    pos += kStep.size();
    at = best;
  }
}

struct PathCheck {
  int paths = 0;
  std::vector<std::string> unknown;  // the text from each path that leads nowhere
};

// Every "<menu> > ..." of the text, checked against the main window's and the
// well-log window's menu bars (a path is right when either bar holds it).
PathCheck CheckMenuPaths(const std::string& text) {
  const std::vector<std::vector<MenuNode>> bars = {MenuBar(kMenuMain), MenuBar(kMenuWellLog)};
  PathCheck result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && WordCharacter(text[i - 1])) continue;
    bool started = false;
    bool found = false;
    std::size_t end = i;  // the path's words are not read again as the start of another
    for (const std::vector<MenuNode>& bar : bars) {
      for (const MenuNode& top : bar) {
        if (text.compare(i, top.label.size(), top.label) != 0 ||
            text.compare(i + top.label.size(), kStep.size(), kStep) != 0)
          continue;
        started = true;
        std::size_t pos = i + top.label.size() + kStep.size();
        found = FollowPath(text, pos, top) || found;
        end = std::max(end, pos);
      }
    }
    if (!started) continue;
    ++result.paths;
    if (!found) result.unknown.push_back(text.substr(i, 80));
    i = end - 1;
  }
  return result;
}

TEST(GuideMenuPathsTest, EveryMenuPathOfTheReadmeAndTheHelpExists) {
  for (const char* file : {"/README.md", "/shell/vostrane_help.html"}) {
    SCOPED_TRACE(file);
    const PathCheck check = CheckMenuPaths(ReadableText(std::string(VOSTRANE_SOURCE_DIR) + file));
    EXPECT_GE(check.paths, 20);  // the guide was read and its paths were found
    for (const std::string& where : check.unknown) ADD_FAILURE() << "no such menu path: " << where;
  }
}

// The check itself: paths a guide could get wrong are reported, right ones pass.
TEST(GuideMenuPathsTest, AWrongOrMisspeltPathIsReported) {
  struct Case {
    const char* text;
    bool exists;
  };
  const std::vector<Case> cases = {
      {"File > Import > ASCII Data File > TEM Data > TEM Data from VARNO .TEM file here", true},
      {"File > Import > ASCII Data File > TEM Data > from VARNO .TEM file", false},
      {"Calculate > Inverse... > Multiple Iterations fits the model", true},
      {"Calculate > Inverse > Multiple Iterations", false},
      {"File > Set Layered Model turns the segments", true},  // the well-log window's bar
      {"Edit > Clear Segments", true},
      {"Edit > Modell", false},
      {"View > Grid > Major on Data.", true},
      {"View > Grid > Major on Everything", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PathCheck check = CheckMenuPaths(c.text);
    EXPECT_EQ(check.paths, 1);
    EXPECT_EQ(check.unknown.empty(), c.exists);
  }
}

}  // namespace
