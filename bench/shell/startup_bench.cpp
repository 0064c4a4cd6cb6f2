// Start-up to the first complete redraw, in process and offscreen: the kit, the
// settings file, the main window with menus, toolbar and status bar, the default
// sounding and both graphs drawn, then the shut-down. Goal: under 0.3 s.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "kit/kit_app.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "shell/main_program.h"
#include "shell/shell_state.h"

namespace {

namespace fs = std::filesystem;

void BM_StartUpToFirstRedraw(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const fs::path dir = fs::temp_directory_path() / ("vs-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir / "work");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const fs::path oldCwd = fs::current_path();
  fs::current_path(dir / "work");

  static int argc = 1;
  static char name[] = "bench_shell";
  static char* argv[] = {name, nullptr};
  KitApplicationScope app(argc, argv);
  KitScriptBegin();
  // One run writes the settings file, so the timed runs read one as a user's restart does.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  MainStartUp();
  MainShutDown();

  for (auto _ : state) {
    if (MainStartUp() != 0) state.SkipWithError("start-up failed");
    state.PauseTiming();
    MainShutDown();
    state.ResumeTiming();
  }
  KitScriptEnd();
  fs::current_path(oldCwd);
  fs::remove_all(dir);
}
BENCHMARK(BM_StartUpToFirstRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
