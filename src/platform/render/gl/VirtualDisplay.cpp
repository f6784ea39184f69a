#include "platform/render/gl/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace hh::render::gl {
namespace {

bool displayTaken(int n) {
    struct stat st;
    std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    return stat(lock.c_str(), &st) == 0 || stat(socket.c_str(), &st) == 0;
}

// Xvfb now and then lets a SIGTERM pass unhandled and sleeps on in its event
// wait (ten minutes at a time), which hung test runs; it gets a few seconds
// to go, then SIGKILL.
void stopServer(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts Xvfb on display `n`; returns its pid once it accepts clients, or -1
// when it gave up (another server took the display first, for instance).
int startServer(int n, const std::string& screen) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    std::string name = ":" + std::to_string(n), fd = std::to_string(ready[1]);
    // Xvfb writes the display number to -displayfd once it listens: the signal that it is up.
    // Without -noreset it starts itself over whenever its last client leaves,
    // and refuses the client that comes in meanwhile: a test that asks for
    // the display, lets it go and opens a window at once was refused.
    std::vector<std::string> args = {"Xvfb",      name,  "-screen",  "0",          screen,
                                     "-nolisten", "tcp", "-noreset", "-displayfd", fd};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (rc != 0) {
        close(ready[0]);
        throw std::runtime_error("cannot run Xvfb (is the xvfb package installed?)");
    }
    // Xvfb writes the number and the newline in two writes, and dies of a
    // write it cannot make: the pipe stays open until the whole line is in.
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    bool up = false;
    while (poll(&p, 1, 15000) > 0 && read(ready[0], &c, 1) == 1)
        if (c == '\n') {
            up = true;
            break;
        }
    close(ready[0]);
    if (up) return pid;
    stopServer(pid);
    return -1;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* current = std::getenv("DISPLAY");
    if (current && *current) {
        display_ = current;
        return;
    }
    // Far above the displays a desktop or xvfb-run would pick.
    for (int n = 140; n < 400 && pid_ < 0; ++n) {
        if (displayTaken(n)) continue;
        pid_ = startServer(n, screen);
        if (pid_ > 0) display_ = ":" + std::to_string(n);
    }
    if (pid_ < 0) throw std::runtime_error("no free X display for Xvfb between :140 and :399");
    setenv("DISPLAY", display_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    stopServer(pid_);
    unsetenv("DISPLAY");
}

}  // namespace hh::render::gl
