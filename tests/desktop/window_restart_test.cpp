// The real program on a real X server under a window manager: started three times
// and closed each time through the window manager, as a user would, its main window
// opens wholly on the screen, title bar included, and where it was closed (also after
// the user dragged it into a corner); a place remembered on a larger screen is moved on. The window's frame
// is read from the X server, the recorded place from the settings file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/required_tool.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280, kScreenHeight = 900;

bool HaveProgram(const char* path) { return ::access(path, X_OK) == 0; }

// A fresh folder, removed with everything in it by the destructor.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "vs-desktop-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A process the test started: the destructor ends it (TERM, then KILL) and reaps it.
class Process {
 public:
  // Runs argv[0] in `folder` with the test's environment plus `env` ("NAME=value"
  // entries replace those of the same name); its output goes to `log`. `keepFd` stays
  // open in the child.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& folder,
          const fs::path& log, int keepFd = -1) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
      const std::string s(*e);
      vars[s.substr(0, s.find('='))] = s;
    }
    for (const std::string& s : env) vars[s.substr(0, s.find('='))] = s;
    std::vector<std::string> envText;
    for (const auto& [name, entry] : vars) envText.push_back(entry);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = ::fork();
    if (pid_ == 0) {
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      ::execve(args[0], args.data(), envp.data());
      ::_exit(127);
    }
    if (out >= 0) ::close(out);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { Stop(); }

  pid_t pid() const { return pid_; }

  // Waits up to `seconds` for the process to end by itself; true when it has.
  bool AwaitExit(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
      }
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (!AwaitExit(3.0)) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
};

// Standard output of a shell command.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    ::pclose(pipe);
  }
  return out;
}

// The integer after `key` in `text`; `missing` when the key is not there.
int NumberAfter(const std::string& text, const std::string& key, int missing = -99999) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return missing;
  return std::atoi(text.c_str() + at + key.size());
}

struct Frame {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Frame&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Frame& f) {
  return os << f.x << "," << f.y << " " << f.width << "x" << f.height;
}

bool OnScreen(const Frame& f) {
  return f.x >= 0 && f.y >= 0 && f.x + f.width <= kScreenWidth && f.y + f.height <= kScreenHeight;
}

