// A library opened on demand: what the user is told when the library or one of its functions
// is not there, which the programs pass on with the package to install.

#include "common/shared_library.h"

#include <gtest/gtest.h>

#include <string>

namespace tonvera {
namespace {

// The C library's mathematics, which every C++ program has loaded already.
constexpr const char* kMathLibrary = "libm.so.6";

/// What a pointer holds before it is bound, so that binding it is seen to change it.
double unbound(double x) { return x; }

TEST(SharedLibrary, ALibraryThatIsNotThereIsNamedWithTheLoadersReason) {
    SharedLibrary library("libtonvera-not-installed.so.1");
    EXPECT_FALSE(library.isOpen());
    const std::string reason = "libtonvera-not-installed.so.1: cannot open shared object file: No "
                               "such file or directory";
    EXPECT_EQ(library.failure(), reason);
    // Its functions are not there either, and the reason stays the library's.
    double (*cosine)(double) = &unbound;
    library.bind("cos", cosine);
    EXPECT_EQ(cosine, nullptr);
    EXPECT_EQ(library.failure(), reason);
}

TEST(SharedLibrary, BoundFunctionsAreTheLibrarysOwn) {
    SharedLibrary library(kMathLibrary);
    ASSERT_TRUE(library.isOpen()) << library.failure().value_or("");
    double (*cosine)(double) = nullptr;
    library.bind("cos", cosine);
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.failure(), std::nullopt);
}

TEST(SharedLibrary, TheFirstMissingFunctionIsNamedWithItsLibrary) {
    SharedLibrary library(kMathLibrary);
    ASSERT_TRUE(library.isOpen()) << library.failure().value_or("");
    double (*cosine)(double) = nullptr;
    double (*first)(double) = &unbound;
    double (*second)(double) = &unbound;
    library.bind("tonvera_no_such_function", first);
    library.bind("tonvera_nor_this_one", second);
    library.bind("cos", cosine);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(cosine, nullptr);
    ASSERT_TRUE(library.failure().has_value());
    const std::string& reason = *library.failure();
    EXPECT_NE(reason.find(kMathLibrary), std::string::npos) << reason;
    EXPECT_NE(reason.find("undefined symbol: tonvera_no_such_function"), std::string::npos)
        << reason;
    EXPECT_EQ(reason.find("tonvera_nor_this_one"), std::string::npos) << reason;
}

TEST(SharedLibrary, AFunctionTheCallerCanDoWithoutIsNoFailure) {
    SharedLibrary library(kMathLibrary);
    double (*absent)(double) = &unbound;
    library.bindIfPresent("tonvera_no_such_function", absent);
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(library.failure(), std::nullopt);
    // One found so is bound like any other.
    double (*cosine)(double) = nullptr;
    library.bindIfPresent("cos", cosine);
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
}

} // namespace
} // namespace tonvera
