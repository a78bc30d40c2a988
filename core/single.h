#pragma once
// Single: a named numeric quantity of the system. The system keeps every named
// value as a 32-bit float but evaluates each formula at double precision and
// rounds the result to 32 bits when it is stored. A Single is read as a double,
// so any expression over Singles and literals is evaluated in double, and
// assigning the double result to a Single rounds it to the nearest float:
//
//   Single p = cH * sT - (sH * cT) * cD;   // double products, one rounding
//
// Literals keep their written (double) value. Interfaces outside the
// numeric code take and return plain float.
namespace hz {

struct Single {
  float value = 0;

  constexpr Single() = default;
  constexpr Single(double x) : value(static_cast<float>(x)) {}
  constexpr operator double() const { return value; }
  constexpr float Float() const { return value; }
};

}  // namespace hz
