// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Response data: numbers as ASCII text, number lists as comma-separated
// text or IEEE 488.2 definite-length blocks of binary floats.

#include <span>
#include <string>

namespace orv::scpi {

enum class DataFormat { Ascii, Real32, Real64 };
enum class ByteOrder { Normal, Swapped };  // NORMal: most significant byte first

// Shortest text that reads back as the same double ("433920000", "-37.25").
std::string NumberText(double value);

// "v0,v1,...": each value as NumberText.
std::string AsciiList(std::span<const double> values);

// "#<digits><length><bytes>": the values as floats of the format's width.
std::string BinaryBlock(std::span<const double> values, DataFormat format, ByteOrder order);

// The list in the data format chosen with FORM.
std::string DataList(std::span<const double> values, DataFormat format, ByteOrder order);

}  // namespace orv::scpi
