#pragma once
// Throwaway folders and test certificates, free of the test framework so the benchmarks can
// use them too.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace rt::test {

// A throwaway folder, removed with its contents.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantoro-net-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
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
    std::string cert(const std::string& name) const { return dir_.file(name + ".pem"); }
    std::string key(const std::string& name) const { return dir_.file(name + ".key"); }

private:
    bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
    TempDir dir_;
};

} // namespace rt::test
