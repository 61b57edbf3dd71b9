#pragma once
// Integer helpers of the control library.
namespace corvale {

inline int IMin(int a, int b) { return a < b ? a : b; }
inline int IMax(int a, int b) { return a > b ? a : b; }

} // namespace corvale
