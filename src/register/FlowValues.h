#pragma once

// The program-wide values through which the main window's guided flows and the
// register windows they open talk to each other.

// StartFlow: which start button of the main window opened a chooser.
namespace StartFlow {
inline constexpr int None = 0;
inline constexpr int NewRequest = 11;     // "ÚJ  kérelem készítése"
inline constexpr int StoredRequest = 12;  // "TÁROLT kérelem megnyitása"
inline constexpr int NewCompany = 21;     // "ÚJ céghez"
inline constexpr int StoredCompany = 22;  // "TÁROLT céghez"
}  // namespace StartFlow

// WindowResult: how the last modal register window ended.
namespace WindowResult {
inline constexpr int Nothing = 0;
inline constexpr int Stored = 1;  // stored, or chosen
inline constexpr int NewAsked = 2;
inline constexpr int Cancelled = 3;
}  // namespace WindowResult
