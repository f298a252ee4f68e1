#pragma once

#include <string>

inline constexpr unsigned lumetraProductId = 162;

// The built-in name of a product; for any other id the host executable's "ProductName", which may be empty.
std::wstring getProductName(unsigned productId);
