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

// A CA (ca.pem, ca.key) and a server certificate for 127.0.0.1 signed by it (server.pem,
// server.key), made with the openssl command into `dir`, which must exist.
inline bool makeServerCertificates(const std::filesystem::path& dir) {
    const std::string d = dir.string() + "/";
    const auto run = [](const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; };
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    std::ofstream(d + "server.ext") << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                                       "extendedKeyUsage=serverAuth\n";
    return run("openssl req -x509" + ec + " -days 2 -subj '/CN=test CA' -keyout " + d + "ca.key -out " + d +
               "ca.pem -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign") &&
           run("openssl req" + ec + " -subj '/CN=server' -keyout " + d + "server.key -out " + d + "server.csr") &&
           run("openssl x509 -req -days 2 -in " + d + "server.csr -CA " + d + "ca.pem -CAkey " + d +
               "ca.key -CAcreateserial -extfile " + d + "server.ext -out " + d + "server.pem");
}

} // namespace game::test
