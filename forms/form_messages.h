/*
 * Holds the fixed wording of the form engine's messages. CheckTypedKey and LeavingCheck copy
 * refusals from here into the strings they return, and ShowFormMessage centres whatever text it is
 * given by its length.
 */
#pragma once
// The texts the form engine shows on the message line.
#include <string_view>

namespace hz {

// The blanks at both ends are part of the message: they count in the length and are painted in the
// message colours.
inline constexpr std::string_view kMsgNumericOnly =
    " Only numeric values can be entered here. Please re-enter. ";
inline constexpr std::string_view kMsgNumericOrBlank =
    " Only numeric values or blanks can be entered here. Please re-enter. ";
// Ends in a blank because LeavingCheck appends the bound directly.
inline constexpr std::string_view kMsgMaximum = " The maximum value allowed in this field is ";
inline constexpr std::string_view kMsgMinimum = " The minimum value allowed in this field is ";
inline constexpr std::string_view kMsgBadMonth = "Invalid MONTH in date entered. Please re-enter.";
inline constexpr std::string_view kMsgBadDay = "Invalid DAY in date entered.  Please re-enter.";
// LeavingCheck adds both bounds, as in "The date should be between 01/01/90 and 12/31/99".
inline constexpr std::string_view kMsgDateRange = "The date should be between ";
// CheckTypedKey returns only the unknown picture character, not this text.
inline constexpr std::string_view kMsgPictureFault1 = "EDIT PICTURE TYPE ";
inline constexpr std::string_view kMsgPictureFault2 = " NOT FOUND";

// The letter pairs of the TypeLetterTables.
inline constexpr std::string_view kMsgOnlyEW = " Only 'E' or 'W' can be entered here. Please re-enter. ";
inline constexpr std::string_view kMsgOnlyNS = " Only 'N' or 'S' can be entered here. Please re-enter. ";
inline constexpr std::string_view kMsgOnlyHV = " Only 'H' or 'V' can be entered here. Please re-enter. ";
inline constexpr std::string_view kMsgOnlyYN = " Only 'Y' or 'N' can be entered here. Please re-enter. ";
inline constexpr std::string_view kMsgOnlyYNSecond = "Only 'Y'or 'N' can be entered here. Please re-enter. ";
inline constexpr std::string_view kMsgOnlyMF = " Only 'M' or 'F' can be entered here. Please re-enter. ";
inline constexpr std::string_view kMsgOnlyPlusMinus = " Only '+' or '-' can be entered here. Please re-enter. ";

}  // namespace hz
