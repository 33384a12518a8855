// DOS paths from typed names and files: any bytes as the current directory
// and as a path, mapped onto drives C: and D: beside a directory that no path
// may reach. The drives hold names above 127 (UTF-8 on the host) and
// symbolic links that stay inside them; every host path the mapping yields
// must lie inside the root of the drive the path names, also once the links
// are followed, and hold below that root only names that DOS allows.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "backends/headless/headless_host.h"
#include "machine/code_page_437.h"
#include "machine/dos_path_rules.h"
#include "machine/drives.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

struct Fixture {
    fs::path base;
    std::string rootC;
    std::string rootD;
};

Fixture& fixture() {
    static const TemporaryDirectory directory{"fuzz-paths"};
    static Fixture made = [] {
        Fixture f;
        f.base = directory.path();
        const fs::path c = f.base / "c";
        const fs::path d = f.base / "c-d";
        fs::create_directories(c / "ADRESSEN");
        fs::create_directories(c / "Ünterordner" / "Tief");
        fs::create_directories(d / "ARCHIV");
        // Host names that DOS never allows, which no path may reach.
        fs::create_directories(c / "ZU+SAMMEN");
        fs::create_directories(f.base / "outside");
        fs::create_directory_symlink("ADRESSEN", c / "INNEN");
        fs::create_directory_symlink("..", c / "ADRESSEN" / "OBEN");
        fs::create_symlink("../FAMILIE", c / "ADRESSEN" / "VERWEIS");
        fs::create_symlink("ADRESSEN/nowhere", c / "LEER");
        for (const fs::path& file : {c / "FAMILIE", c / "ADRESSEN" / "Müller.adr", c / "Q:X",
                                     d / "ARCHIV" / "ALT", f.base / "outside" / "SECRET"}) {
            fs::create_directories(file.parent_path());
            std::FILE* const made = std::fopen(file.c_str(), "w");
            std::fclose(made);
        }
        f.rootC = c.string();
        f.rootD = d.string();
        headless::installHeadless();
        return f;
    }();
    return made;
}

// path lies in root: the root itself or a name below it, with no "." or ".."
// among the names and none empty.
bool lexicallyInside(const std::string& path, const std::string& root) {
    if (path == root) {
        return true;
    }
    if (!path.starts_with(root + "/")) {
        return false;
    }
    const fs::path rest = fs::path(path.substr(root.size() + 1));
    for (const fs::path& name : rest) {
        if (name == "." || name == ".." || name.empty()) {
            return false;
        }
    }
    return true;
}

// The deepest existing part of path, with every link followed, lies in root.
bool resolvedInside(const std::string& path, const std::string& root) {
    fs::path existing = path;
    std::error_code error;
    while (!fs::exists(fs::symlink_status(existing, error)) && existing.has_parent_path() &&
           existing != existing.parent_path()) {
        existing = existing.parent_path();
    }
    char resolved[PATH_MAX];
    char resolvedRoot[PATH_MAX];
    if (::realpath(existing.c_str(), resolved) == nullptr) {
        // A dangling link: where it would lead is no place on the disk.
        return true;
    }
    if (::realpath(root.c_str(), resolvedRoot) == nullptr) {
        std::abort();
    }
    const std::string inside = resolved;
    return inside == resolvedRoot || inside.starts_with(std::string(resolvedRoot) + "/");
}

// The root of the drive the path names, empty when none.
std::string rootNamed(std::string_view dosPath) {
    const machine::DosPath split = machine::splitDosPath(dosPath, machine::currentDirectory());
    return split.drive == 0 ? std::string() : machine::driveRoot(split.drive);
}

// Every name of path below root (which it lies in) is one DOS allows.
bool namesAllowedBelow(const std::string& path, const std::string& root) {
    if (path == root) {
        return true;
    }
    for (const fs::path& name : fs::path(path.substr(root.size() + 1))) {
        if (!machine::dosNameAllowed(machine::utf8ToCp437(name.string()),
                                     machine::DosNameUse::ENTRY)) {
            return false;
        }
    }
    return true;
}

void checkInside(const std::string& hostPath, const std::string& root) {
    if (hostPath.empty()) {
        return;
    }
    if (root.empty() || !lexicallyInside(hostPath, root) || !resolvedInside(hostPath, root) ||
        !namesAllowedBelow(hostPath, root)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fixture& f = fixture();
    machine::configureDrives("C=" + f.rootC + ",D=" + f.rootD, "");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view path =
        newline == std::string_view::npos ? input : input.substr(newline + 1);
    if (newline != std::string_view::npos) {
        machine::setCurrentDirectory(input.substr(0, newline));
    }
    const std::string current = machine::currentDirectory();
    if (const machine::HostLocation here = machine::locateDosPath(current); here.error == 0) {
        checkInside(here.hostPath, rootNamed(current));
    }
    const std::string root = rootNamed(path);
    const machine::HostLocation location = machine::locateDosPath(path);
    if (location.error == 0) {
        checkInside(location.hostPath, root);
    }
    const machine::SearchLocation search = machine::locateDosSearch(path);
    if (search.error == 0) {
        checkInside(search.hostDirectory, root);
    }
    return 0;
}
