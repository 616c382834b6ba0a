/*
 * Finds files on a case-sensitive file system from Windows-style paths. ResolvePath has Resolve
 * convert the separators and, if the result does not exist as spelled, walk it component by
 * component, searching each folder for a name that differs only in case. It then reports the
 * program's spelling to the path watch, if one is set. Nothing is cached, so each call looks at
 * the disk again.
 */
#include "win32/FilePath.h"

#include "win32/TestSeams.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <utility>

namespace platform {
namespace {

test::PathWatch pathWatch;

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The entry of folder whose name equals name ignoring ASCII case, or an empty string.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
    // An empty folder is the start of a relative path, hence the current directory.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::string();
    std::string match;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            match = entry->d_name;
            // If several names differ only in case, the first one readdir returns wins, and that
            // order is not specified.
            break;
        }
    }
    closedir(dir);
    return match;
}

std::string Resolve(const char* windowsPath) {
    std::string path = windowsPath ? windowsPath : "";
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || Exists(path)) return path;

    std::string resolved;
    size_t start = 0;
    if (path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(start, end - start);
        // Doubled or trailing slashes give empty components, which are skipped.
        if (!component.empty()) {
            std::string candidate = resolved + component;
            if (component != "." && component != ".." && !Exists(candidate)) {
                std::string match = FindIgnoringCase(resolved, component);
                // One missing component ends the search; the caller gets the whole path as
                // spelled, not a half-corrected one.
                if (match.empty()) return path;
                candidate = resolved + match;
            }
            resolved = candidate;
            if (end < path.size()) resolved += '/';
        }
        start = end + 1;
    }
    return resolved;
}

}  // namespace

std::string ResolvePath(const char* windowsPath) {
    std::string path = Resolve(windowsPath);
    // Found is true only for a regular file, so a path that resolves to a folder is reported as
    // not found.
    if (pathWatch) pathWatch(windowsPath ? windowsPath : "", IsFile(path));
    return path;
}

namespace test {

void SetPathWatch(PathWatch watch) { pathWatch = std::move(watch); }

}  // namespace test
}  // namespace platform
