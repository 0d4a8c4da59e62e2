#pragma once
// The stand-in app server (tools/appserver) as a child process, for the tests and the
// benchmarks that talk to it over TLS. No gtest here: the benchmarks include it too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::test {

// Started with the given arguments (pass "--port 0" for a free port); the port is read from
// the first line the server prints, "port N". port() is 0 when the server did not come up.
// Destruction stops it with SIGTERM and reaps it.
class AppServerProcess {
public:
    AppServerProcess(std::string binary, std::vector<std::string> args) {
        args.insert(args.begin(), std::move(binary));
        // Built before fork: between fork and exec the child may only make async-signal-safe calls.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives a crashed parent
            ::dup2(out[1], STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        if (pid_ > 0) port_ = readPort(out[0]);
        ::close(out[0]);
    }
    ~AppServerProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    AppServerProcess(const AppServerProcess&) = delete;
    AppServerProcess& operator=(const AppServerProcess&) = delete;

    int port() const { return port_; }

private:
    // Waits up to 5 s for each character of the first line.
    static int readPort(int fd) {
        std::string line;
        char c = 0;
        pollfd p{fd, POLLIN, 0};
        while (line.find('\n') == std::string::npos && ::poll(&p, 1, 5000) == 1 && ::read(fd, &c, 1) == 1) {
            line.push_back(c);
        }
        constexpr std::string_view prefix = "port ";
        if (line.rfind(prefix, 0) != 0) return 0;
        int port = 0;
        const char* first = line.data() + prefix.size();
        const auto [end, error] = std::from_chars(first, line.data() + line.size(), port);
        if (error != std::errc{} || end == first || port <= 0 || port > 65535) return 0;
        return port;
    }

    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace game::test
