// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between the run-time's Value and the types callers pass,
// shared by the runtime's source files.

#include <cmath>
#include <optional>
#include <string>

#include "platform/uir/model.h"

namespace uir::detail {

inline std::optional<int> AsInt(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  return std::nullopt;
}

inline std::optional<double> AsDouble(const Value& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const int* i = std::get_if<int>(&v)) return *i;
  return std::nullopt;
}

inline const std::string* AsString(const Value& v) {
  return std::get_if<std::string>(&v);
}

// A number given for a numeric data type, converted to it (doubles round to
// the nearest int); nothing for text or a text type.
inline std::optional<Value> NumberAs(const Value& v, DataType type) {
  const auto d = AsDouble(v);
  if (!d) return std::nullopt;
  if (type == DataType::Int) {
    if (const auto i = AsInt(v)) return *i;
    return static_cast<int>(std::lround(*d));
  }
  if (type == DataType::Double) return *d;
  return std::nullopt;
}

// v converted to the control's data type, or nothing when it does not fit.
inline std::optional<Value> ConvertFor(const Value& v, DataType type) {
  if (type == DataType::String) {
    if (AsString(v)) return v;
    return std::nullopt;
  }
  return NumberAs(v, type);
}

}  // namespace uir::detail
