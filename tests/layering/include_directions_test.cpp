// The include directions of the source tree against the table in docs/developers.md, the
// link lines against the includes, and the guard itself on small made-up trees.

#include "include_directions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A missing file gives an empty string, which ReadLayerTable refuses as having no heading.
std::string ReadDevelopersNotes(const fs::path& root) {
  std::ifstream in(root / "docs" / "developers.md", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts each fault on its own line in the failure output.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(IncludeDirections, SourceTreeKeepsTheReadmeTable) {
  const fs::path root = VOSTRANE_SOURCE_DIR;
  LayerTable table;
  std::string error;
  ASSERT_TRUE(ReadLayerTable(ReadDevelopersNotes(root), table, error)) << error;
  // The bottom of the stack: the physics is plain C++.
  EXPECT_EQ(table.at("core"), std::set<std::string>{});
  // These two rows are pinned so that a loosened table fails here, not only when the tree breaks
  // it.
  EXPECT_EQ(table.at("forward"), std::set<std::string>{"core"});
  const std::vector<std::string> faults = CheckIncludeDirections(root, table);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(IncludeDirections, EveryLibraryLinksWhatItsIncludesNeed) {
  const std::vector<std::string> faults = CheckLibraryLinks(VOSTRANE_SOURCE_DIR);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// A made-up project in a private folder, removed afterwards.
class MadeUpTree : public ::testing::Test {
 protected:
  // The folder carries the process id, so test processes running at once do not share it;
  // remove_all first clears leftovers of an earlier run.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vostrane-layering-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Creates the parent folders first, so any relative path can be written in one call.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << text;
  }

  fs::path root_;
};

// The text between the heading and the table is skipped. "(the sounding record)" lies outside
// backquotes and is ignored. The blank line before the shell row ends the table, so shell gets no
// row.
constexpr const char* kReadme =
    "# A project\n"
    "\n"
    "## Include directions\n"
    "\n"
    "Text between the heading and the table.\n"
    "\n"
    "| folder | may include |\n"
    "|---|---|\n"
    "| `kit` | |\n"
    "| `core` | |\n"
    "| `core/ui` | `core`, `kit` |\n"
    "| `forward` | `core` (the sounding record) |\n"
    "\n"
    "| `shell` | `forward` |\n";

TEST_F(MadeUpTree, TableRowsHoldTheQuotedFoldersOnly) {
  LayerTable table;
  std::string error;
  ASSERT_TRUE(ReadLayerTable(kReadme, table, error)) << error;
  const LayerTable expected = {
      {"kit", {}}, {"core", {}}, {"core/ui", {"core", "kit"}}, {"forward", {"core"}}};
  EXPECT_EQ(table, expected);  // the table ends at its first line that is not a row
}

TEST_F(MadeUpTree, DamagedTablesAreRefused) {
  // One case for each refusal in ReadLayerTable: no heading, no table, a first cell without
  // backquotes, and a folder in two rows.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"# A project\n| `core` | |\n", "docs/developers.md has no heading \"## Include directions\""},
      {"## Include directions\n\nNo table.\n",
       "docs/developers.md has no table under \"## Include directions\""},
      {"## Include directions\n| folder | may include |\n|---|---|\n| core | |\n",
       "docs/developers.md: a row of the include table names no folder: | core | |"},
      {"## Include directions\n| folder | may include |\n|---|---|\n| `core` | |\n| `core` | `kit` |\n",
       "docs/developers.md: folder core has two rows in the include table"},
  };
  for (const auto& [readme, message] : cases) {
    LayerTable table;
    std::string error;
    EXPECT_FALSE(ReadLayerTable(readme, table, error)) << readme;
    EXPECT_EQ(error, message);
  }
}

TEST_F(MadeUpTree, IncludesTheTableDoesNotAllowAreNamedWithTheirLine) {
  Write("kit/kit.h", "#pragma once\n");
  Write("core/record.h", "#pragma once\n#include <vector>\n");
  Write("core/ui/messages.cpp",
        "#include \"core/ui/messages.h\"\n#include \"kit/kit.h\"\n#include \"core/record.h\"\n");
  Write("core/ui/messages.h", "#pragma once\n");
  Write("forward/filter.h", "#pragma once\n#include \"core/record.h\"\n#include \"filter_table.h\"\n");
  Write("forward/filter.cpp",
        "#include \"forward/filter.h\"\n"
        "// a comment\n"
        "  #  include \"kit/kit.h\"\n"
        "#include \"core/ui/messages.h\"\n"
        "#include \"../kit/kit.h\"\n");
  Write("forward/filter_table.h", "#pragma once\n");
  Write("core/record.cpp", "#include \"forward/filter.h\"\n");
  // Not checked: tests, benchmarks, builds and hidden folders.
  Write("tests/forward/filter_test.cpp", "#include \"kit/kit.h\"\n");
  Write("bench/forward/filter_bench.cpp", "#include \"kit/kit.h\"\n");
  Write("build/plain/moc_kit.cpp", "#include \"kit/kit.h\"\n");
  Write(".git/hook.cpp", "#include \"kit/kit.h\"\n");

  LayerTable table;
  std::string error;
  ASSERT_TRUE(ReadLayerTable(kReadme, table, error)) << error;
  const std::vector<std::string> expected = {
      "core/record.cpp:1 includes forward/filter.h, which layer core may not use",
      "forward/filter.cpp:3 includes kit/kit.h, which layer forward may not use",
      "forward/filter.cpp:4 includes core/ui/messages.h, which layer forward may not use",
      "forward/filter.cpp:5 includes ../kit/kit.h, which layer forward may not use",
  };
  EXPECT_EQ(CheckIncludeDirections(root_, table), expected);
}

// wells has a source but no row. notes.txt and run.sh are not sources, so scripts holds none and
// is not reported. The forward row has no files. Missing rows are listed before unused rows.
TEST_F(MadeUpTree, FoldersWithoutARowAndRowsWithoutAFolderFail) {
  Write("core/record.h", "#pragma once\n");
  Write("core/ui/messages.h", "#pragma once\n");
  Write("kit/kit.h", "#pragma once\n");
  Write("wells/well_log.h", "#pragma once\n#include \"core/record.h\"\n");
  Write("wells/notes.txt", "not a source\n");
  Write("scripts/run.sh", "#include \"kit/kit.h\"\n");

  LayerTable table;
  std::string error;
  ASSERT_TRUE(ReadLayerTable(kReadme, table, error)) << error;
  const std::vector<std::string> expected = {
      "wells holds sources but has no row in docs/developers.md's include table",
      "docs/developers.md's include table has a row for forward, which holds no sources",
  };
  EXPECT_EQ(CheckIncludeDirections(root_, table), expected);
}

// kit/qt has no CMakeLists.txt, so its include of resources goes unchecked. Its folder maps to
// vkit. kit's file calls add_library, so kit is not checked either. In core/ui, poll.h needs vkit
// PUBLIC and poll.cpp needs vcore PRIVATE. Its own header maps to vcoreui and is skipped. The
// commented "PUBLIC vforward" is stripped.
TEST_F(MadeUpTree, LinkLinesMustMatchTheIncludes) {
  Write("core/CMakeLists.txt", "vostrane_library(vcore)\n");
  Write("core/record.h", "#pragma once\n");
  Write("kit/CMakeLists.txt", "add_library(vkit STATIC kit.cpp)\n");
  Write("kit/kit.h", "#pragma once\n");
  Write("kit/qt/window.h", "#pragma once\n#include \"resources/menus.h\"\n");
  Write("resources/CMakeLists.txt", "vostrane_library(vresources)\n");
  Write("resources/menus.h", "#pragma once\n");
  // Right: kit/qt belongs to vkit; the header's include is PUBLIC, the .cpp's PRIVATE.
  Write("core/ui/CMakeLists.txt",
        "# PUBLIC vforward in a comment\nvostrane_library(vcoreui PUBLIC vkit\n  PRIVATE vcore)\n");
  Write("core/ui/poll.h", "#pragma once\n#include \"kit/qt/window.h\"\n");
  Write("core/ui/poll.cpp", "#include \"core/ui/poll.h\"\n#include \"core/record.h\"\n");
  // Wrong four ways.
  Write("forward/CMakeLists.txt", "vostrane_library(vforward PUBLIC vcore vcoreui PRIVATE vkit)\n");
  Write("forward/filter.h", "#pragma once\n#include \"kit/kit.h\"\n");
  Write("forward/filter.cpp", "#include \"forward/filter.h\"\n#include \"resources/menus.h\"\n");
  Write("forward/model.cpp", "#include \"core/record.h\"\n");

  // Needed libraries come in name order (vcore, vkit, vresources), then the unused link vcoreui.
  // vcore is needed only by model.cpp, vkit by filter.h, and vresources by filter.cpp.
  const std::vector<std::string> expected = {
      "forward/CMakeLists.txt: vforward links vcore PUBLIC, but no header of forward includes core: make it "
      "PRIVATE",
      "forward/CMakeLists.txt: vforward links vkit PRIVATE, but forward/filter.h includes kit: make it "
      "PUBLIC",
      "forward/CMakeLists.txt: vforward does not link vresources, but forward/filter.cpp includes resources",
      "forward/CMakeLists.txt: vforward links vcoreui, which nothing in forward includes",
  };
  EXPECT_EQ(CheckLibraryLinks(root_), expected);
}

}  // namespace