// Xvfb on a display it finds free, and openbox on it.
class Desktop {
 public:
  explicit Desktop(const fs::path& folder) : folder_(folder) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    server_ = std::make_unique<Process>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                                 "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, folder, folder / "xvfb.log", fds[1]);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 15000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    fs::create_directories(folder / "wm");
    manager_ = std::make_unique<Process>(
        std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"},
        std::vector<std::string>{"DISPLAY=" + display_, "XDG_CONFIG_HOME=" + (folder / "wm").string(),
                                 "XDG_CACHE_HOME=" + (folder / "wm").string()},
        folder, folder / "openbox.log");
    // The window manager is up once it names its check window on the root window.
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < end) {
      if (Ask("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id #") != std::string::npos) {
        ready_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~Desktop() {
    manager_.reset();
    server_.reset();
  }

  bool ready() const { return ready_; }
  const std::string& display() const { return display_; }

  // Output of an X client run on this display (at most 10 seconds).
  std::string Ask(const std::string& command) const {
    return Output("DISPLAY=" + display_ + " timeout 10 " + command + " 2>/dev/null");
  }

  // The id of the shown main window of process `pid`; empty when none is shown.
  std::string MainWindow(pid_t pid) const {
    std::istringstream ids(Ask("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                               " --name 'Sounding Inversion'"));
    std::string id;
    ids >> id;
    return id;
  }

  // The window itself, without the frame; false when it is not mapped.
  bool ClientOf(const std::string& window, Frame& f) const {
    const std::string info = Ask("xwininfo -id " + window);
    if (info.find("IsViewable") == std::string::npos) return false;
    f = {NumberAfter(info, "Absolute upper-left X:"), NumberAfter(info, "Absolute upper-left Y:"),
         NumberAfter(info, "Width:"), NumberAfter(info, "Height:")};
    return true;
  }

  // The window's frame as the window manager put it, found is false while the window
  // is not mapped or not framed yet.
  bool FrameOf(const std::string& window, Frame& f) const {
    Frame client;
    if (!ClientOf(window, client)) return false;
    const std::string extents = Ask("xprop -id " + window + " _NET_FRAME_EXTENTS");
    const std::size_t eq = extents.find('=');
    int left = 0, right = 0, top = 0, bottom = 0;
    if (eq == std::string::npos ||
        std::sscanf(extents.c_str() + eq + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom) != 4)
      return false;
    f = {client.x - left, client.y - top, client.width + left + right, client.height + top + bottom};
    return true;
  }

 private:
  fs::path folder_;
  std::unique_ptr<Process> server_, manager_;
  std::string display_;
  bool ready_ = false;
};

class WindowRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_TOOL(HaveProgram("/usr/bin/Xvfb"), "Xvfb");
    REQUIRE_TOOL(HaveProgram("/usr/bin/openbox"), "openbox");
    REQUIRE_TOOL(HaveProgram("/usr/bin/xdotool"), "xdotool");
    REQUIRE_TOOL(HaveProgram("/usr/bin/xwininfo") && HaveProgram("/usr/bin/xprop"), "x11-utils");
    ASSERT_FALSE(folder_.path().empty());
    for (const char* sub : {"config", "work", "runtime"}) fs::create_directories(folder_.path() / sub);
    fs::permissions(folder_.path() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    desktop_ = std::make_unique<Desktop>(folder_.path());
    ASSERT_TRUE(desktop_->ready()) << "no X server with a window manager";
  }
  void TearDown() override { desktop_.reset(); }

  fs::path Settings() const { return folder_.path() / "config" / "Vostrane" / "ZOLT.INI"; }

  std::unique_ptr<Process> StartProgram() {
    return std::make_unique<Process>(
        std::vector<std::string>{VOSTRANE_PROGRAM},
        std::vector<std::string>{"DISPLAY=" + desktop_->display(), "QT_QPA_PLATFORM=xcb",
                                 "XDG_CONFIG_HOME=" + (folder_.path() / "config").string(),
                                 "XDG_RUNTIME_DIR=" + (folder_.path() / "runtime").string()},
        folder_.path() / "work", folder_.path() / "program.log");
  }

  // The main window's frame once it has stood still for a few looks; false when the
  // window has not come up within 30 seconds.
  bool AwaitSteadyFrame(pid_t pid, std::string& window, Frame& frame) const {
    const auto end = Clock::now() + std::chrono::seconds(30);
    Frame last;
    int same = 0;
    while (Clock::now() < end) {
      window = desktop_->MainWindow(pid);
      Frame f;
      if (!window.empty() && desktop_->FrameOf(window, f)) {
        same = (same > 0 && f == last) ? same + 1 : 1;
        last = f;
        if (same == 3) {
          frame = f;
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  Folder folder_;
  std::unique_ptr<Desktop> desktop_;
};

TEST_F(WindowRestartTest, RestartsKeepTheFrameWhereItWasClosedAndOnTheScreen) {
  struct Case {
    const char* what;
    const char* windows;  // the settings' window block; empty for a first start
  };
  const Case cases[] = {
      {"first start", ""},
      {"from a 1920 x 1200 screen",
       "[Windows]\nDialog X= 1382\nDialog Y=   -1\nWindow X= 1500\nWindow Y= 1000\nWindow W= 1500\n"
       "Window H= 1100\nWindow State=    1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Settings().parent_path());
    if (*c.windows) {
      fs::create_directories(Settings().parent_path());
      std::ofstream(Settings()) << c.windows;
    }
    Frame expected;
    for (int start = 1; start <= 3; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      std::unique_ptr<Process> program = StartProgram();
      std::string window;
      Frame f;
      ASSERT_TRUE(AwaitSteadyFrame(program->pid(), window, f)) << "the main window did not come up";
      EXPECT_TRUE(OnScreen(f)) << f;
      if (start == 1 && !*c.windows) {
        EXPECT_EQ(f.x, 64);  // 5 % of the screen width from the left, at the top
        EXPECT_EQ(f.y, 0);
      }
      if (start > 1) {
        EXPECT_EQ(f, expected);
      }
      if (start == 2) {
        // The user drags it by its title bar into the bottom right corner.
        const Frame corner{kScreenWidth - f.width, kScreenHeight - f.height, f.width, f.height};
        Frame client;
        ASSERT_TRUE(desktop_->ClientOf(window, client));
        const int grabX = f.x + f.width / 2, grabY = f.y + (client.y - f.y) / 2;
        const auto to = [](int x, int y) {
          return " mousemove " + std::to_string(x) + " " + std::to_string(y);
        };
        // A hand takes a moment between its steps; the window manager needs it.
        desktop_->Ask("xdotool" + to(grabX, grabY) + " sleep 0.2 mousedown 1 sleep 0.2" +
                      to(grabX + (corner.x - f.x) / 2, grabY + (corner.y - f.y) / 2) + " sleep 0.2" +
                      to(grabX + corner.x - f.x, grabY + corner.y - f.y) + " sleep 0.2 mouseup 1");
        ASSERT_TRUE(AwaitSteadyFrame(program->pid(), window, f));
        EXPECT_EQ(f, corner);
      }
      expected = f;

      // Closed through the window manager (its Alt+F4), as a user would.
      desktop_->Ask("xdotool windowactivate --sync " + window + " key --clearmodifiers alt+F4");
      ASSERT_TRUE(program->AwaitExit(20.0)) << "the program did not end on a close request";
      std::ifstream in(Settings());
      const std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(NumberAfter(settings, "Window X="), f.x);
      EXPECT_EQ(NumberAfter(settings, "Window Y="), f.y);
      EXPECT_EQ(NumberAfter(settings, "Window State="), 1);
    }
  }
}

}  // namespace
