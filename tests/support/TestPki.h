#pragma once
// Throwaway folders and test certificates, free of the test framework so the benchmarks can
// use them too.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/UniqueTempDir.h"

namespace rt::test {

// A throwaway folder, removed with its contents.
class TempDir : public ::test::UniqueTempDir {
public:
    TempDir() : UniqueTempDir("vantoro-net") {}
    std::string file(const std::string& name) const { return (path() / name).string(); }
};

// Test certificate authorities and server certificates, made with the openssl command into a
// temporary folder (nothing of the kind is committed).
class TestPki {
public:
    bool makeCa(const std::string& name) {
        return run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                   " -subj '/CN=" + name + " test CA' -keyout " + dir_.file(name + ".key") + " -out " +
                   dir_.file(name + ".pem") + " -addext basicConstraints=critical,CA:TRUE"
                   " -addext keyUsage=critical,keyCertSign,cRLSign");
    }
    // A server certificate for the given subjectAltName, signed by the CA `ca`.
    bool makeServer(const std::string& name, const std::string& ca, const std::string& altNames) {
        const std::string ext = dir_.file(name + ".ext");
        std::ofstream(ext) << "subjectAltName=" << altNames
                           << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
        return run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj '/CN=" + name +
                   "' -keyout " + dir_.file(name + ".key") + " -out " + dir_.file(name + ".csr")) &&
               run("openssl x509 -req -days 2 -in " + dir_.file(name + ".csr") + " -CA " + dir_.file(ca + ".pem") +
                   " -CAkey " + dir_.file(ca + ".key") + " -CAcreateserial -extfile " + ext + " -out " +
                   dir_.file(name + ".pem"));
    }
    // "ca", and "server" signed by it for this machine's stand-in servers (127.0.0.1, localhost).
    bool makeLocalServer() { return makeCa("ca") && makeServer("server", "ca", "IP:127.0.0.1,DNS:localhost"); }
    std::string cert(const std::string& name) const { return dir_.file(name + ".pem"); }
    std::string key(const std::string& name) const { return dir_.file(name + ".key"); }

private:
    bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
    TempDir dir_;
};

} // namespace rt::test
