#include "shared_library.h"

#include <dlfcn.h>

#include <cctype>

namespace tonvera {

namespace {

/// A reason is one line: dlerror()'s may carry a line break from a loader's message.
std::string oneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    if (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

/// dlerror()'s reason for the call just made, or `otherwise` when it gives none.
std::string lastError(const std::string& otherwise) {
    const char* reason = dlerror();
    return oneLine(reason != nullptr ? reason : otherwise);
}

} // namespace

SharedLibrary::SharedLibrary(const char* soname)
    : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        failure_ = lastError(soname_);
    }
}

void* SharedLibrary::address(const char* name, Need need) {
    if (handle_ == nullptr) {
        return nullptr;
    }
    // A reason left over from an earlier call would be taken for this one's.
    dlerror();
    void* found = dlsym(handle_, name);
    if (found == nullptr && need == Need::required && !failure_) {
        // dlsym answers null without a reason only for a symbol whose value is null.
        failure_ = lastError(soname_ + ": undefined symbol: " + name);
    }
    return found;
}

} // namespace tonvera
