// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run-time's format strings, rendered with {fmt}:
//   %i  integer     %i[wN] width N, right-aligned; %i[wNp0] zero-padded to N
//   %f  fixed, 6 decimals by default; %f[pN] N decimals; %f[pNwM] also width M
//   %s  text        %%        a percent sign
// Other characters are copied. A modifier block "[...]" may hold w, p in any
// order. An argument of the wrong kind or a missing one throws
// std::invalid_argument: that is a fault in the calling code.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace uir {

using FmtArg = std::variant<long long, double, std::string_view>;

std::string FormatArgs(std::string_view format, std::span<const FmtArg> args);

template <class T>
FmtArg ToFmtArg(const T& v) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<long long>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(v);
  } else {
    return std::string_view(v);
  }
}

template <class... Args>
std::string Fmt(std::string_view format, const Args&... args) {
  const FmtArg list[] = {ToFmtArg(args)..., FmtArg{0LL}};
  return FormatArgs(format, std::span<const FmtArg>(list, sizeof...(Args)));
}

}  // namespace uir
