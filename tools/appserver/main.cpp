// appserver: the local stand-in app server for the integration tests.
//   appserver --cert C --key K [--host 127.0.0.1] [--port 0] [--fault PATH=KIND ...]
// Prints "port N" once it listens; SIGINT or SIGTERM stops it.
#include <CLI/CLI.hpp>

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "AppServer.h"

int main(int argc, char** argv) {
    appserver::Options options;
    std::vector<std::string> faults;
    CLI::App app{"Local stand-in app server: the save-transfer pages and the install report, over TLS."};
    app.add_option("--cert", options.certFile, "server certificate (PEM)")->required();
    app.add_option("--key", options.keyFile, "its private key (PEM)")->required();
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "port; 0 picks a free one")->capture_default_str();
    app.add_option("--delay-ms", options.delayMs, "how long the delay fault waits")->capture_default_str();
    app.add_option("--oversize-bytes", options.oversizeBytes, "size of the oversize database")->capture_default_str();
    app.add_option("--fault", faults,
                   "PATH=KIND; paths: get_savekey save_json save_can save_get save_check save_comp install; kinds: "
                   "404 500 empty garbage missing ng truncated drop huge delay, and for save_get notsqlite corrupt "
                   "zerolength otherkey foreign badtype oversize");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (options.host != "127.0.0.1" && options.host != "localhost" && options.host != "::1") {
        std::fprintf(stderr, "appserver: listens on the loopback host only\n");
        return 2;
    }

    appserver::AppServer server(options);
    for (const auto& f : faults) {
        const auto eq = f.find('=');
        const auto kind = eq == std::string::npos ? std::nullopt : appserver::faultNamed(f.substr(eq + 1));
        const std::string path = eq == std::string::npos ? f : f.substr(0, eq);
        const auto& paths = appserver::pathNames();
        if (!kind || std::find(paths.begin(), paths.end(), path) == paths.end()) {
            std::fprintf(stderr, "appserver: unknown fault \"%s\"\n", f.c_str());
            return 2;
        }
        server.setFault(path, *kind);
    }
    std::string error;
    if (!server.bind(&error)) {
        std::fprintf(stderr, "appserver: %s\n", error.c_str());
        return 1;
    }
    // SIGINT and SIGTERM are taken by a thread of their own (the server's threads inherit the
    // mask), which stops the server outside any signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    std::printf("port %d\n", server.port());
    std::fflush(stdout);
    server.listen();
    // listen() also ends on its own failure: wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
