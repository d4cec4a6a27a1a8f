#pragma once
// A shared library opened the first time a program needs it, rather than linked. Linked, it and
// everything it needs are loaded and set up at every start, for the one task that uses it. Only
// its header is used at build time: its functions are bound by name into pointers of the types
// that header declares.

#include <optional>
#include <string>
#include <type_traits>

namespace tonvera {

class SharedLibrary {
public:
    /// Opens `soname`, its symbols resolved at once and kept from the rest of the program. It is
    /// never closed: the libraries opened this way keep threads, exit handlers or global state
    /// that outlive any one use of them. One that cannot be opened binds nothing.
    explicit SharedLibrary(const char* soname);

    [[nodiscard]] const std::string& soname() const { return soname_; }
    [[nodiscard]] bool isOpen() const { return handle_ != nullptr; }

    /// Points `function` at the function `name`, looked up in the library and in the libraries
    /// it brought in; null when it is not there, and then the first such function is failure().
    template <class Function> void bind(const char* name, Function& function) {
        function = reinterpret_cast<Function>(checkedAddress<Function>(name, Need::required));
    }

    /// As bind(), for a function the caller can do without: one that is not there leaves
    /// `function` null and is no failure.
    template <class Function> void bindIfPresent(const char* name, Function& function) {
        function = reinterpret_cast<Function>(checkedAddress<Function>(name, Need::optional));
    }

    /// Why the library cannot be used: it could not be opened, or bind() did not find a function
    /// (the first), as the C library's dlerror() words it, on one line, naming the library and
    /// the function. Nothing while the library is open and bind() has found every one.
    [[nodiscard]] const std::optional<std::string>& failure() const { return failure_; }

private:
    enum class Need { required, optional };

    template <class Function> void* checkedAddress(const char* name, Need need) {
        static_assert(std::is_pointer_v<Function> &&
                          std::is_function_v<std::remove_pointer_t<Function>>,
                      "a library's function is bound into a pointer to a function");
        return address(name, need);
    }
    void* address(const char* name, Need need);

    std::string soname_;
    void* handle_;
    std::optional<std::string> failure_;
};

} // namespace tonvera
