// Whether a class lets its users call Reset(): for the classes whose Reset frees nothing and so
// must be reached only through their own Release or Free.
#pragma once

#include <type_traits>
#include <utility>

template <class T, class = void>
struct HasPublicReset : std::false_type {};
template <class T>
struct HasPublicReset<T, std::void_t<decltype(std::declval<T&>().Reset())>> : std::true_type {};
