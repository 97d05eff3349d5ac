// Forced into Sources/CIF.cpp when it is built as C++17 with clang (see the
// top CMakeLists.txt): the one C++20 name it uses. Nothing else needs it.
#pragma once
#if __cplusplus < 202002L
namespace std::numbers {
inline constexpr double pi = 3.141592653589793238462643383279502884;
}
#endif
